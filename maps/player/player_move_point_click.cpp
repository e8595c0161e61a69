#include "maps/player/player_move_point_click.h"

#include <cmath>

#include "award/play_particle_effect.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace jejak {

using platform::Vec3;

void PlayerMovePointClick::OnPointerDown(const platform::PointerEvent& e) {
  platform::Node* player = playerGo.Get();
  platform::Camera* camera = platform::Camera::Main(GetWorld());
  if (!player || !camera) return;
  const Vec3 p = camera->ScreenToWorld(e.screenPosition);

  // The earlier move stops where it is: it is ended (a paused move would linger), and whatever
  // else moves the player node is paused.
  move_.Kill();
  platform::tweens::Pause(*player);
  const Vec3 to{p.x, p.y, 0};
  move_ = platform::tweens::MoveAtSpeed(*player, to, kSpeed);

  const Vec3 d = to - player->WorldPosition();
  angle = std::atan2(d.y, d.x) * 57.29578f;
  // Going left the player turns over about x, so it faces left and stays upright.
  player->SetLocalEulerAngles(d.x >= 0 ? Vec3{0, 0, angle} : Vec3{-180, 0, -angle});

  if (PlayParticleEffect* effects = PlayParticleEffect::instance.Get())
    effects->SpawnParticleEffect(to, kTapEffect);
}

}  // namespace jejak
