#pragma once
// Reading Jawi letters ("Membaca Huruf Jawi"), a level of a reading map: the level's letter and word,
// handed over by the map's level button (WordPassInfo), laid out as one fixed sequence of cards, the
// letter four times, the word, the letter, the word and the picture card (the word's picture with its
// Jawi and Rumi). Only the next card can be tapped: waiting cards are grey, the next one orange (and
// pulsing), read ones green; each tap says the card. The last card ends the level at once: it is
// recorded as completed, the next level opens, and 3 stars are paid and stored for it, on the scheme
// of the map that opened it (per-level "Membaca Level ..." keys, or the map's level-unlock store).
//
// The word card shows the word joined, the level's letter in its own colour in the form its place in
// the word gives it (the level names the word's letters, the letter's place and its form).
//
// A hand-off without the letter or the word (a damaged map, an old store) never shows empty cards: the
// map comes back, with a log line naming the level. A scene with fewer spawn points than cards is
// refused at load.
#include <memory>
#include <string>
#include <vector>

#include "minigames/frame/mini_game_frame.h"
#include "platform/assets/component_registry.h"
#include "platform/render/picture.h"

namespace jejak {

class MembacaHurufJawi : public MiniGameFrame {
 public:
  static platform::Ref<MembacaHurufJawi> instance;

  static constexpr platform::Color kWaitingColor = platform::Color::FromBytes(149, 164, 166, 255);
  static constexpr platform::Color kNextColor = platform::Color::FromBytes(230, 126, 34, 255);
  static constexpr platform::Color kReadColor = platform::Color::FromBytes(46, 204, 113, 255);

  enum class Card { Letter, Word, Picture };
  /// What card `index` of the sequence is: 0-3 and 5 the letter, 4 and 6 the word, 7 on the picture.
  static Card CardAt(size_t index);

  /// Set: the map's level-unlock store (files); clear: the "Membaca Level " + id keys.
  bool isNewUnlockStructure = false;
  std::shared_ptr<platform::Template> hurufPrefabs;
  std::shared_ptr<platform::Template> wordPrefabs;
  std::shared_ptr<platform::Template> flashCardPrefabs;
  int questionIndex = 0;  ///< the level id (keys) or index (store)
  // From the hand-off.
  std::shared_ptr<platform::Template> hurufPrefab;  ///< the word's picture
  std::shared_ptr<platform::AudioClip> clipWord;
  std::string word;
  std::shared_ptr<platform::Picture> svgWord;
  std::shared_ptr<platform::AudioClip> clipLetter;
  std::shared_ptr<platform::Picture> svgLetter;
  std::vector<std::string> wordLetters;  ///< the word's letters, each as written alone
  int letterIndex = -1;                  ///< the level's letter among them; -1: not marked
  std::string letterForm;                ///< isolated, initial, medial or final
  /// Where the marked letter's colour comes from (its TextMesh draws nothing itself).
  platform::Color markColor = platform::Color::FromBytes(228, 87, 46, 255);
  platform::Ref<platform::Node> parentGameplay;
  std::vector<platform::Ref<platform::Node>> goComplimentAnimation;
  std::vector<bool> flagComplimentIsPlaying;
  std::shared_ptr<platform::AudioClip> clipAllCompliment;

  MembacaHurufJawi() { totalQuestion = 8; }

  template <class F>
  void Fields(F& f) {
    FrameFields(f);
    f("isNewUnlockStructure", isNewUnlockStructure);
    f("hurufPrefabs", hurufPrefabs);
    f("wordPrefabs", wordPrefabs);
    f("flashCardPrefabs", flashCardPrefabs);
    f("listOfAnswerGo", listOfAnswerGo);
    f("parentGameplay", parentGameplay);
    f("markColor", markColor);
    f("goComplimentAnimation", goComplimentAnimation);
    f("clipAllCompliment", clipAllCompliment);
  }

  void OnLoaded() override { instance = this; }
  void OnDestroyed() override;
  std::string CheckContent(const std::vector<std::unique_ptr<platform::Node>>& sceneRoots) const override;
  /// The level id, the hand-off, then as every game (the instruction, the cards after 1 s).
  void OnSceneStart() override;

  /// Takes the level's content from the hand-off; false when it lacks the letter or the word.
  bool InitWordPass();
  void SpawnAnswer();
  platform::Routine IESpawnAnswer();
  /// A tap on card `childIndex` (only the next card's collider is live).
  void CheckAnswer(int childIndex, const std::shared_ptr<platform::AudioClip>& clip);
  /// A tap that found no live card: the next card pulses again.
  void PulseNextCard();
  void DestroyAllChild();
  void ShowRandomCompliment();
  void CloseCompliment(int id);
  void ShowAllCompliment();

  /// The word's text through the marked letter and before it, each shaped as in the whole word.
  std::string WordThroughLetter() const;
  std::string WordBeforeLetter() const;

 protected:
  void SetUpQuestion() override { SpawnAnswer(); }
  int StarRule() const override { return 3; }
  void BeforePayment(int stars) override;
  void AfterPayment(int stars) override;
  platform::Routine AnimateStarCollected(int stars) override;

 private:
  void Paint(platform::Node& card, platform::Color color);
  void BackToMap(const std::string& missing);
  int nextCard_ = 0;
};

/// One card: a tap asks the controller to read it, with the card's sound.
class ClickableMembacaHuruf : public platform::Component {
 public:
  std::shared_ptr<platform::AudioClip> clipAudio;
  int childIndex = 0;

  template <class F>
  void Fields(F& f) {
    f("clipAudio", clipAudio);
    f("childIndex", childIndex);
  }

  void OnPointerDown(const platform::PointerEvent&) override;
};

/// Behind the cards: a tap on a waiting card (its collider is off) or beside the cards lands here,
/// and the card to read pulses again.
class MembacaMissedTap : public platform::Component {
 public:
  template <class F>
  void Fields(F&) {}

  void OnPointerDown(const platform::PointerEvent&) override;
};

void RegisterMembacaComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
