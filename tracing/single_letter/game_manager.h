#pragma once
// The manager of the single-letter scene ("Game Suku Kata"): the word manager's frame step,
// stroke start and fills for one letter at a time, without combined strokes and without
// counting errors. It traces the card chosen in the album and keeps the album's records:
// a finished letter stores its stars (the time band the progress bar shows), the colour of
// each stroke and the next letter's unlock, then the next letter follows; after the last
// one the scene "Album" opens.
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/schedule/routine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tracing/dialogs/win_dialog.h"
#include "tracing/engine/stroke_tracer.h"
#include "tracing/pencils/pencil.h"
#include "tracing/shapes/path.h"
#include "tracing/shapes/shape.h"
#include "tracing/timer/timer.h"

namespace platform {
class Collider2D;
}

namespace jejak {

class GameManager : public platform::Component {
 public:
  /// The scene that follows the album's last letter.
  static constexpr const char* kLastLetterSceneName = "Album";

  bool isRunning = true;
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
  std::shared_ptr<platform::AudioClip> completedSFX;  ///< a letter is finished
  std::shared_ptr<platform::AudioClip> correctSFX;    ///< a stroke is finished
  std::shared_ptr<platform::AudioClip> wrongSFX;      ///< the finger left the letter
  std::shared_ptr<platform::AudioClip> lockedSFX;     ///< the next or previous letter is out of reach
  std::string shapeLabel = "Shape";
  platform::Ref<platform::Collider2D> hit2d;  ///< run-time: last point query
  /// The pencils' panel, opened and closed by the colour button as in the word scene.
  platform::Ref<platform::Node> goPanelColor;
  bool flagColorPanel = false;
  /// Seconds the result dialog stays up before the next letter; 0 moves on at once.
  float nextShapeDelay = 0;

  template <class F>
  void Fields(F& f) {
    f("isRunning", isRunning);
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
    f("correctSFX", correctSFX);
    f("wrongSFX", wrongSFX);
    f("lockedSFX", lockedSFX);
    f("shapeLabel", shapeLabel);
    f("goPanelColor", goPanelColor);
    f("nextShapeDelay", nextShapeDelay);
  }

  void OnSceneStart() override;
  void OnFrame() override;

  /// The selected card's letter, fresh, with its timer restarted.
  void CreateShape();
  void NextShape();
  void PreviousShape();
  void OnShapeComplete();
  void ResetShape();

  static platform::Vec3 GetCurrentPlatformClickPosition(platform::World& world);
  void DrawHand(platform::Vec3 position);
  void DrawBrightEffect(platform::Vec3 position);
  void EnableHand();
  void DisableHand();
  void SetHandDefaultSize();
  void SetHandClickSize();
  void OnStartHitCollider(platform::Collider2D& hit);
  void RadialFill();
  void LinearFill();
  void PointFill();
  void CheckPathComplete();
  bool CheckShapeComplete() const;
  void ResetPath();
  void ResetTargetQuarter() { targetQuarter = 90; }
  void ReleasePath();
  void SetShapeOrderColor();
  void ShowHideColorPanel();
  void EnableGameManager() { isRunning = true; }
  void DisableGameManager() { isRunning = false; }

  /// The album id of the letter being traced; -1 without a selected card.
  static int SelectedId();
  /// Cards of the album (the catalogue's size when the album has not been built this run).
  int CardCount() const;

 private:
  platform::Collider2D* QueryPoint(platform::Vec3 point);
  /// The stroke fill over this manager's run-time fields (clickPostion, fillAmount, ...).
  StrokeTracer Tracer();
  platform::Vec3 PointerWorld() const;
  void PlayEffect(const std::shared_ptr<platform::AudioClip>& clip);
  void RecordFinishedShape(int id);
  platform::Routine NextShapeAfter(float seconds, int finishedId);
};

}  // namespace jejak
