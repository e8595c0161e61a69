#pragma once
// The star award that ends a word or a game: the result panel moves in, its stars appear one by one
// with a burst each, small stars fly to the wallet's counter, the praise shows and the way on lights
// up. Tracing and the mini games run the same steps; StarAwardSteps holds what differs between them.
//
//   PayStars(earned);  // the wallet holds (and shows) them before the animation starts
//   StartRoutine(AnimateStarAward(GetWorld(), scene, StarAwardSteps::ForMiniGame(earned, 1), earned));
//
// The routine belongs to the component that starts it (or awaits it) and ends with it; it keeps its
// own copy of the scene's references and checks each for a destroyed node before use. To await it,
// make it in a statement of its own first (`Routine award = AnimateStarAward(...); co_await award;`):
// GCC frees a braced temporary kept across the waits of a co_await expression twice.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/template.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/schedule/routine.h"

namespace platform {
class Node;
class World;
}  // namespace platform

namespace jejak {

/// The waits and numbers of one game's award, in seconds where they are times.
struct StarAwardSteps {
  float waitBeforePanel = 1;
  float waitAfterPanel = 1;
  int particleIndex = 2;  ///< the burst at each panel star (PlayParticleEffect's index)
  float waitAfterEachStar = 1;
  int flyingStars = 0;
  /// False: a flying star is made where its template puts it (under the scene's flyingStarParent);
  /// true: at the world origin.
  bool flyFromOrigin = false;
  float flightSeconds = 0.3f;  ///< also when the flying star is removed
  float flyingStarSpacing = 0.1f;
  float waitAfterFlyingStars = 0.5f;
  bool showAllCompliments = true;
  /// The node lit at the end: animator trigger "Select", child 1 hidden, child 2 shown.
  std::string lastNode = "NextButton";

  /// A traced word: the stars new to the level fly, then all the praise and the Next button.
  static StarAwardSteps ForTracing(int flyingStars);
  /// A mini game: every earned star flies from the origin, then the home button lights up.
  static StarAwardSteps ForMiniGame(int totalStar, int particleIndex, bool showAllCompliments = false);
};

/// The nodes the award plays on.
struct StarAwardScene {
  platform::Ref<platform::Node> panelGameOver;  ///< with a tween "move in"
  /// In order; each with a tween "receive star", its parent with a tween "rotate".
  std::vector<platform::Ref<platform::Node>> star;
  std::shared_ptr<platform::Template> starPrefab;
  platform::Ref<platform::Node> flyingStarParent;  ///< null: the flying stars are scene roots
  std::vector<platform::Ref<platform::Node>> compliments;
  std::shared_ptr<platform::AudioClip> clipAllCompliment;
};

/// The award of `totalStar` panel stars, for the caller's component to start or await.
platform::Routine AnimateStarAward(platform::World& world, StarAwardScene scene, StarAwardSteps steps,
                                   int totalStar);

/// Pays `stars` into the scene's wallet (stored and shown at once); logs where there is none.
void PayStars(int stars);

/// Every pop-up shown with its "move in" restarted, then `clip`. Which pop-ups are showing on their
/// own (ShowOneCompliment) is left as it is.
void ShowAllCompliments(platform::World& world, const std::vector<platform::Ref<platform::Node>>& popUps,
                        const std::shared_ptr<platform::AudioClip>& clip);

/// A pop-up not showing now, picked at random: in, 1 s, out, 0.5 s. `showing` (one flag a pop-up)
/// marks it meanwhile; with every pop-up up the request is dropped rather than kept waiting. Both
/// vectors must outlive the routine (fields of the component that runs it).
platform::Routine ShowOneCompliment(const std::vector<platform::Ref<platform::Node>>& popUps,
                                    std::vector<bool>& showing);

/// A node's place in world units; a UI element on a screen canvas through the main camera.
platform::Vec3 WorldPointOf(platform::World& world, const platform::Node& node);

}  // namespace jejak
