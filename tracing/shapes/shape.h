#pragma once
// A traceable letter: the root of a letter template. Its strokes are traced strictly in
// the order of `paths`; the root's animator takes the hand hints (a trigger per stroke,
// named after the stroke with "Path" replaced by the letter's title) and "Completed".
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "tracing/shapes/path.h"

namespace platform {
class Animator;
}

namespace jejak {

class Shape : public platform::Component {
 public:
  std::vector<platform::Ref<Path>> paths;
  std::shared_ptr<platform::AudioClip> clip;  ///< the letter's spoken name
  /// The instruction to trace it ("surih huruf ..."), for a child who cannot read; may be absent.
  std::shared_ptr<platform::AudioClip> clipInstruction;
  int threeStarsTimePeriod = 100;  ///< seconds
  int twoStarsTimePeriod = 200;    ///< seconds
  bool completed = false;          ///< run-time

  template <class F>
  void Fields(F& f) {
    f("paths", paths);
    f("clip", clip);
    f("clipInstruction", clipInstruction);
    f("threeStarsTimePeriod", threeStarsTimePeriod);
    f("twoStarsTimePeriod", twoStarsTimePeriod);
  }

  void OnSceneStart() override;

  /// Index of the first stroke not completed; -1 when all are.
  int GetCurrentPathIndex() const;
  /// Every stroke before `path` is completed; true for a stroke this letter does not list.
  bool IsCurrentPath(const Path* path) const;
  /// Only the stroke at `index` gets bright numbers and a reachable start (-1: none).
  void ShowPathNumbers(int index);
  void EnableTracingHand();
  void DisableTracingHand();
  /// The node name up to the first "-".
  std::string GetTitle() const;
  /// The stroke's node name with every "Path" replaced by the title.
  std::string HandAnimationName(const Path& path) const;
  void Spell();
  /// Plays clipInstruction as Spell plays the name.
  void SpellInstruction();
  /// Shows the hand hint of stroke k alone; the seconds of one pass along it.
  float ShowStrokeHint(size_t k);
  void HideStrokeHint(size_t k);
  /// The node of stroke k's hint (the hand that shows it), or null.
  platform::Node* StrokeHint(size_t k) const;

  platform::Animator* GetAnimator() const;
};

}  // namespace jejak
