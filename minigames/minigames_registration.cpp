#include "minigames/minigames_registration.h"

#include "minigames/kumpul_huruf/mini_game_kumpul_huruf.h"

namespace jejak {

void RegisterMiniGameComponents(platform::ComponentRegistry& registry) {
  RegisterKumpulHurufComponents(registry);
}

}  // namespace jejak
