#pragma once
// The manager of the single-letter scene ("Game Suku Kata"): one letter at a time, the card chosen
// in the album, traced by the tracing core it holds (TracingManager, LetterTracer) with the helps of
// the word scene, without strokes combined across letters. It keeps the album's records: a finished
// letter stores its stars (the time band the progress bar shows), the colour of each stroke and the
// next letter's unlock, then the next letter follows; after the last one the scene "Album" opens.
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/schedule/routine.h"
#include "tracing/core/tracing_manager.h"

namespace jejak {

class GameManager : public TracingManager {
 public:
  /// The scene that follows the album's last letter.
  static constexpr const char* kLastLetterSceneName = "Album";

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
    f("answerMissesWithoutWords", answerMissesWithoutWords);
    f("clipTryAgain", clipTryAgain);
    f("speakInstruction", speakInstruction);
    f("demonstrateWholeLetter", demonstrateWholeLetter);
    f("hesitationSeconds", hesitationSeconds);
    f("maxBand", maxBand);
    f("liftForgiveSeconds", liftForgiveSeconds);
    f("stallSeconds", stallSeconds);
  }

  GameManager() { tracer.rules.carryOnWhileHeld = true; }
  void OnSceneStart() override;

  /// The selected card's letter, fresh, with its timer restarted.
  void CreateShape();
  void NextShape() override;
  void PreviousShape() override;
  void OnShapeComplete();

  static platform::Vec3 GetCurrentPlatformClickPosition(platform::World& world) {
    return LetterTracer::PointerInWorld(world, nullptr);
  }

  /// The album id of the letter being traced; -1 without a selected card.
  static int SelectedId();
  /// Cards of the album (the catalogue's size when the album has not been built this run).
  int CardCount() const;

 protected:
  bool OnLetterComplete() override;
  void OnStrokeComplete(bool audioPath, bool letterComplete) override;

 private:
  void PlayEffect(const std::shared_ptr<platform::AudioClip>& clip);
  void RecordFinishedShape(int id);
  platform::Routine NextShapeAfter(float seconds, int finishedId);
};

}  // namespace jejak
