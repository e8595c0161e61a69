/*
 * Registers the gallery's components together with the operations its scene can bind to control
 * events, then adds the navigation components that the scene also uses.
 */
#include "app/gallery/gallery_registration.h"

#include "app/gallery/click_counter.h"
#include "platform/assets/component_registry.h"
#include "shell/navigation/navigation_registration.h"

namespace jejak {

void RegisterGalleryComponents(platform::ComponentRegistry& registry) {
  registry.Register<ClickCounter>("ClickCounter").Operation("Count", &ClickCounter::Count);
  registry.Register<SliderReadout>("SliderReadout").Operation("Show", &SliderReadout::Show);
  RegisterNavigationComponents(registry);  // its back key goes home
}

}  // namespace jejak
