#pragma once
// Tweens: a value of a node (position, scale, rotation, tint) driven from a start to an
// end over time with an easing curve. Code tweens are started by the functions of
// platform::tweens and vanish when they complete; authored tweens (TweenAnimation) stay
// on their node and are played, restarted and paused by their id.
//
// Rules every tween follows:
// - All tweens advance at FrameStage::Tweens by the frame's delta. A tween created during
//   a frame, outside the tween stage, advances in that frame's stage already.
// - A tween whose node is switched off is frozen (and does not keep the screen awake);
//   it goes on when the node comes back. One whose node is destroyed ends silently.
// - The delay runs once, before the first loop. Loops count whole plays: 1 plays once,
//   -1 forever; Yoyo plays every second loop backwards.
// - The completion callback runs once, after the last loop; a killed tween never calls it.
//   Callbacks may start, restart and kill tweens (including their own). Cues (AddCue) are
//   callbacks at a time of each loop, or at the end; the same holds for them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/tween/ease.h"

namespace platform {

enum class TweenKind { Move, LocalMove, Scale, Rotate, Color, Fade };
enum class LoopType { Restart, Yoyo };
/// Where a play starts: at `from`; at the node's value when the play begins; or both ends
/// as offsets from the node's value when the play begins.
enum class TweenStart { Absolute, FromCurrent, Relative };

template <>
struct EnumNames<TweenKind> {
  static constexpr std::array<const char*, 6> names{"Move", "LocalMove", "Scale", "Rotate", "Color", "Fade"};
};
template <>
struct EnumNames<LoopType> {
  static constexpr std::array<const char*, 2> names{"Restart", "Yoyo"};
};
template <>
struct EnumNames<TweenStart> {
  static constexpr std::array<const char*, 3> names{"Absolute", "FromCurrent", "Relative"};
};

/// The value of a tween, packed: x, y, z for Move/LocalMove/Scale; degrees in [0] for
/// Rotate; r, g, b, a for Color; alpha in [0] for Fade.
using TweenValue = std::array<float, 4>;
inline TweenValue Pack(Vec3 v) {
  return {v.x, v.y, v.z, 0};
}
inline TweenValue Pack(Color c) {
  return {c.r, c.g, c.b, c.a};
}
inline TweenValue Pack(float f) {
  return {f, 0, 0, 0};
}

struct TweenParams {
  TweenKind kind = TweenKind::Move;
  TweenStart start = TweenStart::Absolute;
  TweenValue from{};
  TweenValue to{};
  float duration = 1;  ///< seconds; units (or degrees) per second when speedBased
  bool speedBased = false;
  float delay = 0;
  Ease ease = Ease::Linear;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  std::string id;
  /// Steps a second for motion that need not be smooth (a slow pulse, a bobbing owl): the tween
  /// moves only that often, and a window at rest sleeps between its steps. 0: every frame.
  float stepRate = 0;
};

namespace detail {
struct TweenState;
struct PlayingList;
}  // namespace detail

/// A handle to a tween; harmless to use after the tween has ended (it does nothing).
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}

  /// Not ended: a code tween not yet completed or killed, or an authored tween whose
  /// component still exists.
  bool IsValid() const;
  /// Playing, its delay included (paused, rewound and completed tweens are not).
  bool IsPlaying() const;
  /// An authored tween that played to its end (a completed code tween is simply gone).
  bool IsCompleted() const;

  Tween& SetEase(Ease ease);
  /// Only before the tween has begun moving.
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& OnComplete(std::function<void()> callback);
  /// Calls `call` whenever a play passes `seconds` into one of its loops (after the delay;
  /// at most once a frame), or with a negative time when the last loop ends (after
  /// OnComplete's callback). Cues stay across plays; a killed tween calls none.
  Tween& AddCue(float seconds, std::function<void()> call);
  Tween& SetId(std::string id);
  /// Replaces every parameter; a play already under way keeps its start and end values.
  Tween& Configure(const TweenParams& params);

  /// Resumes a paused tween, or starts one that was rewound; a completed tween stays so.
  void Play();
  /// From the beginning (delay included), whatever its state.
  void Restart();
  void Pause();
  /// Back to the start value, not playing.
  void Rewind();
  /// Ends a code tween without its callback; an authored tween just stops where it is.
  void Kill();

 private:
  friend class Tweens;
  std::shared_ptr<detail::TweenState> Lock() const;
  std::weak_ptr<detail::TweenState> state_;
};

class Tweens : public Service, private ActivationWatcher {
 public:
  explicit Tweens(World& world);
  ~Tweens() override;

  void RunStage(FrameStage stage) override;
  /// True while a tween that moves every frame plays (one with a step rate only wakes the world
  /// for its next step: NextWake).
  bool IsBusy() const override;
  double NextWake() const override;

  /// A new code tween on `target` (null: a timer with no node), playing.
  Tween Create(Node* target, TweenParams params);
  /// A timer that calls `callback` after `seconds`; it ends unheard with `owner` if given.
  Tween CreateCall(float seconds, std::function<void()> callback, Component* owner = nullptr);
  /// An authored tween: not playing yet, kept after it completes, gone with `owner`.
  /// `refresh` runs before every play from the beginning (to read the owner's fields again).
  Tween CreateAuthored(Node& target, Component& owner, TweenParams params, std::function<void()> refresh);

  /// Live tweens on `node` (any node when null) with `id` (any id when none).
  std::vector<Tween> Select(const Node* node, std::optional<std::string_view> id) const;
  size_t Count() const;

 private:
  std::shared_ptr<detail::TweenState> Add(TweenParams params, Node* target);
  void ActivationChanged(const Node& node) override;
  void Advance(float dt);
  void Sweep();
  World& world_;
  std::vector<std::shared_ptr<detail::TweenState>> tweens_;  // every tween, in creation order
  std::unordered_map<const Node*, std::vector<std::shared_ptr<detail::TweenState>>> byNode_;
  std::unique_ptr<detail::PlayingList> playing_;
  uint64_t nextSequence_ = 0;
  size_t sweepAt_ = 64;  // tweens_ size at which ended tweens are next dropped
};

namespace tweens {

// Authored tweens (TweenAnimation components) and code tweens given an id, on one node.
void Play(Node& node, std::string_view id);
void Restart(Node& node, std::string_view id);
void Pause(Node& node, std::string_view id);
void Rewind(Node& node, std::string_view id);
bool IsPlaying(const Node& node, std::string_view id);

// Every tween on one node, whatever its id.
void Pause(Node& node);
void Play(Node& node);
/// Kills the code tweens on the node; its authored tweens stop where they are.
void KillAll(Node& node);
bool IsTweening(const Node& node);
std::vector<Tween> TweensOf(const Node& node);

// Every tween with the id, on any node (authored tweens of components that have been
// loaded, that is, whose node has been active at least once).
void PlayAll(World& world, std::string_view id);
void RestartAll(World& world, std::string_view id);
void PauseAll(World& world, std::string_view id);
void RewindAll(World& world, std::string_view id);

// Code tweens: from the node's value when the tween begins (after its delay), linear
// unless eased otherwise.
Tween MoveTo(Node& node, Vec3 worldTarget, float duration);
Tween MoveLocalTo(Node& node, Vec3 localTarget, float duration);
/// Moves at a constant speed: the duration is the distance over the speed.
Tween MoveAtSpeed(Node& node, Vec3 worldTarget, float unitsPerSecond);
Tween ScaleTo(Node& node, Vec3 localScale, float duration);
Tween RotateTo(Node& node, float degrees, float duration);
/// Needs a Tintable component on the node; the tween runs without effect otherwise.
Tween ColorTo(Node& node, Color color, float duration);
Tween FadeTo(Node& node, float alpha, float duration);
/// A timer of no scene: it outlives scene changes, so its callback must not reach into
/// the scene it was started in. The second form ends with its owner instead.
Tween DelayedCall(World& world, float seconds, std::function<void()> callback);
Tween DelayedCall(Component& owner, float seconds, std::function<void()> callback);

}  // namespace tweens

}  // namespace platform
