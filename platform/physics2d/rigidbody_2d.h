#pragma once
// A body moved by physics. The colliders on its node and below it (down to a nearer
// Rigidbody2D) are its parts: they never touch one another. A dynamic body's node follows
// the body after every step; moving the node by hand teleports the body.
#include <array>

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/math.h"

class b2Body;

namespace platform {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

template <>
struct EnumNames<RigidbodyType2D> {
  static constexpr std::array<const char*, 3> names{"Dynamic", "Kinematic", "Static"};
};

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 1;
  float mass = 1;
  float linearDrag = 0;
  float angularDrag = 0.05f;
  bool freezeRotation = false;

  template <class F>
  void Fields(F& f) {
    f("bodyType", bodyType);
    f("gravityScale", gravityScale);
    f("mass", mass);
    f("linearDrag", linearDrag);
    f("angularDrag", angularDrag);
    f("freezeRotation", freezeRotation);
  }

  Vec2 Velocity() const;
  void SetVelocity(Vec2 v);
  /// Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  void AddForce(Vec2 force);
  /// Moves the body to a world point during the next step: by velocity for that step when
  /// the distance is short (it pushes what it meets), else by a jump. Contacts are found
  /// where the body ends up, as for every step.
  void MovePosition(Vec2 worldPoint);

  void OnActivated() override;
  void OnDeactivated() override;

 private:
  friend class Physics2D;
  b2Body* body_ = nullptr;
  Affine2 syncedTransform_{0, 0, 0, 0, 0, 0};
  Vec2 velocity_;  // kept while there is no body
  float angularVelocity_ = 0;
  bool hasMoveTarget_ = false;
  Vec2 moveTarget_;
  RigidbodyType2D builtType_ = RigidbodyType2D::Dynamic;
  float builtMass_ = -1;
  bool builtFreeze_ = false;
  bool registered_ = false;
};

}  // namespace platform
