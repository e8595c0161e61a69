/*
 * Ties each UI component type to the name it is registered under, all in the registry the caller
 * passes in.
 */
#include "platform/ui/ui_registration.h"

#include "platform/assets/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace platform {

void RegisterUiComponents(ComponentRegistry& registry) {
  // The names are plain strings, separate from the C++ identifiers: renaming a class leaves its
  // registered name unchanged until the string is edited too.
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Canvas>("Canvas");
  registry.Register<RectMask2D>("RectMask2D");
  registry.Register<Image>("Image");
  registry.Register<Text>("Text");
  registry.Register<Button>("Button");
  registry.Register<Slider>("Slider");
  registry.Register<GridLayoutGroup>("GridLayoutGroup");
  registry.Register<ScrollRect>("ScrollRect");
  registry.Register<InputField>("InputField");
}

}  // namespace platform
