#pragma once
// The world's scheduler: scheduled calls (after a delay, repeating) and routines,
// both owned by a component, or by nobody for world-level timers. Owned entries end
// with their owner; routines also end when their owner's node is switched off.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/schedule/routine.h"

namespace platform {

class Component;
using RoutineId = unsigned long long;

class Scheduler {
 public:
  void Schedule(Component* owner, std::function<void()> call, float delay, float interval = -1);
  void Cancel(const Component* owner);
  bool HasPending(const Component* owner) const;

  RoutineId Adopt(Component* owner, Routine routine, uint64_t frame);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  size_t RoutineCount() const;
  bool IsIdle() const { return RoutineCount() == 0 && calls_.empty(); }

  /// Runs due calls and resumes due routines; `frame` is the frame being stepped.
  void Tick(float dt, uint64_t frame);
  void Clear();

 private:
  struct Call {
    Ref<Component> owner;
    bool owned;
    std::function<void()> fn;
    float remaining;
    float interval;
    bool cancelled = false;
  };
  struct Entry {
    RoutineId id;
    Ref<Component> owner;
    const Component* ownerKey;
    Routine::Handle handle;
    uint64_t adoptedFrame;
    bool running = false;
    bool stopped = false;
  };
  /// Steps the innermost waiting routine; true when `h` has ended.
  bool Step(Routine::Handle h, float dt);
  void Destroy(Entry& e);

  std::vector<std::unique_ptr<Call>> calls_;
  std::vector<std::unique_ptr<Entry>> routines_;
  RoutineId nextId_ = 1;
};

}  // namespace platform
