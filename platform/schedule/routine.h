#pragma once
// Resumable routines as C++20 coroutines.
//
//   Routine Blink() { Show(); co_await Seconds(0.5f); Hide(); }
//   StartRoutine(Blink());
//
// A routine starts eagerly: its first step runs inside the call that creates it, up
// to its first co_await. StartRoutine then hands it to the world's scheduler, which
// resumes it after the every-frame calls of a later frame. Awaiting another Routine
// waits until that one ends (it runs under the same owner).
#include <coroutine>
#include <functional>
#include <utility>

namespace platform {

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class Wait { None, NextFrame, Seconds, Until, Child };

  struct promise_type {
    Wait wait = Wait::None;
    float remaining = 0;
    std::function<bool()> until;
    Handle child;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    ~promise_type() {
      if (child) child.destroy();
    }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool Done() const { return !handle_ || handle_.done(); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine from another routine.
  bool await_ready() const noexcept { return Done(); }
  void await_suspend(Handle outer) noexcept {
    outer.promise().wait = Wait::Child;
    outer.promise().child = Release();
  }
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

/// Resume after at least this many seconds of game time.
struct Seconds {
  float seconds;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::Wait::Seconds;
    h.promise().remaining = seconds;
  }
  void await_resume() const noexcept {}
};

/// Resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::Wait::NextFrame; }
  void await_resume() const noexcept {}
};

/// Resume in the first later frame in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = Routine::Wait::Until;
    h.promise().until = std::move(condition);
  }
  void await_resume() const noexcept {}
};

}  // namespace platform
