#pragma once
// The manager of the word tracing scene. Every frame it follows the pointer (the engine's
// Input: a robot finger or a test drives it by queuing pointer events), starts a stroke
// when a touch begins on the current stroke's start point, fills the active stroke
// (radial sweep, linear sweep or point), completes strokes and letters, counts an error
// each time the finger leaves the letter, and undoes strokes on release. It also lays the
// word out as a row under shapeParent: the letter being traced, then placeholders.
//
// Frame step, per frame: hand and glow follow the pointer; a press on a start point starts
// that stroke; a release undoes the active stroke and any open combination; while a
// stroke is active and filling is allowed, a pointer over no collider is an error,
// otherwise the stroke fills and may complete, carrying on into the next stroke when the
// finger rests on its start point.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/template.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/schedule/routine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tracing/dialogs/win_dialog.h"
#include "tracing/engine/joined_word.h"
#include "tracing/engine/stroke_tracer.h"
#include "tracing/pencils/pencil.h"
#include "tracing/shapes/path.h"
#include "tracing/shapes/shape.h"
#include "tracing/timer/timer.h"

namespace platform {
class Collider2D;
}

namespace jejak {

class WordPassInfo;

class GameManagerSukuKata : public platform::Component {
 public:
  /// The code table: a code's position picks the catalogue entry and the placeholder.
  static constexpr std::string_view kDefaultAlphabets =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  /// The row never shrinks below this scale while fitting the view.
  static constexpr float kMinimumRowScale = 0.1f;

  bool isRunning = true;
  bool isNewUnlockStructure = false;
  platform::Ref<Pencil> currentPencil;
  platform::Ref<platform::Text> shapeOrder;
  platform::Ref<platform::Text> writeText;
  platform::Ref<Path> path;  ///< run-time: the active stroke
  platform::Ref<platform::Node> shapeParent;
  platform::Ref<Shape> shape;                    ///< run-time: the letter being traced
  platform::Ref<platform::Image> pathFillImage;  ///< run-time
  platform::Vec3 clickPostion;
  platform::Vec2 direction;
  float angle = 0, angleOffset = 0, fillAmount = 0, clockWiseSign = 1;
  platform::Ref<platform::Node> hand;
  platform::Vec3 cursorDefaultSize{1, 1, 1}, cursorClickSize{1, 1, 1};
  float targetQuarter = 90;
  platform::Ref<platform::AudioSource> effectsAudioSource;
  platform::Ref<platform::Node> brightEffect;
  platform::Ref<Timer> timer;
  platform::Ref<WinDialog> winDialog;
  std::shared_ptr<platform::AudioClip> completedSFX, lockedSFX;
  std::shared_ptr<platform::AudioClip> correctSFX;
  std::vector<std::shared_ptr<platform::AudioClip>> correctSFXTest;
  std::shared_ptr<platform::AudioClip> wrongSFX;
  std::string shapeLabel = "Shape";
  platform::Ref<platform::Collider2D> hit2d;  ///< run-time: last point query
  float offsetLetterX = 0, letterSpacingX = 0;
  int countLetter = 0, countLetterComplete = 0;
  std::vector<platform::LazyAsset<platform::Template>> dummyLetterGO;  // loaded as a word needs them
  int countDummyLetter = 1;
  std::string alphabets{kDefaultAlphabets};
  int currentLevelId = 0;
  std::string word;
  std::vector<std::string> words;
  int wordsIndex = 0;
  int totalError = 0;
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
  platform::Ref<platform::Node> goPanelColor;
  bool flagColorPanel = false;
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

  // A child who cannot read yet. Each is off unless the scene turns it on.
  /// A miss (a press on the letter off its start, a tap off the letter, a stroke traced the wrong way)
  /// makes the start pulse and the hand show the stroke; the second miss in a row also plays
  /// clipTryAgain.
  bool answerMissesWithoutWords = false;
  std::shared_ptr<platform::AudioClip> clipTryAgain;
  /// A new letter is introduced with its spoken instruction ("surih huruf ...") instead of its name.
  bool speakInstruction = false;
  /// Before a letter's first stroke the hand shows the whole letter once, stroke by stroke; again on
  /// DemonstrateWholeLetter (the speaker button) and after hesitationSeconds without a touch.
  bool demonstrateWholeLetter = false;
  float hesitationSeconds = 5;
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
    f("joinedWord", joinedWord);
  }

  void OnSceneStart() override;
  void OnFrame() override;

  // Pointer, hand and glow.
  /// The pointer in world coordinates through `camera` (main camera when null), z = 0.
  static platform::Vec3 GetCurrentPlatformClickPosition(platform::World& world,
                                                        const platform::Camera* camera);
  void DrawHand(platform::Vec3 position);
  void DrawBrightEffect(platform::Vec3 position);
  void EnableHand();
  void DisableHand();
  void SetHandDefaultSize();
  void SetHandClickSize();

  // Strokes.
  void OnStartHitCollider(platform::Collider2D& hit);
  void RadialFill();
  void LinearFill();
  void PointFill();
  void CheckPathComplete();
  /// Every live Path of the scene is completed (true when there is none).
  bool CheckShapeComplete() const;
  void OnShapeComplete();
  void ResetPath();
  /// The letter reset without dialogs, timer or spelling; `id` is not used.
  void ResetPath(int id);
  void ResetCombinationPath();
  void ResetShape();
  void ReleasePath();
  void ResetTargetQuarter() { targetQuarter = 90; }
  void EnableGameManager() { isRunning = true; }
  void DisableGameManager() { isRunning = false; }
  void NextShape() { CreateShape(); }
  void PreviousShape() {}
  platform::Routine SpellDelay(float delay);
  /// The hand shows every stroke of the current letter in order, once; a stroke start stops it.
  void DemonstrateWholeLetter();
  bool IsDemonstrating() const { return demonstrating_; }
  /// Misses in a row since the last stroke completed.
  int MissesInARow() const { return missesInARow_; }

  // Word layout.
  void CreateShape();
  void CreateDummyShape(int pos);
  void NextShapeLetter();

  // Pencils.
  void SetShapeOrderColor();
  void ShowHideColorPanel();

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

 private:
  platform::Collider2D* QueryPoint(platform::Vec3 point);
  /// The stroke fill over this manager's run-time fields (clickPostion, fillAmount, ...).
  StrokeTracer Tracer();
  platform::Vec3 PointerWorld() const;
  void ResetCurrentLetter();
  /// A level button wrote the level's key in this run: only then is the level's progress recorded.
  bool LevelHandedOver() const;
  void RecordFinishedWord();
  void ShowWordPicture(const WordPassInfo& carrier);
  platform::RoutineId completion_ = 0, award_ = 0;
  /// False, moving nothing, when the row lacks its last child.
  bool CentreRow();
  void FitRow();
  /// The row's x as laid out (left to right) <-> the local x written on the node.
  /// Places the word's next letter in the row; false with the reason when it cannot.
  bool PlaceLetter(std::string& error);
  float RowToLocalX(float rowX) const { return mirrorRowForRightToLeft ? -rowX : rowX; }
  float LocalToRowX(float localX) const { return RowToLocalX(localX); }

  void Miss();
  platform::Routine DemonstrateLetter(int generation);
  void StopDemonstration();
  void ShowJoinedWord();

  int missesInARow_ = 0;
  bool wrongWayNoted_ = false;
  platform::Vec3 lastPointer_;
  float travelSincePress_ = 0;
  static constexpr float kWrongWayTravel = 1.2f;  ///< world units at the letter's scale 1
  int demoGeneration_ = 0;
  bool demonstrating_ = false;
  float idleSeconds_ = 0;
  std::vector<JoinedWord::Letter> wordLetters_;

  // The strokes of the word's letters as they were placed: the row's order, which is the order a
  // search of the scene meets them (placeholders carry none). The word's strokes are the scene's,
  // so the rules about "every stroke in the scene" look here, and only at the part that can still
  // change, instead of searching a scene that grows with the word.
  std::vector<platform::Ref<Path>> wordStrokes_;
  /// Strokes before this one carry no flagCombine and never will: PlaceLetter alone sets it.
  mutable size_t firstFlagged_ = 0;
  /// Strokes before this one are completed (or gone) and out of every reset's reach.
  mutable size_t completedUpTo_ = 0;
  size_t letterStrokesAt_ = 0;  // where the current letter's strokes begin
  void SkipUnflagged() const;
  /// A stroke that is live in the scene (the ones a search of the scene would meet).
  static bool InScene(const Path* stroke);
};

}  // namespace jejak
