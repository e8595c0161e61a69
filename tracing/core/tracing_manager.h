#pragma once
// The manager of a tracing scene as the scene's other parts see it (the progress bar, the button hub,
// the robots): the word scene's GameManagerSukuKata and the single-letter scene's GameManager. It
// holds the letter's LetterTracer, feeds it the pointer every frame and names the tracer's fields as
// the scene files and the rest of the game know them (`path`, `shape`, `fillAmount`, ...); what the two
// scenes share around the tracing (pencils, hand size, dialogs' fields) lives here too.
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tracing/core/letter_tracer.h"
#include "tracing/dialogs/win_dialog.h"
#include "tracing/pencils/pencil.h"
#include "tracing/shapes/path.h"
#include "tracing/shapes/shape.h"
#include "tracing/timer/timer.h"

namespace jejak {

class TracingManager : public platform::Component, protected LetterTracer::Listener {
 public:
  /// The scene's tracing manager, of either scene; null when it has none.
  static TracingManager* Find(platform::World& world);

  LetterTracer tracer{*this, *this};

  // The tracer's fields, under their names in the scene files.
  bool& isRunning = tracer.isRunning;
  platform::Ref<Pencil>& currentPencil = tracer.currentPencil;
  platform::Ref<Path>& path = tracer.path;     ///< run-time: the active stroke
  platform::Ref<Shape>& shape = tracer.shape;  ///< run-time: the letter being traced
  platform::Ref<platform::Image>& pathFillImage = tracer.pathFillImage;  ///< run-time
  platform::Vec3& clickPostion = tracer.clickPostion;
  platform::Vec2& direction = tracer.direction;
  float& angle = tracer.angle;
  float& angleOffset = tracer.angleOffset;
  float& fillAmount = tracer.fillAmount;
  float& clockWiseSign = tracer.clockWiseSign;
  float& targetQuarter = tracer.targetQuarter;
  platform::Ref<platform::Node>& hand = tracer.hand;
  platform::Ref<platform::AudioSource>& effectsAudioSource = tracer.effectsAudioSource;
  platform::Ref<platform::Node>& brightEffect = tracer.brightEffect;
  std::shared_ptr<platform::AudioClip>& wrongSFX = tracer.wrongSFX;  ///< the finger left the letter
  platform::Ref<platform::Collider2D>& hit2d = tracer.hit2d;         ///< run-time: last point query
  int& totalError = tracer.totalError;
  // A child who cannot read yet. Each is off unless the scene turns it on (LetterTracer tells them).
  bool& answerMissesWithoutWords = tracer.answerMissesWithoutWords;
  std::shared_ptr<platform::AudioClip>& clipTryAgain = tracer.clipTryAgain;
  bool& speakInstruction = tracer.speakInstruction;
  bool& demonstrateWholeLetter = tracer.demonstrateWholeLetter;
  float& hesitationSeconds = tracer.hesitationSeconds;
  // How the letter forgives a child's finger (LetterTracer tells them).
  float& maxBand = tracer.maxBand;
  float& liftForgiveSeconds = tracer.liftForgiveSeconds;
  float& stallSeconds = tracer.stallSeconds;

  // Around the tracing, alike in both scenes.
  platform::Ref<platform::Text> shapeOrder;
  platform::Ref<platform::Text> writeText;
  platform::Ref<platform::Node> shapeParent;
  platform::Vec3 cursorDefaultSize{1, 1, 1}, cursorClickSize{1, 1, 1};
  platform::Ref<Timer> timer;
  platform::Ref<WinDialog> winDialog;
  std::shared_ptr<platform::AudioClip> completedSFX;  ///< a letter (or word) is finished
  std::shared_ptr<platform::AudioClip> lockedSFX;     ///< out of reach
  std::shared_ptr<platform::AudioClip> correctSFX;    ///< a stroke is finished
  std::string shapeLabel = "Shape";
  platform::Ref<platform::Node> goPanelColor;  ///< the pencils' panel
  bool flagColorPanel = false;

  void OnFrame() override;

  // Pointer, hand and glow.
  void DrawHand(platform::Vec3 position) { tracer.DrawHand(position); }
  void DrawBrightEffect(platform::Vec3 position) { tracer.DrawBrightEffect(position); }
  void EnableHand() { tracer.EnableHand(); }
  void DisableHand() { tracer.DisableHand(); }
  void SetHandDefaultSize();
  void SetHandClickSize();
  /// Left-handed mode: the hand that follows the finger and the stroke hints' hands mirrored.
  void UseLeftHand();

  // Strokes.
  void OnStartHitCollider(platform::Collider2D& hit) { tracer.OnStartHitCollider(hit); }
  void RadialFill() { tracer.RadialFill(); }
  void LinearFill() { tracer.LinearFill(); }
  void PointFill() { tracer.PointFill(); }
  void CheckPathComplete() { tracer.CheckPathComplete(); }
  /// Every live stroke of the scene's letters is completed (true when there is none).
  bool CheckShapeComplete() const { return tracer.CheckShapeComplete(); }
  void ResetPath() { tracer.ResetPath(); }
  void ReleasePath() { tracer.ReleasePath(); }
  void ResetTargetQuarter() { targetQuarter = 90; }
  void EnableGameManager() { isRunning = true; }
  void DisableGameManager() { isRunning = false; }

  // Pencils.
  void SetShapeOrderColor();
  void ShowHideColorPanel();

  // Helps.
  /// The hand shows every stroke of the current letter in order, once; a stroke start stops it.
  void DemonstrateWholeLetter() { tracer.DemonstrateWholeLetter(); }
  bool IsDemonstrating() const { return tracer.IsDemonstrating(); }
  /// Misses in a row since the last stroke completed.
  int MissesInARow() const { return tracer.MissesInARow(); }

  /// The current letter fresh, as the reset button leaves it: dialogs closed, strokes undone, the
  /// timer restarted and the letter said again.
  void ResetShape();
  /// The next letter (the word's next, the album's next card); the previous one where there is one.
  virtual void NextShape() = 0;
  virtual void PreviousShape() = 0;
  /// Letters of the scene still to trace, the current one included.
  virtual int LettersLeft() const { return shape && !shape->completed ? 1 : 0; }

 protected:
  /// The start of the scene, alike in both: the hand's sizes, the effects source, the pencil's ink.
  void StartTracing(bool effectsAtSettingsVolume);
  /// Before a new letter: the timer restarted, the reset and result dialogs closed, Next unlit.
  void ClearForNewLetter();
  /// After it: the instruction text and the reset dialog's question name it; tracing is on.
  void NameNewLetter();
};

}  // namespace jejak
