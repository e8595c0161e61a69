#pragma once
// Collecting letters: a word stands as a row of grey slots, its letters lie about the sea as coloured
// cards at shuffled places, and the child steers the fish (the node tagged "Player", tap to move) into
// them in writing order. A right letter flies into its slot with its name spoken; a whole word shows
// its Jawi picture and praise, and two seconds later the next word comes. Ten words, always 3 stars.
//
// A letter that comes twice in a word is right for either of its slots. A letter with no entry in the
// letter library leaves its slot and card blank. A wrong contact changes nothing of the game; the card
// shakes ("wrong"), so a child who cannot read sees that it was not that one. A wrong card that comes
// alive right under the resting fish is not counted: the child did not swim into it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/handoff/word_pass_info.h"
#include "content/libraries/words_library.h"
#include "minigames/frame/mini_game_frame.h"
#include "platform/assets/component_registry.h"

namespace jejak {

class MiniGameKumpulHuruf : public MiniGameFrame {
 public:
  static constexpr float kSlotSpacing = 1.6f;
  static constexpr int kLetterEffect = 0;
  static constexpr int kAwardEffect = 2;

  static platform::Ref<MiniGameKumpulHuruf> instance;

  platform::Ref<WordsLibrary> wordsLibrary;  ///< code-set when the scene starts, from "Word Library"
  int currentQuestionIndex = 0;
  std::vector<std::string> questionLetters;
  std::vector<std::shared_ptr<platform::Picture>> questionLettersSvg;
  std::vector<std::shared_ptr<platform::AudioClip>> clipAnswerLetters;
  std::string currentQuestionLetter;
  std::vector<platform::Ref<platform::Node>> listOfQuestionGo;
  std::vector<Color32> questionFlashColor;
  platform::Ref<platform::Node> flashCardAnswerWord;
  std::shared_ptr<platform::AudioClip> clipCollect;

  template <class F>
  void Fields(F& f) {
    FrameFields(f);
    f("questionFlashColor", questionFlashColor);
    f("flashCardAnswerWord", flashCardAnswerWord);
    f("clipCollect", clipCollect);
  }

  void OnLoaded() override { instance = this; }
  void OnSceneStart() override;
  /// The scene's spawn points must hold the longest word of its word library.
  std::string CheckContent(const std::vector<std::unique_ptr<platform::Node>>& sceneRoots) const override;

  void SpawnQuestion();
  void RepositionQuestion();
  void SpawnAnswer();
  platform::Routine IESpawnAnswer();
  void CheckAnswer(const std::string& letter, int childIndex);

  /// The word of the current question; null before the first.
  const Words* CurrentWord() const;

 protected:
  void SetUpQuestion() override;
  void BeforeNextQuestion() override { totalCorrectAnswer = 0; }
  int StarRule() const override { return 3; }
  int AwardParticle() const override { return kAwardEffect; }

 private:
  uint64_t cardsLiveFrame_ = ~uint64_t(0);  ///< the frame the current word's cards went live
};

/// One letter card; on contact with the fish it asks the controller whether it was the one.
class FlashCardKumpulHuruf : public platform::Component {
 public:
  std::string letter;
  int childIndex = 0;

  template <class F>
  void Fields(F& f) {
    f("letter", letter);
    f("childIndex", childIndex);
  }

  void OnTriggerEnter(platform::Collider2D& other) override;
};

void RegisterKumpulHurufComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
