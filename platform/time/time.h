#pragma once
// The one clock of the game. The frame loop asks the injected Clock how much time
// passed; headless runs and tests use a fixed step, so a run is repeatable.
// No game code reads the wall clock.
#include <chrono>
#include <cstdint>
#include <memory>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  /// Seconds since the previous call (the first call returns the first frame's delta).
  virtual float Advance() = 0;
  /// The loop slept `seconds` since the last call, time the world counts apart (see
  /// World::PassIdleTime): a clock that measures leaves it out of the next delta.
  virtual void Exclude(double /*seconds*/) {}
};

class FixedStepClock : public Clock {
 public:
  explicit FixedStepClock(float step = 1.0f / 60.0f) : step_(step) {}
  float Advance() override { return step_; }
  float Step() const { return step_; }

 private:
  float step_;
};

/// Real elapsed time for windowed runs, capped so a stall (debugger, suspend) is one long frame.
class SteadyClock : public Clock {
 public:
  explicit SteadyClock(float maxDelta = 0.1f) : maxDelta_(maxDelta) {}
  float Advance() override;
  void Exclude(double seconds) override;

 private:
  float maxDelta_;
  bool started_ = false;
  std::chrono::steady_clock::time_point last_{};
};

struct Time {
  float deltaTime = 0;        ///< seconds of this frame
  float smoothDeltaTime = 0;  ///< deltaTime smoothed over recent frames
  double time = 0;            ///< seconds since the world started, at this frame
  uint64_t frameCount = 0;    ///< frames stepped so far, this one included
  /// Seconds the world slept just before this frame (a window at rest), in `time` but not in
  /// deltaTime: what adds up deltas to count time adds this too.
  double sleptBefore = 0;
  double sleptPending = 0;  ///< slept since the last frame, for the next one

  void Advance(float dt) {
    sleptBefore = sleptPending;
    sleptPending = 0;
    deltaTime = dt;
    smoothDeltaTime = frameCount == 0 ? dt : smoothDeltaTime + (dt - smoothDeltaTime) * 0.2f;
    time += dt;
    ++frameCount;
  }
  /// Time that passed with no frame (the world slept): the clock moves on, the frame's delta does not.
  void PassIdle(double seconds) {
    time += seconds;
    sleptPending += seconds;
  }
};

}  // namespace platform
