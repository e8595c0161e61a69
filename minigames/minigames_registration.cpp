#include "minigames/minigames_registration.h"

#include "minigames/kumpul_huruf/mini_game_kumpul_huruf.h"
#include "minigames/padan_kad/mini_game_memory_matching.h"

namespace jejak {

void RegisterMiniGameComponents(platform::ComponentRegistry& registry) {
  RegisterKumpulHurufComponents(registry);
  RegisterMemoryMatchingComponents(registry);
}

}  // namespace jejak
