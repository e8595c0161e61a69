/*
 * Collects raw input in one queue and turns it into the state other code reads for a frame. The
 * Queue calls only append; nothing visible changes until RunStage reaches the Input stage, clears
 * the one-frame flags and applies events from the front in arrival order. An event that must wait
 * for a later frame also holds back those behind it, and IsBusy stays true while the queue is not
 * empty.
 */
#include "platform/input/input.h"

#include "platform/core/camera.h"

namespace platform {

void Input::QueuePointerMove(Vec2 screen) {
  queue_.push_back({Kind::Move, screen, Key::Count, false, {}});
}
void Input::QueuePointerDown(Vec2 screen) {
  queue_.push_back({Kind::Down, screen, Key::Count, true, {}});
}
void Input::QueuePointerUp(Vec2 screen) {
  queue_.push_back({Kind::Up, screen, Key::Count, false, {}});
}
void Input::QueueKey(Key key, bool down) {
  queue_.push_back({Kind::Key, {}, key, down, {}});
}
void Input::QueueText(std::string text) {
  queue_.push_back({Kind::Text, {}, Key::Count, false, std::move(text)});
}

void Input::QueueWheel(float notches) {
  Event e{Kind::Wheel, {}, Key::Count, false, {}};
  e.amount = notches;
  queue_.push_back(std::move(e));
}
void Input::QueueTouch(int64_t finger, TouchPhase phase, Vec2 screen) {
  Event e{Kind::Touch, screen, Key::Count, false, {}};
  e.finger = finger;
  e.phase = phase;
  queue_.push_back(std::move(e));
}

void Input::ApplyTouch(const Event& e) {
  // A Move or Up for a finger not in the list is ignored, and a second Down for a listed finger
  // only moves it.
  auto it = touches_.begin();
  while (it != touches_.end() && it->id != e.finger) ++it;
  if (e.phase == TouchPhase::Up) {
    if (it != touches_.end()) touches_.erase(it);
  } else if (it != touches_.end()) {
    it->position = e.position;
  } else if (e.phase == TouchPhase::Down) {
    touches_.push_back({e.finger, e.position});
  }
}

Vec3 Input::PointerWorldPosition() const {
  Camera* cam = Camera::Main(world_);
  return cam ? cam->ScreenToWorld(pointer_) : Vec3(pointer_.x, pointer_.y, 0);
}

void Input::RunStage(FrameStage stage) {
  if (stage != FrameStage::Input) return;
  pointerDown_ = pointerUp_ = false;
  for (int i = 0; i < int(Key::Count); ++i) keyDown_[i] = keyUp_[i] = false;
  text_.clear();
  wheel_ = 0;
  bool pointerChanged = false;
  while (!queue_.empty()) {
    Event& e = queue_.front();
    // pointerChanged is set only by a press or release that took effect. Down, Up, Down queued
    // together therefore take three frames, while a Move behind a Down still applies in the same
    // frame.
    if ((e.kind == Kind::Down || e.kind == Kind::Up) && pointerChanged) break;  // next frame
    // A key changes at most once a frame, so a quick tap's release waits for the next one;
    // different keys can change together.
    if (e.kind == Kind::Key && (keyDown_[int(e.key)] || keyUp_[int(e.key)])) break;
    switch (e.kind) {
      case Kind::Move:
        pointer_ = e.position;
        break;
      case Kind::Down:
        pointer_ = e.position;
        if (!pointerHeld_) {
          pointerDown_ = pointerHeld_ = true;
          pointerChanged = true;
        }
        break;
      case Kind::Up:
        pointer_ = e.position;
        if (pointerHeld_) {
          pointerHeld_ = false;
          pointerUp_ = true;
          pointerChanged = true;
        }
        break;
      case Kind::Key:
        if (e.down && !keyHeld_[int(e.key)]) keyDown_[int(e.key)] = keyHeld_[int(e.key)] = true;
        if (!e.down && keyHeld_[int(e.key)]) {
          keyHeld_[int(e.key)] = false;
          keyUp_[int(e.key)] = true;
        }
        break;
      case Kind::Text:
        text_ += e.text;
        break;
      case Kind::Wheel:
        wheel_ += e.amount;
        break;
      case Kind::Touch:
        ApplyTouch(e);
        break;
    }
    queue_.pop_front();
  }
}

}  // namespace platform
