#pragma once
// Input as the game sees it: one pointer (the mouse, or the first touch, which SDL
// also reports as the mouse), the back key, arrow keys and typed text; and, for the few
// that need more than one pointer, the mouse wheel and every finger on a touch screen.
//
// Events are queued by the window, a script or a test, and become frame state at the
// input stage. A press and a release of the pointer never land in the same frame: a
// release that arrives in the frame of its press waits for the next frame, so game code
// always sees the press.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"

namespace platform {

/// Tab moves the keyboard's focus on, TabBack (Shift+Tab) back.
enum class Key { Back, Left, Right, Up, Down, Enter, Backspace, Space, F3, F11, Quit, Tab, TabBack, Count };

struct PointerEvent {
  Vec2 screenPosition;
  Vec3 worldPosition;
};

/// A finger on a touch screen (screen pixels, y down), in the order the fingers went down.
struct Touch {
  int64_t id = 0;
  Vec2 position;
};

enum class TouchPhase { Down, Move, Up };

class Input : public Service {
 public:
  explicit Input(World& world) : world_(world) {}

  // Feeding.
  void QueuePointerMove(Vec2 screen);
  void QueuePointerDown(Vec2 screen);
  void QueuePointerUp(Vec2 screen);
  void QueueKey(Key key, bool down);
  void QueueText(std::string text);
  /// Mouse wheel notches: positive away from the user.
  void QueueWheel(float notches);
  void QueueTouch(int64_t finger, TouchPhase phase, Vec2 screen);

  // Frame state.
  Vec2 PointerPosition() const { return pointer_; }
  /// The pointer in world coordinates through the main camera (z = 0).
  Vec3 PointerWorldPosition() const;
  bool PointerDown() const { return pointerDown_; }  ///< went down this frame
  bool PointerUp() const { return pointerUp_; }      ///< went up this frame
  bool PointerHeld() const { return pointerHeld_; }
  /// Number of touches: the fingers down on a touch screen; else 1 while the pointer is held.
  int TouchCount() const { return !touches_.empty() ? int(touches_.size()) : pointerHeld_ ? 1 : 0; }
  /// The fingers down now (empty without a touch screen).
  const std::vector<Touch>& Touches() const { return touches_; }
  /// Wheel notches turned this frame.
  float WheelDelta() const { return wheel_; }
  bool KeyDown(Key k) const { return keyDown_[int(k)]; }  ///< went down this frame
  bool KeyHeld(Key k) const { return keyHeld_[int(k)]; }
  bool KeyUp(Key k) const { return keyUp_[int(k)]; }
  const std::string& Text() const { return text_; }  ///< typed this frame
  /// Lets one consumer (e.g. an input field) take a back key so nothing else acts on it.
  void ConsumeKey(Key k) { keyDown_[int(k)] = false; }

  void RunStage(FrameStage stage) override;
  bool IsBusy() const override { return !queue_.empty() || pointerHeld_ || !touches_.empty(); }

 private:
  enum class Kind { Move, Down, Up, Key, Text, Wheel, Touch };
  struct Event {
    Kind kind;
    Vec2 position;
    Key key;
    bool down;
    std::string text;
    float amount = 0;
    int64_t finger = 0;
    TouchPhase phase = TouchPhase::Move;
  };
  void ApplyTouch(const Event& e);
  World& world_;
  std::deque<Event> queue_;
  Vec2 pointer_{};
  bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false;
  bool keyDown_[int(Key::Count)] = {}, keyHeld_[int(Key::Count)] = {}, keyUp_[int(Key::Count)] = {};
  std::string text_;
  float wheel_ = 0;
  std::vector<Touch> touches_;
};

}  // namespace platform
