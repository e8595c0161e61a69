/*
 * Works out which node the pointer is over and sends pointer hooks to it, to the node it left and
 * to the one pressed earlier. RunStage compares the answer of HitTestAt with over_ and pressed_,
 * which carry over between frames, and Send runs one hook on a node's components. Hooks may
 * destroy nodes, so nodes are held in Ref and asked for again between calls.
 */
#include "platform/input/pointer_router.h"

#include <algorithm>

#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/physics2d/physics_2d.h"

namespace platform {

namespace {

using Hook = void (Component::*)(const PointerEvent&);

void Send(Node& node, Hook hook, const PointerEvent& event) {
  Ref<Node> alive(&node);
  // Indexed, with the size read afresh each time, because a hook may add components to this node.
  for (size_t i = 0; i < node.Components().size(); ++i) {
    if (!alive) return;
    Component* c = node.Components()[i].get();
    // One added or switched on by a hook of this stage has not started yet: it hears nothing.
    if (!c->IsDestroyed() && c->IsLive() && c->HasStarted()) (c->*hook)(event);
  }
}

Vec3 ToWorld(World& world, Vec2 screen) {
  Camera* cam = Camera::Main(world);
  return cam ? cam->ScreenToWorld(screen) : Vec3(screen.x, screen.y, 0);  // as Input does
}

}  // namespace

void PointerRouter::AddHitTester(PointerHitTester& tester) {
  if (std::find(testers_.begin(), testers_.end(), &tester) == testers_.end()) testers_.push_back(&tester);
}

void PointerRouter::RemoveHitTester(PointerHitTester& tester) {
  std::erase(testers_, &tester);
}

Node* PointerRouter::HitTest(Vec2 screen) {
  Vec3 world;
  bool haveWorld = false;
  return HitTestAt(screen, world, haveWorld);
}

Node* PointerRouter::HitTestAt(Vec2 screen, Vec3& world, bool& haveWorld) {
  if (!testers_.empty()) {
    // Reversing before a stable sort puts the newest first among equals: A(0), B(5), C(0) added in
    // that order are asked as B, C, A. The loop walks this copy, so a tester may change testers_
    // while it is being asked.
    ordered_.assign(testers_.rbegin(), testers_.rend());
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [](PointerHitTester* a, PointerHitTester* b) { return a->Order() > b->Order(); });
    for (PointerHitTester* t : ordered_) {
      if (std::find(testers_.begin(), testers_.end(), t) == testers_.end()) continue;  // removed meanwhile
      if (Node* n = t->HitTest(screen)) return n;
    }
  }
  Physics2D* physics = world_.Find<Physics2D>();
  if (!physics || physics->ColliderCount() == 0) return nullptr;
  world = ToWorld(world_, screen);
  haveWorld = true;
  Collider2D* c = physics->OverlapPoint(world.XY());
  return c ? &c->GetNode() : nullptr;
}

void PointerRouter::RunStage(FrameStage stage) {
  if (stage != FrameStage::Pointer) return;
  Input& input = world_.Get<Input>();
  Vec2 screen = input.PointerPosition();
  Vec3 world;
  bool haveWorld = false;
  Ref<Node> hit(HitTestAt(screen, world, haveWorld));
  Node* before = over_.Get();
  over_ = hit;
  // The early return below can skip the assignment to pressed_, so a press on empty space must
  // drop an older node here.
  if (input.PointerDown() && !hit) pressed_.Reset();
  bool up = input.PointerUp() && pressed_;
  if (!hit && !before && !up) return;
  // The main camera is looked up once a frame at most, and only when a hook will hear of it.
  PointerEvent event{screen, haveWorld ? world : ToWorld(world_, screen)};

  if (before && before != hit.Get()) Send(*before, &Component::OnPointerExit, event);
  if (input.PointerDown()) {
    pressed_ = hit;
    if (Node* n = hit.Get()) Send(*n, &Component::OnPointerDown, event);
  }
  if (Node* n = hit.Get()) Send(*n, &Component::OnPointerOver, event);
  if (input.PointerUp()) {
    // Cleared before the hooks run, so PressedNode() is already null inside them. Press on A and
    // release over B: A hears up but no click.
    Ref<Node> pressed = pressed_;
    pressed_.Reset();
    if (Node* n = pressed.Get()) {
      Send(*n, &Component::OnPointerUp, event);
      if (pressed.Get() && pressed.Get() == hit.Get()) Send(*n, &Component::OnPointerClick, event);
    }
  }
}

}  // namespace platform
