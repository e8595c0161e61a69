#pragma once
// The words a child has traced on the own-word map, kept as levels of their own: the n-th own word
// is level firstLevelId + n of the per-level keys, far from every other map's ids, so it is
// recorded, rated and paid like any level and never paints another map. The go button always
// traces the next one; the shelf shows the last `shownWords` traced words with their stars, and a
// tap on one traces it again.
//
// The tracing scene records only the level id, so the shelf keeps each level's word itself under
// "Own Word " + id, written whenever the go button's word changes.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/assets/template.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"

namespace jejak {

class OwnWordShelf : public platform::Component {
 public:
  static constexpr int32_t kFirstLevelId = 10000;

  int32_t firstLevelId = kFirstLevelId;
  /// The go button (a LevelUnlock beside its ButtonLevelSelectionClick).
  platform::Ref<platform::Node> goButtonWord;
  /// Parent of the shelf's words; they go before its other children.
  platform::Ref<platform::Node> goShelf;
  /// One traced word: a LevelUnlock, a ButtonLevelSelectionClick, children as a level node's
  /// (0 disc, 2 stars) and child 3 a TextMesh for the word.
  std::shared_ptr<platform::Template> wordLevelPrefab;
  int32_t shownWords = 6;
  platform::Vec2 firstPosition{-8, -1.5f};
  float spacing = 2.6f;

  template <class F>
  void Fields(F& f) {
    f("firstLevelId", firstLevelId);
    f("goButtonWord", goButtonWord);
    f("goShelf", goShelf);
    f("wordLevelPrefab", wordLevelPrefab);
    f("shownWords", shownWords);
    f("firstPosition", firstPosition);
    f("spacing", spacing);
  }

  void OnLoaded() override;
  void OnFrame() override;

  /// Own words completed so far (levels firstLevelId, firstLevelId + 1, ... with their completed key).
  int32_t TracedWords() const { return traced_; }
  /// The level id the go button traces.
  int32_t NextLevelId() const { return firstLevelId + traced_; }

 private:
  /// Puts a traced word at its place on the shelf, before the shelf's other children; false when
  /// it has no word to show.
  bool AddWord(int32_t levelId, int32_t slot, int32_t siblingIndex);

  int32_t traced_ = 0;
  std::string written_;
};

}  // namespace jejak
