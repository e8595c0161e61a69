/*
 * Keeps a list of particles in world space that Simulate ages, moves, prunes and then tops up once
 * per frame, and that Draw turns into one quad each. Play's burst and Simulate's steady rate both
 * add through Emit, which holds the list to maxParticles. While active, the emitter is registered
 * with Graphics as a busy source.
 */
#include "platform/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/random/random.h"
#include "platform/render/graphics.h"

namespace platform {

void ParticleEmitter::OnActivated() {
  GetWorld().Get<Graphics>().AddBusySource(this);
}

void ParticleEmitter::OnDeactivated() {
  if (auto* g = GetWorld().Find<Graphics>()) g->RemoveBusySource(this);
}

void ParticleEmitter::OnSceneStart() {
  if (playOnStart) Play();
}

// Particles still in flight stay, so a replay adds its burst to them.
void ParticleEmitter::Play() {
  playing_ = true;
  elapsed_ = 0;
  pending_ = 0;
  Emit(burstCount);
}

void ParticleEmitter::Stop() {
  playing_ = false;
}

void ParticleEmitter::OnFrame() {
  Simulate(GetWorld().GetTime().deltaTime);
}

void ParticleEmitter::Emit(int count) {
  Vec2 origin = GetNode().WorldPosition().XY();
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
    float angle = (direction + random::Range(-spread / 2, spread / 2)) * kDegToRad;
    float speed = random::Range(std::min(speedMin, speedMax), std::max(speedMin, speedMax));
    // The floor on life keeps Draw's age / life from dividing by zero.
    particles_.push_back(
        {origin, {std::cos(angle) * speed, std::sin(angle) * speed}, 0, std::max(lifetime, 1e-3f)});
  }
}

void ParticleEmitter::Simulate(float dt) {
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  // Pruning before emission frees places under the cap and keeps Draw's k below 1.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!playing_) return;
  float emitTime = dt;
  elapsed_ += dt;
  if (!loop && elapsed_ >= duration) {
    // With duration 1, elapsed_ 1.05 and dt 0.1, emitTime becomes 0.05.
    emitTime -= elapsed_ - duration;  // only the part of this frame before the end
    playing_ = false;
  }
  pending_ += rate * std::max(emitTime, 0.f);
  // The fraction carries over: 1.25 owed emits 1 and keeps 0.25. Particles refused by the cap are
  // not owed again.
  int whole = int(pending_);
  pending_ -= float(whole);
  Emit(whole);
}

void ParticleEmitter::Draw(DrawContext& ctx) {
  if (particles_.empty()) return;
  Texture t;
  if (sprite) {
    // One texture at the larger size serves every particle.
    float px = std::max(startSize, endSize) * ctx.worldToScreen.a;
    t = ctx.Cache().ForPicture(*sprite, RasterPixels(px), RasterPixels(px));
  } else {
    t = ctx.Cache().Disc();
  }
  ctx.toScreen = ctx.worldToScreen;  // particles are simulated in world space
  // One call per particle keeps each its own colour; a dozen to a few hundred particles.
  ctx.tintedCopies = false;
  for (const auto& p : particles_) {
    float k = p.age / p.life;
    float size = Lerp(startSize, endSize, k);
    ctx.Quad(t, {p.position.x - size / 2, p.position.y - size / 2, size, size},
             Lerp(startColor, endColor, k));
  }
  ctx.tintedCopies = true;
}

}  // namespace platform
