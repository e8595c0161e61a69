#pragma once
// The letter being traced, for both tracing scenes: the active stroke and its fill, errors,
// completion, and the helps for a child who cannot read yet. The scene's manager holds one, feeds it
// the pointer every frame (Step) and answers its two moments (a stroke done, a letter done) through
// LetterTracer::Listener; everything else here is the same in the word scene and the single-letter
// scene.
//
// Step, per frame: hand and glow follow the pointer; a press on the current stroke's start point
// starts that stroke; a release undoes the active stroke (and an open combination); while a stroke
// is active and filling is allowed, a pointer over no collider is an error, otherwise the stroke fills
// (StrokeTracer) and may complete, carrying on into the next stroke when the finger rests on its
// start point.
//
// The helps, each off unless the scene turns it on: a miss (a press on the letter off its start, a
// tap off the letter and off every control, a stroke traced the wrong way) makes the start pulse and
// the hand show the stroke, and the second miss in a row says clipTryAgain; a new letter is shown
// whole by the hand once, again on DemonstrateWholeLetter and after hesitationSeconds without a
// touch; it is introduced by its spoken instruction rather than its name.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/schedule/routine.h"
#include "platform/ui/image.h"
#include "tracing/engine/stroke_follower.h"
#include "tracing/engine/stroke_tracer.h"
#include "tracing/pencils/pencil.h"
#include "tracing/shapes/path.h"
#include "tracing/shapes/shape.h"

namespace platform {
class Camera;
class Collider2D;
class Component;
class World;
}  // namespace platform

namespace jejak {

class LetterTracer {
 public:
  /// What a scene does at the tracer's two moments.
  class Listener {
   public:
    virtual ~Listener() = default;
    /// The letter in `shape` has just been completed (its `completed` is set). True when tracing goes
    /// on in this frame with whatever letter `shape` holds afterwards.
    virtual bool OnLetterComplete() = 0;
    /// A stroke was completed (after OnLetterComplete when it finished the letter): its sounds.
    virtual void OnStrokeComplete(bool audioPath, bool letterComplete) = 0;
  };

  /// `owner` runs the tracer's routines and gives it its world; it and `listener` outlive the tracer
  /// (the manager that holds it is both).
  LetterTracer(platform::Component& owner, Listener& listener) : owner_(owner), listener_(listener) {}
  LetterTracer(const LetterTracer&) = delete;
  LetterTracer& operator=(const LetterTracer&) = delete;

  // Set by the scene (its manager's fields of the same names).
  bool isRunning = true;
  platform::Ref<Pencil> currentPencil;
  platform::Ref<platform::Node> hand;
  platform::Ref<platform::Node> brightEffect;
  platform::Ref<platform::AudioSource> effectsAudioSource;  ///< null: the tracer's sounds are silent
  std::shared_ptr<platform::AudioClip> wrongSFX;
  bool answerMissesWithoutWords = false;
  std::shared_ptr<platform::AudioClip> clipTryAgain;
  bool speakInstruction = false;
  bool demonstrateWholeLetter = false;
  float hesitationSeconds = 5;
  /// How far off a stroke's line a finger may wander, each side, where no other part of the letter is
  /// near (letter units: 0.95 is 103 px at 1080p with one letter on the screen).
  float maxBand = 0.95f;
  /// A finger lifted and put down again this soon, near where the fill stood, goes on from there.
  float liftForgiveSeconds = 1.0f;
  /// A finger that moves this long without the fill going on is shown the way on by the hand.
  float stallSeconds = 0.5f;

  /// How the scene's strokes behave where the scenes differ.
  struct Rules {
    /// Strokes marked to combine (across the word's letters) are traced without lifting: a release or
    /// a slip resets the whole open combination.
    bool combinedStrokes = false;
    /// A finger held after a stroke carries on into the next one once it is over that start point.
    bool carryOnWhileHeld = false;
  } rules;

  // Run-time.
  platform::Ref<Path> path;    ///< the active stroke
  platform::Ref<Shape> shape;  ///< the letter being traced
  platform::Ref<platform::Image> pathFillImage;
  platform::Vec3 clickPostion;
  platform::Vec2 direction;
  float angle = 0, angleOffset = 0, fillAmount = 0, clockWiseSign = 1;
  float targetQuarter = 90;
  platform::Ref<platform::Collider2D> hit2d;  ///< the last point query
  int totalError = 0;                         ///< times the finger left the letter while tracing

  /// One frame with the pointer at `pointer` (world coordinates, z = 0).
  void Step(platform::Vec3 pointer);
  /// The pointer in world coordinates through `camera` (the main camera when null), z = 0.
  static platform::Vec3 PointerInWorld(platform::World& world, const platform::Camera* camera);

  /// `letter` is now the one traced. Its strokes join the scene's (the word keeps the earlier letters'
  /// strokes; `forgetEarlier` drops them).
  void BeginLetter(Shape& letter, bool forgetEarlier);
  /// The new letter's introduction: Introduce after `delay` seconds (at once for 0), and the
  /// whole-letter demonstration when it is on.
  void IntroduceLetter(float delay);
  /// Says the letter's name, or its instruction when speakInstruction is on and it has one.
  void Introduce();
  platform::Routine IntroduceAfter(float delay);
  /// The current letter fresh: every stroke undone, the hand hint back after 2 s.
  void ResetLetter();

  // Strokes.
  void OnStartHitCollider(platform::Collider2D& hit);
  void RadialFill();
  void LinearFill();
  void PointFill();
  void CheckPathComplete();
  /// Every stroke of the scene's letters that is live in the scene is completed (true when none is).
  bool CheckShapeComplete() const;
  void ResetPath();
  void ResetCombinationPath();
  void ReleasePath();

  // Hand and glow.
  void DrawHand(platform::Vec3 position);
  void DrawBrightEffect(platform::Vec3 position);
  void EnableHand();
  void DisableHand();

  // Helps.
  /// The hand shows every stroke of the current letter in order, once; a stroke start stops it.
  void DemonstrateWholeLetter();
  bool IsDemonstrating() const { return demonstrating_; }
  /// The current stroke's start calls (its numbers pulse), without counting a miss.
  void PulseStart();
  /// Misses in a row since the last stroke completed.
  int MissesInARow() const { return missesInARow_; }
  /// Left-handed mode: the hand of every stroke hint is mirrored (a left hand), from the current
  /// letter on.
  void SetLeftHanded(bool on);
  bool LeftHanded() const { return leftHanded_; }

 private:
  platform::World& GetWorld() const;
  platform::Collider2D* QueryPoint(platform::Vec3 point);
  platform::Vec3 PointerWorld() const;
  StrokeTracer Tracer();
  void PlayEffect(const std::shared_ptr<platform::AudioClip>& clip);
  void FillActiveStroke(platform::Vec3 pointer);
  void Miss();
  platform::Routine DemonstrateLetter(int generation);
  void StopDemonstration();
  /// Strokes follow the letter's band (its strokes carry centre lines); otherwise its colliders.
  bool FollowsBand();
  /// The band's fill of the active stroke for the finger at `pointer`; an error when it left the band.
  void FollowBand(platform::Vec3 pointer);
  /// A stroke lifted mid-way and not taken up again in time empties as a release empties it.
  void DropLifted();
  /// The finger moves and the fill stands: the hand shows the way on from where it stands.
  void ShowWayOn();
  void HideWayOn();
  /// The hand picture of a stroke's hint (its fingertip is the hint's point).
  static platform::Node* HintHand(platform::Node& hint);
  void BeginFollowing(Path& stroke, platform::Vec3 pointer, float reach);
  /// The current stroke's start when a press at `pointer` lands on the first part of its line (within
  /// its tolerance of the start); null otherwise.
  platform::Collider2D* StartUnder(platform::Vec3 pointer);

  StrokeFollower follower_;
  platform::Ref<Path> lifted_;  // lifted mid-way, its fill kept a moment for the finger to come back
  float liftedFor_ = 0;
  bool pressed_ = false;  // the active stroke began with a press, not carried on from the one before
  bool wayOnShown_ = false;
  float wayOnFor_ = 0;
  platform::Vec3 handRest_;  // the hint hand's own place under its hint

  platform::Component& owner_;
  Listener& listener_;

  bool leftHanded_ = false;
  /// The letter's hint hands as a left hand (each once).
  void MirrorHints(Shape& letter);
  int missesInARow_ = 0;
  bool wrongWayNoted_ = false;
  platform::Vec3 lastPointer_;
  float travelSincePress_ = 0;
  static constexpr float kWrongWayTravel = 1.2f;  ///< world units at the letter's scale 1
  int demoGeneration_ = 0;
  bool demonstrating_ = false;
  float idleSeconds_ = 0;

  // The strokes of the scene's letters as they were begun: the row's order, which is the order a
  // search of the scene meets them. The rules about "every stroke in the scene" look here, and only at
  // the part that can still change, instead of searching a scene that grows with the word.
  std::vector<platform::Ref<Path>> strokes_;
  /// Strokes before this one carry no flagCombine and never will: only a new letter sets it.
  mutable size_t firstFlagged_ = 0;
  /// Strokes before this one are completed (or gone) and out of every reset's reach.
  mutable size_t completedUpTo_ = 0;
  size_t letterStrokesAt_ = 0;  // where the current letter's strokes begin
  void SkipUnflagged() const;
  /// A stroke that is live in the scene (the ones a search of the scene would meet).
  static bool InScene(const Path* stroke);
};

}  // namespace jejak
