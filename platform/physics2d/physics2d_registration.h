#pragma once
namespace platform {

class ComponentRegistry;

/// BoxCollider2D, CircleCollider2D, PolygonCollider2D and Rigidbody2D.
void RegisterPhysics2dComponents(ComponentRegistry& registry);

}  // namespace platform
