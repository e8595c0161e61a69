#include "platform/schedule/scheduler.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "platform/log/log.h"

namespace platform {
namespace {
// Accumulated frame deltas miss an exact second by rounding; a wait this close is over.
constexpr float kWaitEpsilon = 1e-4f;
// At most this many runs of one repeating call in one frame (a stall must not freeze the game).
constexpr int kMaxCatchUp = 100;
}  // namespace

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    log::Error("routine ended by an unknown exception");
  }
}

void Scheduler::Schedule(ScheduleOwner owner, std::function<void()> call, float delay, float interval) {
  calls_.push_back(
      std::make_unique<Call>(Call{std::move(owner), std::move(call), std::max(0.0f, delay), interval}));
}

// An owner that is gone matches no key: its entries are dropped at the next tick, and a new
// object at the same address must not see them as its own.
void Scheduler::Cancel(const void* owner) {
  for (auto& c : calls_)
    if (c->owner.Owned() && c->owner.key == owner && c->owner.Alive()) c->cancelled = true;
}

bool Scheduler::HasPending(const void* owner) const {
  for (auto& c : calls_)
    if (!c->cancelled && c->owner.Owned() && c->owner.key == owner && c->owner.Alive()) return true;
  return false;
}

RoutineId Scheduler::Adopt(ScheduleOwner owner, Routine routine, uint64_t frame) {
  if (routine.Done()) return 0;
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->owner = std::move(owner);
  e->handle = routine.Release();
  e->adoptedFrame = frame;
  RoutineId id = e->id;
  routines_.push_back(std::move(e));
  return id;
}

void Scheduler::Destroy(Entry& e) {
  if (e.running) {  // a routine stopping itself: end it once it suspends
    e.stopped = true;
    return;
  }
  if (e.handle) e.handle.destroy();
  e.handle = {};
  e.stopped = true;
}

void Scheduler::Stop(RoutineId id) {
  for (auto& e : routines_)
    if (e->id == id) Destroy(*e);
}

void Scheduler::StopAll(const void* owner) {
  for (auto& e : routines_)
    if (e->owner.Owned() && e->owner.key == owner) Destroy(*e);
}

size_t Scheduler::RoutineCount() const {
  return size_t(std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e->stopped; }));
}

double Scheduler::DueIn(Routine::Handle h) {
  auto& p = h.promise();
  switch (p.wait) {
    case Routine::Wait::Child:
      return p.child ? DueIn(p.child) : 0;
    case Routine::Wait::Seconds:
      return std::max(0.0f, p.remaining - kWaitEpsilon);
    case Routine::Wait::Until:  // a condition on anything: looked at every frame
    case Routine::Wait::NextFrame:
    case Routine::Wait::None:
      break;
  }
  return 0;
}

double Scheduler::NextDue() const {
  double next = std::numeric_limits<double>::infinity();
  for (auto& c : calls_)
    if (!c->cancelled && c->owner.Alive())
      next = std::min(next, double(std::max(0.0f, c->remaining - kWaitEpsilon)));
  for (auto& e : routines_) {
    if (next <= 0) break;
    if (!e->stopped && e->handle && e->owner.Alive()) next = std::min(next, DueIn(e->handle));
  }
  return next;
}

void Scheduler::Elapse(float seconds) {
  for (auto& c : calls_)
    if (!c->cancelled) c->remaining -= seconds;
  for (auto& e : routines_) {
    if (e->stopped || !e->handle) continue;
    Routine::Handle h = e->handle;
    while (h.promise().wait == Routine::Wait::Child && h.promise().child) h = h.promise().child;
    if (h.promise().wait == Routine::Wait::Seconds) h.promise().remaining -= seconds;
  }
}

bool Scheduler::Step(Routine::Handle h, float dt) {
  auto& p = h.promise();
  switch (p.wait) {
    case Routine::Wait::Child:
      if (!Step(p.child, dt)) return false;
      p.child.destroy();
      p.child = {};
      break;
    case Routine::Wait::Seconds:
      p.remaining -= dt;
      if (p.remaining > kWaitEpsilon) return false;
      break;
    case Routine::Wait::Until:
      if (!p.until()) return false;
      p.until = nullptr;
      break;
    case Routine::Wait::NextFrame:
    case Routine::Wait::None:
      break;
  }
  p.wait = Routine::Wait::None;
  h.resume();
  return h.done();
}

void Scheduler::Tick(float dt, uint64_t frame) {
  // Calls: only those present when the tick began; new ones wait for the next frame.
  size_t callCount = calls_.size();
  for (size_t i = 0; i < callCount; ++i) {
    Call* c = calls_[i].get();
    if (c->cancelled) continue;
    if (!c->owner.Alive()) {
      c->cancelled = true;
      continue;
    }
    c->remaining -= dt;
    // A repeating call shorter than a frame runs once for every interval that has passed,
    // so a 0.01 s tick counts a hundred times a second whatever the frame rate.
    for (int runs = 0; c->remaining <= kWaitEpsilon && runs < kMaxCatchUp; ++runs) {
      if (c->interval >= 0) {
        c->remaining += std::max(c->interval, 1e-3f);
      } else {
        c->cancelled = true;
      }
      auto fn = c->fn;  // the call may schedule or cancel, which can move the vector
      fn();
      c = calls_[i].get();
      if (c->cancelled || !c->owner.Alive()) break;
    }
    if (c->remaining <= kWaitEpsilon) c->remaining = kWaitEpsilon * 2;  // a stalled frame: drop the backlog
  }
  std::erase_if(calls_, [](auto& c) { return c->cancelled; });

  size_t routineCount = routines_.size();
  for (size_t i = 0; i < routineCount; ++i) {
    Entry* e = routines_[i].get();
    if (e->stopped || e->adoptedFrame >= frame) continue;
    if (!e->owner.Alive()) {  // owner gone without telling us
      Destroy(*e);
      continue;
    }
    e->running = true;
    bool done = Step(e->handle, dt);
    e->running = false;
    if (done || e->stopped) {
      e->handle.destroy();
      e->handle = {};
      e->stopped = true;
    }
  }
  std::erase_if(routines_, [](auto& e) { return e->stopped && !e->running; });
}

void Scheduler::Clear() {
  calls_.clear();
  for (auto& e : routines_) Destroy(*e);
  routines_.clear();
}

}  // namespace platform
