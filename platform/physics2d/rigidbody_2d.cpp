/*
 * Velocities are stored here and also passed to the Box2D body when there is one, so the getters
 * have an answer without a body. Angles are in degrees here and in radians in Box2D.
 */
#include "platform/physics2d/rigidbody_2d.h"

#include <box2d/box2d.h>

#include "platform/core/world.h"
#include "platform/physics2d/physics_2d.h"

namespace platform {

Vec2 Rigidbody2D::Velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::AngularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

// Without a body the force is lost, not kept for later; true wakes a sleeping body.
void Rigidbody2D::AddForce(Vec2 force) {
  if (body_) body_->ApplyForceToCenter({force.x, force.y}, true);
}

// Only notes the target; a second call replaces the first.
void Rigidbody2D::MovePosition(Vec2 worldPoint) {
  hasMoveTarget_ = true;
  moveTarget_ = worldPoint;
}

void Rigidbody2D::OnActivated() {
  GetWorld().Get<Physics2D>().AddBody(*this);
}

void Rigidbody2D::OnDeactivated() {
  if (Physics2D* physics = GetWorld().Find<Physics2D>()) physics->RemoveBody(*this);
}

}  // namespace platform
