#pragma once
// The particle-effect player of a scene: copies an authored effect template at a world point,
// removes the copy after its lifetime and sounds the effect's clip. The templates are world
// drawables (ParticleEmitter) in world units; copies go under `spawnParent` when it is set, so a
// scene can put them on a screen canvas of its own that draws over its UI (particles are simulated
// in world units wherever they sit).
//
// The game's three effects, by index: 0 a confetti burst (templates/effects/confetti.json), 1 a tap
// sparkle (tap_sparkle.json), 2 a star burst (star_burst.json).
#include <memory>
#include <vector>

#include "platform/assets/template.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/schedule/routine.h"

namespace jejak {

class PlayParticleEffect : public platform::Component {
 public:
  /// The last one loaded.
  static platform::Ref<PlayParticleEffect> instance;

  std::vector<std::shared_ptr<platform::Template>> ParticleEffectPrefabs;
  std::vector<float> ParticleEffectLifetimes;  ///< seconds, one per template; 0 keeps the copy
  std::vector<std::shared_ptr<platform::AudioClip>> ParticleEffectClip;  ///< one per template, each optional
  platform::Vec3 spawnPosition;                                          ///< the last spawn position
  platform::Ref<platform::Node> spawnParent;  ///< null: copies are roots of the scene

  template <class F>
  void Fields(F& f) {
    f("ParticleEffectPrefabs", ParticleEffectPrefabs);
    f("ParticleEffectLifetimes", ParticleEffectLifetimes);
    f("ParticleEffectClip", ParticleEffectClip);
    f("spawnParent", spawnParent);
  }

  void OnLoaded() override { instance = this; }

  /// The copy made, or null when `index` names no template.
  platform::Node* SpawnParticleEffect(platform::Vec3 position, int index);
  platform::Routine IESpawnParticleEffect(platform::Vec3 position, float delay, int index);
};

}  // namespace jejak
