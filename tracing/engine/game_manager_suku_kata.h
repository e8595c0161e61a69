#pragma once
// The manager of the word tracing scene: the word's letters are traced one after another in a row
// under shapeParent (the letter being traced, then placeholders), by the tracing core it holds
// (TracingManager, LetterTracer: strokes, fill, errors, helps). Here: the row and its layout, the
// word's strokes joined across letters, the rating and the completion sequence with its star award,
// the praise pop-ups and the step to the next word.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/template.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/camera.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/schedule/routine.h"
#include "platform/ui/image.h"
#include "tracing/core/tracing_manager.h"
#include "tracing/engine/joined_word.h"

namespace platform {
class Collider2D;
}

namespace jejak {

class WordPassInfo;

class GameManagerSukuKata : public TracingManager {
 public:
  /// The code table: a code's position picks the catalogue entry and the placeholder.
  static constexpr std::string_view kDefaultAlphabets =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  /// The row never shrinks below this scale while fitting the view.
  static constexpr float kMinimumRowScale = 0.1f;
  /// The least a stroke's order number is drawn across, pixels of a screen 1080 high.
  static constexpr float kBadgePixels = 64;

  bool isNewUnlockStructure = false;
  std::vector<std::shared_ptr<platform::AudioClip>> correctSFXTest;
  float offsetLetterX = 0, letterSpacingX = 0;
  /// Extra room in the row between the words of a phrase (world units).
  float wordGapX = 2.5f;
  /// The written signs in the row (the ٢ after a reduplicated base, a kept hyphen in its gap): room
  /// made for a ٢ after its letter, their height in the row, size (em, world units) and colour.
  float signRoomX = 1.4f;
  float signY = -0.3f;
  float signFontSize = 2.0f;
  platform::Color signColor{0.17f, 0.23f, 0.33f, 0.8f};
  int countLetter = 0, countLetterComplete = 0;
  std::vector<platform::LazyAsset<platform::Template>> dummyLetterGO;  // loaded as a word needs them
  int countDummyLetter = 1;
  std::string alphabets{kDefaultAlphabets};
  int currentLevelId = 0;
  std::string word;
  std::vector<std::string> words;
  int wordsIndex = 0;
  platform::Ref<platform::Node> panelGameOver;
  std::vector<platform::Ref<platform::Node>> star;
  std::shared_ptr<platform::Template> starPrefab;
  std::vector<platform::Ref<platform::Node>> goComplimentAnimation;
  std::vector<bool> flagComplimentIsPlaying;
  std::shared_ptr<platform::AudioClip> clipAllCompliment;
  platform::Ref<platform::Node> wordImageParent;
  platform::Ref<platform::Node> gopanelTransition;
  std::vector<platform::Ref<platform::Node>> goPropsEnvironment;
  platform::Ref<platform::Node> goAudioButton, goAudioButtonHurufandWord, goCloseViewButton;
  bool isFullyVisible = false;
  platform::Ref<platform::Camera> camera;
  platform::Ref<platform::Image> img;
  platform::Ref<platform::Node> goShapeCheckVisible;
  int additionalStarReceive = 0;
  std::shared_ptr<platform::AudioClip> clipWord, clipSecondWord;
  /// Jawi reads right to left: mirror the row about shapeParent's origin so the first
  /// letter stands at the right. Off keeps the left-to-right row.
  bool mirrorRowForRightToLeft = false;
  /// Where the flying stars' copies go (the canvas of the star counter); null: scene roots.
  platform::Ref<platform::Node> goFlyingStarParent;

  // Run-time, for the celebration's watchers (the robot, tests).
  int starsEarned = 0;               ///< the last rating, 0 before the first
  int completionCount = 0;           ///< completion sequences started in this scene
  bool flagCelebrationDone = false;  ///< the last sequence reached its end (compliments, Next lit)

  /// The word as it is written, above the row (optional).
  platform::Ref<JoinedWord> joinedWord;

  template <class F>
  void Fields(F& f) {
    f("isRunning", isRunning);
    f("isNewUnlockStructure", isNewUnlockStructure);
    f("currentPencil", currentPencil);
    f("shapeOrder", shapeOrder);
    f("writeText", writeText);
    f("shapeParent", shapeParent);
    f("hand", hand);
    f("effectsAudioSource", effectsAudioSource);
    f("brightEffect", brightEffect);
    f("timer", timer);
    f("winDialog", winDialog);
    f("completedSFX", completedSFX);
    f("lockedSFX", lockedSFX);
    f("correctSFX", correctSFX);
    f("correctSFXTest", correctSFXTest);
    f("wrongSFX", wrongSFX);
    f("shapeLabel", shapeLabel);
    f("offsetLetterX", offsetLetterX);
    f("letterSpacingX", letterSpacingX);
    f("wordGapX", wordGapX);
    f("signRoomX", signRoomX);
    f("signY", signY);
    f("signFontSize", signFontSize);
    f("signColor", signColor);
    f("dummyLetterGO", dummyLetterGO);
    f("alphabets", alphabets);
    f("words", words);
    f("panelGameOver", panelGameOver);
    f("star", star);
    f("starPrefab", starPrefab);
    f("goComplimentAnimation", goComplimentAnimation);
    f("clipAllCompliment", clipAllCompliment);
    f("wordImageParent", wordImageParent);
    f("gopanelTransition", gopanelTransition);
    f("goPropsEnvironment", goPropsEnvironment);
    f("goAudioButton", goAudioButton);
    f("goAudioButtonHurufandWord", goAudioButtonHurufandWord);
    f("goCloseViewButton", goCloseViewButton);
    f("camera", camera);
    f("img", img);
    f("goShapeCheckVisible", goShapeCheckVisible);
    f("goPanelColor", goPanelColor);
    f("clipWord", clipWord);
    f("clipSecondWord", clipSecondWord);
    f("mirrorRowForRightToLeft", mirrorRowForRightToLeft);
    f("goFlyingStarParent", goFlyingStarParent);
    f("answerMissesWithoutWords", answerMissesWithoutWords);
    f("clipTryAgain", clipTryAgain);
    f("speakInstruction", speakInstruction);
    f("demonstrateWholeLetter", demonstrateWholeLetter);
    f("hesitationSeconds", hesitationSeconds);
    f("maxBand", maxBand);
    f("liftForgiveSeconds", liftForgiveSeconds);
    f("stallSeconds", stallSeconds);
    f("joinedWord", joinedWord);
  }

  GameManagerSukuKata() { tracer.rules.combinedStrokes = true; }
  void OnSceneStart() override;

  /// The pointer in world coordinates through `camera` (main camera when null), z = 0.
  static platform::Vec3 GetCurrentPlatformClickPosition(platform::World& world,
                                                        const platform::Camera* camera) {
    return LetterTracer::PointerInWorld(world, camera);
  }

  // Strokes.
  using TracingManager::ResetPath;
  /// The letter reset without dialogs, timer or spelling; `id` is not used.
  void ResetPath(int id);
  void ResetCombinationPath() { tracer.ResetCombinationPath(); }
  void OnShapeComplete();
  void NextShape() override { CreateShape(); }
  void PreviousShape() override {}
  platform::Routine SpellDelay(float delay) { return tracer.IntroduceAfter(delay); }
  int LettersLeft() const override { return int(word.size()) - countLetterComplete; }

  // Word layout.
  void CreateShape();
  void CreateDummyShape(int pos);
  void NextShapeLetter();

  // Completion and celebration.
  /// The celebration of a word already kept: the word's sound and picture, particles, star award.
  platform::Routine CompleteAndWin();
  /// The moment the last stroke ends: rates the word (its errors and time are fixed now) and
  /// keeps the level's completion, its best stars and the wallet's payment in this same frame,
  /// before any celebration, so a game stopped at any later moment has all three.
  void CalculateStarCollected();
  /// The result panel, its stars one by one, the stars flying to the wallet, then praise.
  platform::Routine AnimateStarCollected(int totalStar);
  void ShowRandomCompliment();
  platform::Routine IEShowRandomCompliment();
  void ShowAllCompliment();
  void CloseCompliment(int id);
  void PlayAudioWord();
  void PlayAudioHurufandWord();
  platform::Routine IEPlayAudioHurufandWord();
  /// Stores the next word index and loads this scene again.
  void NextWords();

 protected:
  bool OnLetterComplete() override;
  void OnStrokeComplete(bool audioPath, bool letterComplete) override;

 private:
  /// A level button wrote the level's key in this run: only then is the level's progress recorded.
  bool LevelHandedOver() const;
  void RecordFinishedWord();
  /// For the parents' report: the letter just finished with its slips, the word with its stars.
  void RecordLetterForReport();
  void RecordWordForReport(int stars);
  int reportErrorsFrom_ = 0;                // totalError when the letter began
  std::vector<std::string> reportLetters_;  // the word's letters finished so far
  void ShowWordPicture(const WordPassInfo& carrier);
  platform::RoutineId completion_ = 0, award_ = 0;
  /// False, moving nothing, when the row lacks its last child.
  bool CentreRow();
  void FitRow();
  /// The order numbers of `letter` drawn at least kBadgePixels across (at 1080 lines) however far the
  /// row has shrunk it: each grows about its own place.
  void EnlargeBadges(Shape& letter);
  /// Places the word's next letter in the row; false with the reason when it cannot.
  [[nodiscard]] bool PlaceLetter(std::string& error);
  /// The row's x as laid out (left to right) <-> the local x written on the node.
  float RowToLocalX(float rowX) const { return mirrorRowForRightToLeft ? -rowX : rowX; }
  float LocalToRowX(float localX) const { return RowToLocalX(localX); }
  void ShowJoinedWord();
  /// The joined word's right end (world x) moved left of the scenery on the right of the view (a sun, a
  /// cloud) that stands at its height `y`, so the word sits on plain sky.
  float ClearOfScenery(float right, float y, float height);
  static constexpr float kPlainSkyWidth = 6;  // world units: scenery as wide as this is the backdrop
  static constexpr float kSceneryGap = 0.25f;

  /// The codes handed over: `word` is their letters; their signs (content::SignText: the gap between a
  /// phrase's words, ٢, a hyphen) go to the captions, and the gap and the hyphen part the row.
  void ReadWord(const std::string& codes);
  /// The room before letter i: wordGapX where a new word of a phrase (or a hyphen's half) starts, and
  /// signRoomX after a letter followed by ٢.
  float GapBefore(size_t i) const {
    return (i < gapBefore_.size() && gapBefore_[i] ? wordGapX : 0.0f) + (i > 0 ? SignRoomAfter(i - 1) : 0.0f);
  }
  float SignRoomAfter(size_t i) const {
    return i < repeatAfter_.size() && repeatAfter_[i] ? signRoomX : 0.0f;
  }
  /// The ٢ and hyphens of the codes drawn in the row, once it is laid out: written there, never traced.
  void WriteSignsInRow();

  std::vector<JoinedWord::Letter> wordLetters_;
  std::string wordCodes_;               // as handed over, with their signs
  std::vector<bool> gapBefore_;         // by letter of `word`
  std::vector<std::string> signAfter_;  // by letter of `word`: the signs written after it
  std::vector<bool> repeatAfter_;       // by letter of `word`: a ٢ follows it
};

}  // namespace jejak
