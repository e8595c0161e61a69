#pragma once
// A small emitter of sprites: particles start at the node, fly in a direction within a
// spread at a random speed, fall with gravity, and fade from the start to the end colour
// and size over their lifetime. Particles live in world space, so a moving emitter
// leaves a trail. IsBusy while it emits or any particle is alive.
#include <memory>
#include <vector>

#include "platform/render/drawable.h"
#include "platform/render/picture.h"

namespace platform {

class ParticleEmitter : public Drawable {
 public:
  std::shared_ptr<Picture> sprite;   ///< null: a soft white disc
  float rate = 10;                   ///< particles per second while playing
  int burstCount = 0;                ///< particles emitted at once when playing starts
  float lifetime = 1;                ///< seconds
  float speedMin = 1, speedMax = 2;  ///< world units per second
  float direction = 90;              ///< degrees, 90 = up
  float spread = 360;                ///< full angle of the cone of directions, degrees
  float gravity = 0;                 ///< downward acceleration, world units per second squared
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float startSize = 0.2f, endSize = 0.2f;  ///< world units
  float duration = 1;                      ///< seconds of emission
  bool loop = false;
  bool playOnStart = true;
  int maxParticles = 500;

  template <class F>
  void Fields(F& f) {
    f("sprite", sprite);
    f("rate", rate);
    f("burstCount", burstCount);
    f("lifetime", lifetime);
    f("speedMin", speedMin);
    f("speedMax", speedMax);
    f("direction", direction);
    f("spread", spread);
    f("gravity", gravity);
    f("startColor", startColor);
    f("endColor", endColor);
    f("startSize", startSize);
    f("endSize", endSize);
    f("duration", duration);
    f("loop", loop);
    f("playOnStart", playOnStart);
    f("maxParticles", maxParticles);
    f("sortingLayer", sortingLayer);
    f("sortingOrder", sortingOrder);
  }

  void Play();
  /// Stops emitting; particles in flight finish their lives.
  void Stop();
  bool IsPlaying() const { return playing_; }
  bool IsBusy() const { return playing_ || !particles_.empty(); }
  size_t ParticleCount() const { return particles_.size(); }
  /// Advances the simulation (OnFrame does this with the frame's delta).
  void Simulate(float dt);

  void OnSceneStart() override;
  void OnFrame() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void Draw(DrawContext& context) override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, life;
  };
  void Emit(int count);

  std::vector<Particle> particles_;
  bool playing_ = false;
  float elapsed_ = 0;
  float pending_ = 0;  // fractional particles owed by the rate
};

}  // namespace platform
