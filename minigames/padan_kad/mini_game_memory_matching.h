#pragma once
// Memory matching ("Padan Kad"): face-down cards in two rows; the child turns two over. The same
// picture twice: both vanish with praise; two different ones: both turn back with a try-again voice.
// A level of m pairs deals 2m cards, every picture of the level its own and exactly twice; when its
// last pair is found the next level is dealt at once with one pair more, and after maxMatchLevel
// levels the game ends with 3 stars, however many mismatches there were.
//
// Every card shows its picture, its name in Jawi letters and the name's Jawi picture when it turns,
// and says the name. While a pair is compared (1 s) no tap does anything, nor does a tap on a card
// that is up or has vanished. A catalogue that cannot give the last level a picture per pair refuses
// the scene at load.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/libraries/words_library.h"
#include "minigames/frame/mini_game_frame.h"
#include "minigames/frame/picture_catalogue.h"
#include "platform/assets/component_registry.h"

namespace jejak {

class MiniGameMemoryMatching : public MiniGameFrame {
 public:
  static constexpr int kMatchEffect = 0;
  static constexpr int kAwardEffect = 1;
  static constexpr float kCompareSeconds = 1;
  static constexpr float kTurnHalfSeconds = 0.2f;
  static constexpr float kDealtScale = 0.6f;

  static platform::Ref<MiniGameMemoryMatching> instance;

  platform::Ref<platform::Node> parent;  ///< the cards' parent; the grid is laid out around it
  std::shared_ptr<platform::Template> flashCardPrefabs;
  /// The catalogue: entry i's picture, name, name picture and spoken name (picture_catalogue.h).
  std::vector<platform::LazyAsset<platform::Picture>> memoryMatchingPrefabs;
  std::vector<std::string> questionNames;
  std::vector<platform::LazyAsset<platform::Picture>> svgQuestionNames;
  std::vector<platform::LazyAsset<platform::AudioClip>> clipQuestionNames;
  std::vector<platform::Ref<platform::Node>> listOfMemoryMatchingGo;  ///< code-set: this level's cards
  float paddingX = 0, paddingY = 0;
  float xPosMultiplier = 1.2f, yPosMultiplier = 1.2f;
  int maxMatchLevel = 4;
  int totalLevelCompleted = 0;
  int totalMatch = 2;  ///< the first level's pairs; one more each level
  bool flagFirstCardSelected = false;
  int currentSelectedId = 0;
  bool flagIsChecking = false;
  int tempFirstChildIndex = 0, tempSecondChildIndex = 0;
  std::set<int> numberIndex;  ///< catalogue entries dealt in this level

  template <class F>
  void Fields(F& f) {
    FrameFields(f);
    f("parent", parent);
    f("flashCardPrefabs", flashCardPrefabs);
    f("memoryMatchingPrefabs", memoryMatchingPrefabs);
    f("questionNames", questionNames);
    f("svgQuestionNames", svgQuestionNames);
    f("clipQuestionNames", clipQuestionNames);
    f("xPosMultiplier", xPosMultiplier);
    f("yPosMultiplier", yPosMultiplier);
    f("maxMatchLevel", maxMatchLevel);
    f("totalMatch", totalMatch);
  }

  PictureCatalogue Catalogue() {
    return {memoryMatchingPrefabs, questionNames, svgQuestionNames, clipQuestionNames};
  }

  void OnLoaded() override { instance = this; }
  /// Fills the catalogue, says the instruction and deals the first level at once.
  void OnSceneStart() override;
  /// The catalogue must hold a picture per pair of the last level; at least one pair, one level.
  std::string CheckContent(const std::vector<std::unique_ptr<platform::Node>>& sceneRoots) const override;

  void GenerateMemoryMatching(int num);
  void RepositionMemory();
  void CheckAnswer(int id, int childIndex);
  void PlayFlipCardOpen(platform::Node& card);
  void PlayFlipCardClose(platform::Node& first, platform::Node& second);
  void DestroyAllChild();

  /// Pairs of the current level.
  int PairsThisLevel() const { return int(listOfMemoryMatchingGo.size()) / 2; }

 protected:
  void SetUpQuestion() override {}  // no question generator: levels are dealt
  int StarRule() const override { return 3; }
  int AwardParticle() const override { return kAwardEffect; }

 private:
  platform::Routine CheckCardIsMatching(int firstId, int secondId);
  platform::Routine IEPlayFlipCardOpen(platform::Ref<platform::Node> card);
  platform::Routine IEPlayFlipCardClose(platform::Ref<platform::Node> first,
                                        platform::Ref<platform::Node> second);
  platform::Node* Card(int index) const;
  void SetCounter();
};

/// One card; a tap turns it, unless it is up already or a pair is being compared.
class FlashCardMemoryMatching : public platform::Component {
 public:
  int id = 0;
  int childIndex = 0;
  bool flagSelected = false;

  template <class F>
  void Fields(F& f) {
    f("id", id);
    f("childIndex", childIndex);
  }

  void OnPointerDown(const platform::PointerEvent&) override;
};

void RegisterMemoryMatchingComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
