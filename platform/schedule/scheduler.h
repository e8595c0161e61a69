#pragma once
// The world's scheduler: scheduled calls (after a delay, repeating) and routines,
// both owned by a component, or by nobody for world-level timers. Owned entries end
// with their owner; routines also end when their owner's node is switched off.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/schedule/routine.h"

namespace platform {

using RoutineId = unsigned long long;

/// The owner of scheduled calls and routines as the scheduler sees it: a key to cancel by, and a
/// check that the owner still exists (it may go without telling the scheduler). The scheduler
/// sits below the objects that own its entries, so it knows them only this way. The default
/// owner is nobody: world-level timers.
struct ScheduleOwner {
  const void* key = nullptr;
  std::shared_ptr<const void> lifeline;           ///< kept while an entry holds it
  bool (*alive)(const void* lifeline) = nullptr;  ///< false once the owner is gone

  bool Owned() const { return key != nullptr; }
  bool Alive() const { return !alive || alive(lifeline.get()); }
};

class Scheduler {
 public:
  void Schedule(ScheduleOwner owner, std::function<void()> call, float delay, float interval = -1);
  void Cancel(const void* owner);
  bool HasPending(const void* owner) const;

  RoutineId Adopt(ScheduleOwner owner, Routine routine, uint64_t frame);
  void Stop(RoutineId id);
  void StopAll(const void* owner);
  size_t RoutineCount() const;
  bool IsIdle() const { return RoutineCount() == 0 && calls_.empty(); }
  /// Seconds until the first call is due or the first routine resumes: 0 when a routine waits
  /// for the next frame or a condition (checked every frame), infinity when nothing waits.
  double NextDue() const;
  /// Time passed between frames without a tick (the world slept): waits count it down, and
  /// whatever fell due runs in the next tick.
  void Elapse(float seconds);

  /// Runs due calls and resumes due routines; `frame` is the frame being stepped.
  void Tick(float dt, uint64_t frame);
  void Clear();

 private:
  struct Call {
    ScheduleOwner owner;
    std::function<void()> fn;
    float remaining;
    float interval;
    bool cancelled = false;
  };
  struct Entry {
    RoutineId id;
    ScheduleOwner owner;
    Routine::Handle handle;
    uint64_t adoptedFrame;
    bool running = false;
    bool stopped = false;
  };
  /// Seconds until `h` resumes: what its innermost wait still needs.
  static double DueIn(Routine::Handle h);
  /// Steps the innermost waiting routine; true when `h` has ended.
  bool Step(Routine::Handle h, float dt);
  void Destroy(Entry& e);

  std::vector<std::unique_ptr<Call>> calls_;
  std::vector<std::unique_ptr<Entry>> routines_;
  RoutineId nextId_ = 1;
};

}  // namespace platform
