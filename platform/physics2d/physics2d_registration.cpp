/*
 * Binds the concrete 2D physics components to their registry names; Collider2D itself is left out,
 * being abstract and so impossible to instantiate.
 */
#include "platform/physics2d/physics2d_registration.h"

#include "platform/assets/component_registry.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/physics2d/rigidbody_2d.h"

namespace platform {

void RegisterPhysics2dComponents(ComponentRegistry& registry) {
  registry.Register<BoxCollider2D>("BoxCollider2D");
  registry.Register<CircleCollider2D>("CircleCollider2D");
  registry.Register<PolygonCollider2D>("PolygonCollider2D");
  registry.Register<Rigidbody2D>("Rigidbody2D");
}

}  // namespace platform
