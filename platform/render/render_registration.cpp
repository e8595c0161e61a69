#include "platform/render/render_registration.h"

#include "platform/assets/component_registry.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<SpriteRenderer>("SpriteRenderer");
  registry.Register<TextMesh>("TextMesh");
  registry.Register<LineRenderer>("LineRenderer");
  registry.Register<ParticleEmitter>("ParticleEmitter");
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Canvas>("Canvas");
  registry.Register<RectMask2D>("RectMask2D");
  registry.Register<Image>("Image");
  registry.Register<Text>("Text");
}

}  // namespace platform
