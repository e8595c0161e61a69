#pragma once
// Pointer routing: every frame, after the input stage has turned queued events into
// pointer state, the router finds the node under the pointer (UI hit testers first,
// top-most wins and blocks what lies beneath; else the top-most live 2D collider at the
// pointer's world point through the main camera) and calls the pointer hooks of the live
// components on it, in this order within a frame:
//   OnPointerExit   on the node the pointer was over, when it is over another one or none
//   OnPointerDown   on the hit node, when the pointer goes down
//   OnPointerOver   on the hit node, every frame the pointer is over it (held or not)
//   OnPointerUp     on the node where the press began, when the pointer goes up (anywhere)
//   OnPointerClick  on that node too, when the pointer goes up over it
// Nodes destroyed by a hook are skipped from then on.
#include <vector>

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace platform {

class PointerHitTester {
 public:
  virtual ~PointerHitTester() = default;
  /// The node of the top-most element under the screen point (pixels, y down), or null.
  virtual Node* HitTest(Vec2 screen) = 0;
  /// Testers of a higher order are asked first; among equals, the one added last.
  virtual int Order() const { return 0; }
};

class PointerRouter : public Service {
 public:
  explicit PointerRouter(World& world) : world_(world) {}

  /// The tester must be removed before it is destroyed.
  void AddHitTester(PointerHitTester& tester);
  void RemoveHitTester(PointerHitTester& tester);

  /// The node under a screen point: UI first, then colliders.
  Node* HitTest(Vec2 screen);
  Node* OverNode() const { return over_.Get(); }
  Node* PressedNode() const { return pressed_.Get(); }

  void RunStage(FrameStage stage) override;

 private:
  Node* HitTestAt(Vec2 screen, Vec3& world, bool& haveWorld);

  World& world_;
  std::vector<PointerHitTester*> testers_;
  std::vector<PointerHitTester*> ordered_;
  Ref<Node> over_;
  Ref<Node> pressed_;
};

}  // namespace platform
