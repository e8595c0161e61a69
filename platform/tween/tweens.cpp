#include "platform/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "platform/core/tintable.h"
#include "platform/tween/tween_animation.h"

namespace platform {

namespace detail {

enum class Phase { Idle, Playing, Paused, Completed };

struct TweenState;

// The tweens that may be playing, in creation order. A tween joins when it starts or resumes
// playing and leaves at the next advance once it no longer plays, so a frame's advance visits
// only these, however many authored tweens wait on still nodes.
struct PlayingList {
  std::map<uint64_t, std::shared_ptr<TweenState>> tweens;
};

struct TweenState : std::enable_shared_from_this<TweenState> {
  TweenParams params;
  PlayingList* playing = nullptr;  // the service's list, joined whenever a play begins or resumes
  uint64_t sequence = 0;           // creation order: the order tweens advance in
  bool listed = false;             // in that list
  bool parked = false;             // out of it while playing: its node is switched off
  Ref<Node> target;
  bool hasTarget = false;
  bool persistent = false;  // authored: stays after completion
  bool owned = false;       // ends with its owner
  Ref<Component> owner;
  std::function<void()> refresh;
  bool killed = false;
  Phase phase = Phase::Idle;
  std::function<void()> onComplete;
  struct Cue {
    double time;  // seconds into each loop; negative: when the play ends
    std::function<void()> call;
  };
  std::vector<Cue> cues;

  // The play under way.
  bool begun = false;     // delay over, ends fixed
  bool haveBase = false;  // relative tweens: base captured and still valid
  TweenValue base{};
  TweenValue start{};
  TweenValue end{};
  double delayLeft = 0;
  double cycleDuration = 0;
  double cycleElapsed = 0;  // double: a long run of float frame steps must not fall short of the end
  int cycle = 0;
  double playElapsed = 0;  // since the delay ended, across loops (for cues)
  unsigned plays = 0;      // counts plays from the beginning, to see a cue restart its tween
  double heldBack = 0;     // a stepped tween's time since its last step
  int64_t lastTick = -1;   // the step of the world's time grid it last moved at

  bool Live() const { return !killed && (!hasTarget || target) && (!owned || owner); }
};

}  // namespace detail

using detail::Phase;
using detail::TweenState;

namespace {

// Tolerance for frame-step sums that land a hair short of a duration.
constexpr double kTimeEpsilon = 1e-6;

// The step of a `rate` a second grid of the world's time that `time` falls in.
int64_t StepTick(double time, double rate) {
  return int64_t(std::floor(time * rate + kTimeEpsilon));
}

Tintable* TintOf(Node& n) {
  return n.GetComponent<Tintable>();
}

bool ReadValue(const TweenState& s, TweenValue& out) {
  Node* n = s.target.Get();
  if (!n) return false;
  switch (s.params.kind) {
    case TweenKind::Move:
      out = Pack(n->WorldPosition());
      return true;
    case TweenKind::LocalMove:
      out = Pack(n->LocalPosition());
      return true;
    case TweenKind::Scale:
      out = Pack(n->LocalScale());
      return true;
    case TweenKind::Rotate:
      out = Pack(n->LocalRotation());
      return true;
    case TweenKind::Color:
    case TweenKind::Fade: {
      Tintable* t = TintOf(*n);
      if (!t) return false;
      Color c = t->GetTint();
      out = s.params.kind == TweenKind::Color ? Pack(c) : Pack(c.a);
      return true;
    }
  }
  return false;
}

void WriteValue(const TweenState& s, const TweenValue& v) {
  Node* n = s.target.Get();
  if (!n) return;
  switch (s.params.kind) {
    case TweenKind::Move:
      n->SetWorldPosition({v[0], v[1], v[2]});
      break;
    case TweenKind::LocalMove:
      n->SetLocalPosition({v[0], v[1], v[2]});
      break;
    case TweenKind::Scale:
      n->SetLocalScale({v[0], v[1], v[2]});
      break;
    case TweenKind::Rotate:
      n->SetLocalRotation(v[0]);
      break;
    case TweenKind::Color:
      if (Tintable* t = TintOf(*n)) t->SetTint({v[0], v[1], v[2], v[3]});
      break;
    case TweenKind::Fade:
      if (Tintable* t = TintOf(*n)) {
        Color c = t->GetTint();
        c.a = v[0];
        t->SetTint(c);
      }
      break;
  }
}

TweenValue Add(const TweenValue& a, const TweenValue& b) {
  return {a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]};
}

TweenValue Mix(const TweenValue& a, const TweenValue& b, float t) {
  return {Lerp(a[0], b[0], t), Lerp(a[1], b[1], t), Lerp(a[2], b[2], t), Lerp(a[3], b[3], t)};
}

float Distance(const TweenValue& a, const TweenValue& b) {
  float sum = 0;
  for (size_t i = 0; i < 4; ++i) sum += (b[i] - a[i]) * (b[i] - a[i]);
  return std::sqrt(sum);
}

bool HasTimerOnly(const TweenState& s) {
  return !s.hasTarget;
}

/// The start value, when it is known before the play begins (so it can be shown at once).
bool KnownStart(const TweenState& s, TweenValue& out) {
  if (HasTimerOnly(s)) return false;
  switch (s.params.start) {
    case TweenStart::Absolute:
      out = s.params.from;
      return true;
    case TweenStart::Relative:
      if (!s.haveBase) return false;
      out = Add(s.base, s.params.from);
      return true;
    case TweenStart::FromCurrent:
      if (!s.begun) return false;
      out = s.start;
      return true;
  }
  return false;
}

void ResetPlay(TweenState& s) {
  s.begun = false;
  s.delayLeft = std::max(0.0f, s.params.delay);
  s.cycleElapsed = 0;
  s.cycle = 0;
  s.playElapsed = 0;
  s.heldBack = 0;
  s.lastTick = -1;
  ++s.plays;
}

void ShowStart(TweenState& s) {
  TweenValue v;
  if (KnownStart(s, v)) WriteValue(s, v);
}

void Begin(TweenState& s) {
  s.begun = true;
  if (!HasTimerOnly(s)) {
    TweenValue current{};
    bool readable = ReadValue(s, current);
    switch (s.params.start) {
      case TweenStart::Absolute:
        s.start = s.params.from;
        s.end = s.params.to;
        break;
      case TweenStart::FromCurrent:
        s.start = readable ? current : s.params.from;
        s.end = s.params.to;
        break;
      case TweenStart::Relative:
        if (!s.haveBase) {
          s.base = readable ? current : TweenValue{};
          s.haveBase = readable;
        }
        s.start = Add(s.base, s.params.from);
        s.end = Add(s.base, s.params.to);
        break;
    }
  }
  if (s.params.speedBased) {
    float speed = s.params.duration;
    s.cycleDuration = speed > 0 ? Distance(s.start, s.end) / speed : 0.0;
  } else {
    s.cycleDuration = std::max(0.0f, s.params.duration);
  }
}

/// Eased position of cycle `cycle` at fraction t of it.
float Position(const TweenState& s, int cycle, float t) {
  bool backwards = s.params.loopType == LoopType::Yoyo && cycle % 2 == 1;
  return Evaluate(s.params.ease, backwards ? 1 - t : t);
}

void Apply(TweenState& s, float position) {
  if (HasTimerOnly(s)) return;
  // The ends exactly: a + (b - a) * 1 is not always b in float.
  if (position == 0) {
    WriteValue(s, s.start);
  } else if (position == 1) {
    WriteValue(s, s.end);
  } else {
    WriteValue(s, Mix(s.start, s.end, position));
  }
}

/// Moves the play on by dt; true when it has just completed.
bool Step(TweenState& s, double dt) {
  if (s.delayLeft > 0) {
    s.delayLeft -= dt;
    if (s.delayLeft > kTimeEpsilon) return false;
    dt = std::max(0.0, -s.delayLeft);
    s.delayLeft = 0;
  }
  if (!s.begun) Begin(s);
  s.cycleElapsed += dt;
  s.playElapsed += dt;
  int loops = s.params.loops == 0 ? 1 : s.params.loops;
  double d = s.cycleDuration;
  if (d <= kTimeEpsilon) {
    // A play of no length: a loop of them would never end, so it completes at once.
    s.cycle = loops > 0 ? loops - 1 : 0;
    s.cycleElapsed = 0;
    Apply(s, Position(s, s.cycle, 1));
    return true;
  }
  if (s.cycleElapsed >= d - kTimeEpsilon) {
    double whole = std::floor((s.cycleElapsed + kTimeEpsilon) / d);
    if (loops > 0 && s.cycle + whole >= loops) {
      s.cycle = loops - 1;
      s.cycleElapsed = d;
      Apply(s, Position(s, s.cycle, 1));
      return true;
    }
    // Only the parity of the cycle matters once loops are endless; keep the count small.
    int step = int(whole);
    s.cycle = loops > 0 ? s.cycle + step : (s.cycle + step) % 2;
    s.cycleElapsed = std::max(0.0, s.cycleElapsed - whole * d);
  }
  Apply(s, Position(s, s.cycle, float(s.cycleElapsed / d)));
  return false;
}

/// Calls the cues whose time a step passed: from `before` (seconds into the play; negative when
/// the play had not begun) to where the play is now. Each cue is called at most once a step.
void RunTimedCues(TweenState& s, double before, bool completed) {
  const unsigned play = s.plays;
  const double d = s.cycleDuration;
  const int loops = s.params.loops == 0 ? 1 : s.params.loops;
  double after = s.playElapsed;
  if (completed && loops > 0) after = std::max(after, d * loops);
  auto cues = s.cues;  // a cue may add cues
  for (auto& cue : cues) {
    if (cue.time < 0) continue;
    bool passed;
    if (d <= kTimeEpsilon) {
      passed = completed;
    } else {
      double t = std::min(cue.time, d);
      // The first loop k whose moment k * d + t comes after `before`; passed when that moment
      // is not after `after` (both with the same tolerance, so no moment is told twice).
      double k = before < 0 ? 0 : std::floor((before + kTimeEpsilon - t) / d) + 1;
      if (k < 0) k = 0;
      if (loops > 0 && k >= loops) continue;
      passed = k * d + t <= after + kTimeEpsilon;
    }
    if (passed) cue.call();
    if (s.plays != play || !s.Live()) return;  // restarted or killed by the cue
  }
}

void SetPlaying(TweenState& s) {
  s.phase = Phase::Playing;
  s.parked = false;
  if (s.playing && !s.listed) {
    s.listed = true;
    s.playing->tweens.emplace(s.sequence, s.shared_from_this());
  }
}

void DoPlay(TweenState& s) {
  if (!s.Live()) return;
  if (s.phase == Phase::Paused) {
    SetPlaying(s);
  } else if (s.phase == Phase::Idle) {
    if (s.refresh) s.refresh();
    ResetPlay(s);
    ShowStart(s);
    SetPlaying(s);
  }
}

void DoRestart(TweenState& s) {
  if (!s.Live()) return;
  // A relative tween restarted in mid-play keeps its base, so a repeated pulse never drifts.
  if (s.phase == Phase::Completed) s.haveBase = false;
  if (s.refresh) s.refresh();
  ResetPlay(s);
  ShowStart(s);
  SetPlaying(s);
}

void DoPause(TweenState& s) {
  if (s.Live() && s.phase == Phase::Playing) s.phase = Phase::Paused;
}

void DoRewind(TweenState& s) {
  if (!s.Live()) return;
  ShowStart(s);
  ResetPlay(s);
  s.phase = Phase::Idle;
}

void DoKill(TweenState& s) {
  if (s.persistent) {
    DoPause(s);
  } else {
    s.killed = true;
  }
}

}  // namespace

// Tween handle.

std::shared_ptr<TweenState> Tween::Lock() const {
  auto s = state_.lock();
  return s && s->Live() ? s : nullptr;
}

bool Tween::IsValid() const {
  return Lock() != nullptr;
}
bool Tween::IsPlaying() const {
  auto s = Lock();
  return s && s->phase == Phase::Playing;
}
bool Tween::IsCompleted() const {
  auto s = state_.lock();
  return s && s->phase == Phase::Completed;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto s = Lock()) s->params.ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (auto s = Lock(); s && !s->begun) {
    s->params.delay = seconds;
    s->delayLeft = std::max(0.0f, seconds);
  }
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto s = Lock()) {
    s->params.loops = loops;
    s->params.loopType = type;
  }
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto s = Lock()) s->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::AddCue(float seconds, std::function<void()> call) {
  if (auto s = Lock()) s->cues.push_back({seconds, std::move(call)});
  return *this;
}
Tween& Tween::SetId(std::string id) {
  if (auto s = Lock()) s->params.id = std::move(id);
  return *this;
}
Tween& Tween::Configure(const TweenParams& params) {
  if (auto s = Lock()) {
    if (s->params.start != params.start || s->params.kind != params.kind) s->haveBase = false;
    s->params = params;
  }
  return *this;
}

void Tween::Play() {
  if (auto s = Lock()) DoPlay(*s);
}
void Tween::Restart() {
  if (auto s = Lock()) DoRestart(*s);
}
void Tween::Pause() {
  if (auto s = Lock()) DoPause(*s);
}
void Tween::Rewind() {
  if (auto s = Lock()) DoRewind(*s);
}
void Tween::Kill() {
  if (auto s = Lock()) DoKill(*s);
}

// Service.

Tweens::Tweens(World& world) : world_(world), playing_(std::make_unique<detail::PlayingList>()) {
  world_.AddActivationWatcher(*this);
}

Tweens::~Tweens() {
  world_.RemoveActivationWatcher(*this);
}

void Tweens::ActivationChanged(const Node& node) {
  if (!node.ActiveInHierarchy()) return;
  auto it = byNode_.find(&node);
  if (it == byNode_.end()) return;
  // Its frozen tweens go on: back in the list, in their place by creation order.
  for (auto& s : it->second)
    if (s->parked && s->phase == Phase::Playing && s->Live()) SetPlaying(*s);
}

std::shared_ptr<TweenState> Tweens::Add(TweenParams params, Node* target) {
  auto s = std::make_shared<TweenState>();
  s->params = std::move(params);
  s->target = Ref<Node>(target);
  s->hasTarget = target != nullptr;
  s->playing = playing_.get();
  s->sequence = nextSequence_++;
  tweens_.push_back(s);
  if (target) byNode_[target].push_back(s);
  return s;
}

Tween Tweens::Create(Node* target, TweenParams params) {
  auto s = Add(std::move(params), target);
  ResetPlay(*s);
  ShowStart(*s);
  SetPlaying(*s);
  return Tween(s);
}

Tween Tweens::CreateAuthored(Node& target, Component& owner, TweenParams params,
                             std::function<void()> refresh) {
  auto s = Add(std::move(params), &target);
  s->persistent = true;
  s->owned = true;
  s->owner = Ref<Component>(&owner);
  s->refresh = std::move(refresh);
  ResetPlay(*s);
  return Tween(s);
}

Tween Tweens::CreateCall(float seconds, std::function<void()> callback, Component* owner) {
  TweenParams params;
  params.duration = seconds;
  Tween t = Create(nullptr, std::move(params));
  auto s = t.state_.lock();
  s->onComplete = std::move(callback);
  if (owner) {
    s->owned = true;
    s->owner = Ref<Component>(owner);
  }
  return t;
}

void Tweens::RunStage(FrameStage stage) {
  if (stage == FrameStage::Tweens) Advance(world_.GetTime().deltaTime);
}

void Tweens::Advance(float dt) {
  // In creation order, as far as the tweens that existed when the pass began: tweens started
  // by callbacks during this pass wait for the next frame, while one made earlier and played
  // again by a callback still moves in this pass if its turn has not come yet.
  auto& playing = playing_->tweens;
  const uint64_t end = nextSequence_;
  for (auto it = playing.begin(); it != playing.end() && it->first < end;) {
    std::shared_ptr<TweenState> s = it->second;  // a copy: callbacks may change the list
    const uint64_t sequence = it->first;
    if (!s->Live() || s->phase != Phase::Playing) {
      if (!s->Live()) s->killed = true;
      s->listed = false;
      it = playing.erase(it);
      continue;
    }
    if (s->hasTarget && !s->target->ActiveInHierarchy()) {
      // Frozen: set aside until its node comes back (a hidden looping pulse waits at no cost).
      s->listed = false;
      s->parked = true;
      s->target->WatchActivation(true);
      it = playing.erase(it);
      continue;
    }
    float stepDt = dt;
    if (s->params.stepRate > 0) {
      // Steps fall on one grid of the world's time for every tween of a rate, so the pulses of
      // a screen wake it together; time slept before this frame counts too.
      s->heldBack += double(dt) + world_.GetTime().sleptBefore;
      const int64_t tick = StepTick(world_.GetTime().time, s->params.stepRate);
      if (tick == s->lastTick) {
        it = playing.upper_bound(sequence);
        continue;
      }
      s->lastTick = tick;
      stepDt = float(s->heldBack);
      s->heldBack = 0;
    }
    const double before = s->begun ? s->playElapsed : -1;
    const unsigned play = s->plays;
    bool completed = Step(*s, stepDt);
    auto next = [&] { return playing.upper_bound(sequence); };
    if (!s->cues.empty() && s->begun) {
      RunTimedCues(*s, before, completed);
      if (s->plays != play || !s->Live() || s->phase != Phase::Playing) {
        it = next();
        continue;
      }
    }
    if (!completed) {
      it = next();
      continue;
    }
    s->phase = Phase::Completed;
    if (!s->persistent) s->killed = true;
    if (s->onComplete) {
      auto callback = s->onComplete;  // the callback may replace itself
      callback();
    }
    auto cues = s->cues;
    for (auto& cue : cues)
      if (cue.time < 0) cue.call();
    it = next();
  }
  Sweep();
}

void Tweens::Sweep() {
  // Ended tweens (killed, or gone with their node or owner) are dropped now and then rather
  // than every frame: a sweep walks every tween, so it waits until the list has doubled.
  if (tweens_.size() < sweepAt_) return;
  auto dead = [](const std::shared_ptr<TweenState>& s) { return !s->Live(); };
  std::erase_if(tweens_, dead);
  for (auto it = byNode_.begin(); it != byNode_.end();) {
    std::erase_if(it->second, dead);
    it = it->second.empty() ? byNode_.erase(it) : std::next(it);
  }
  sweepAt_ = std::max<size_t>(64, 2 * tweens_.size());
}

namespace {
bool Moving(const TweenState& s) {
  return s.Live() && s.phase == Phase::Playing && (!s.hasTarget || s.target->ActiveInHierarchy());
}
}  // namespace

bool Tweens::IsBusy() const {
  return std::any_of(playing_->tweens.begin(), playing_->tweens.end(), [](const auto& entry) {
    return Moving(*entry.second) && !(entry.second->params.stepRate > 0);
  });
}

double Tweens::NextWake() const {
  double next = kNoWake;
  const double now = world_.GetTime().time;
  for (const auto& [sequence, s] : playing_->tweens) {
    if (!Moving(*s)) continue;
    if (!(s->params.stepRate > 0)) return 0;
    const double rate = s->params.stepRate;
    next = std::min(next, std::max(0.0, double(StepTick(now, rate) + 1) / rate - now));
  }
  return next;
}

std::vector<Tween> Tweens::Select(const Node* node, std::optional<std::string_view> id) const {
  std::vector<Tween> out;
  const std::vector<std::shared_ptr<TweenState>>* list = &tweens_;
  if (node) {
    auto it = byNode_.find(node);
    if (it == byNode_.end()) return out;
    list = &it->second;
  }
  for (auto& s : *list) {
    if (!s->Live() || (id && s->params.id != *id)) continue;
    if (node && (!s->hasTarget || s->target.Get() != node)) continue;  // another node at a reused address
    out.emplace_back(s);
  }
  return out;
}

size_t Tweens::Count() const {
  return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](auto& s) { return s->Live(); }));
}

namespace tweens {

namespace {

std::vector<Tween> Select(const Node& node, std::optional<std::string_view> id) {
  // Authored tweens exist once asked for, so a component that never loaded is reached too.
  for (TweenAnimation* a : node.GetComponents<TweenAnimation>())
    if (!id || a->id == *id) a->Handle();
  Tweens* service = node.GetWorld().Find<Tweens>();
  return service ? service->Select(&node, id) : std::vector<Tween>{};
}

std::vector<Tween> Select(World& world, std::string_view id) {
  Tweens* service = world.Find<Tweens>();
  return service ? service->Select(nullptr, id) : std::vector<Tween>{};
}

Tweens& Service(Node& node) {
  return node.GetWorld().Get<Tweens>();
}

Tween Code(Node& node, TweenKind kind, TweenValue to, float duration) {
  TweenParams params;
  params.kind = kind;
  params.start = TweenStart::FromCurrent;
  params.to = to;
  params.duration = duration;
  return Service(node).Create(&node, std::move(params));
}

}  // namespace

void Play(Node& node, std::string_view id) {
  for (Tween& t : Select(node, id)) t.Play();
}
void Restart(Node& node, std::string_view id) {
  for (Tween& t : Select(node, id)) t.Restart();
}
void Pause(Node& node, std::string_view id) {
  for (Tween& t : Select(node, id)) t.Pause();
}
void Rewind(Node& node, std::string_view id) {
  for (Tween& t : Select(node, id)) t.Rewind();
}
bool IsPlaying(const Node& node, std::string_view id) {
  auto all = Select(node, id);
  return std::any_of(all.begin(), all.end(), [](const Tween& t) { return t.IsPlaying(); });
}

void Pause(Node& node) {
  for (Tween& t : Select(node, std::nullopt)) t.Pause();
}
void Play(Node& node) {
  for (Tween& t : Select(node, std::nullopt)) t.Play();
}
void KillAll(Node& node) {
  for (Tween& t : Select(node, std::nullopt)) t.Kill();
}
bool IsTweening(const Node& node) {
  auto all = TweensOf(node);
  return std::any_of(all.begin(), all.end(), [](const Tween& t) { return t.IsPlaying(); });
}
std::vector<Tween> TweensOf(const Node& node) {
  Tweens* service = node.GetWorld().Find<Tweens>();
  return service ? service->Select(&node, std::nullopt) : std::vector<Tween>{};
}

void PlayAll(World& world, std::string_view id) {
  for (Tween& t : Select(world, id)) t.Play();
}
void RestartAll(World& world, std::string_view id) {
  for (Tween& t : Select(world, id)) t.Restart();
}
void PauseAll(World& world, std::string_view id) {
  for (Tween& t : Select(world, id)) t.Pause();
}
void RewindAll(World& world, std::string_view id) {
  for (Tween& t : Select(world, id)) t.Rewind();
}

Tween MoveTo(Node& node, Vec3 worldTarget, float duration) {
  return Code(node, TweenKind::Move, Pack(worldTarget), duration);
}
Tween MoveLocalTo(Node& node, Vec3 localTarget, float duration) {
  return Code(node, TweenKind::LocalMove, Pack(localTarget), duration);
}
Tween MoveAtSpeed(Node& node, Vec3 worldTarget, float unitsPerSecond) {
  TweenParams params;
  params.kind = TweenKind::Move;
  params.start = TweenStart::FromCurrent;
  params.to = Pack(worldTarget);
  params.duration = unitsPerSecond;
  params.speedBased = true;
  return Service(node).Create(&node, std::move(params));
}
Tween ScaleTo(Node& node, Vec3 localScale, float duration) {
  return Code(node, TweenKind::Scale, Pack(localScale), duration);
}
Tween RotateTo(Node& node, float degrees, float duration) {
  return Code(node, TweenKind::Rotate, Pack(degrees), duration);
}
Tween ColorTo(Node& node, Color color, float duration) {
  return Code(node, TweenKind::Color, Pack(color), duration);
}
Tween FadeTo(Node& node, float alpha, float duration) {
  return Code(node, TweenKind::Fade, Pack(alpha), duration);
}
Tween DelayedCall(World& world, float seconds, std::function<void()> callback) {
  return world.Get<Tweens>().CreateCall(seconds, std::move(callback));
}
Tween DelayedCall(Component& owner, float seconds, std::function<void()> callback) {
  return owner.GetWorld().Get<Tweens>().CreateCall(seconds, std::move(callback), &owner);
}

}  // namespace tweens

}  // namespace platform
