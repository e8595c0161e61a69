#pragma once
// A tween authored on a node and known by its id ("move in", "rotate", ...). A node may
// carry several, one per id. The tween is created when the component loads (or when it is
// first asked for) and ends with the component; each play from the beginning reads
// the fields again, so code may change them between plays. onComplete tells content-bound
// listeners each time a play ends (after the last loop).
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/tween/tweens.h"

namespace platform {

class TweenAnimation : public Component {
 public:
  std::string id;
  TweenKind kind = TweenKind::Move;
  /// Move, LocalMove, Scale: x, y, z; Rotate: z in degrees.
  Vec3 from{};
  Vec3 to{};
  Color fromColor = Color::White();
  Color toColor = Color::White();
  float fromAlpha = 1;
  float toAlpha = 1;
  /// `from` and `to` are offsets from the node's value when a play begins.
  bool isRelative = false;
  /// Starts from the node's value when a play begins instead of `from` (ignored if relative).
  bool fromCurrent = false;
  float duration = 1;  ///< seconds; units (or degrees) per second when speedBased
  bool speedBased = false;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  ///< plays in all; -1 forever
  LoopType loopType = LoopType::Restart;
  bool autoPlay = false;  ///< plays when its scene starts
  /// Steps a second for motion that need not be smooth (see TweenParams::stepRate); 0: every frame.
  float stepRate = 0;
  Event<> onComplete;

  template <class F>
  void Fields(F& f) {
    f("id", id);
    f("kind", kind);
    f("from", from);
    f("to", to);
    f("fromColor", fromColor);
    f("toColor", toColor);
    f("fromAlpha", fromAlpha);
    f("toAlpha", toAlpha);
    f("isRelative", isRelative);
    f("fromCurrent", fromCurrent);
    f("duration", duration);
    f("speedBased", speedBased);
    f("delay", delay);
    f("ease", ease);
    f("loops", loops);
    f("loopType", loopType);
    f("autoPlay", autoPlay);
    f("stepRate", stepRate);
    f("onComplete", onComplete);
  }

  void OnLoaded() override;
  void OnSceneStart() override;

  void Play();
  void Restart();
  void Pause();
  void Rewind();
  bool IsPlaying() const;
  /// The tween itself, e.g. to set a completion callback (kept across plays).
  Tween Handle();

  TweenParams Params() const;

 private:
  Tween& State();
  Tween tween_;
};

}  // namespace platform
