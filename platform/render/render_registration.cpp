/*
 * Registers five render component types, each given as a template argument beside its name string;
 * the pairing is written by hand, so a renamed type does not change the name it is registered
 * under.
 */
#include "platform/render/render_registration.h"

#include "platform/assets/component_registry.h"
#include "platform/render/composite_layers.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

namespace platform {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<SpriteRenderer>("SpriteRenderer");
  registry.Register<TextMesh>("TextMesh");
  registry.Register<LineRenderer>("LineRenderer");
  registry.Register<ParticleEmitter>("ParticleEmitter");
  registry.Register<CompositeLayers>("CompositeLayers");
}

}  // namespace platform
