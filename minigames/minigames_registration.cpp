/*
 * Registers the components of five mini games by calling each game's own registration function on
 * the same registry; a further game needs its call added here before its components are known.
 */
#include "minigames/minigames_registration.h"

#include "minigames/kumpul_huruf/mini_game_kumpul_huruf.h"
#include "minigames/membaca/membaca_huruf_jawi.h"
#include "minigames/padan_kad/mini_game_memory_matching.h"
#include "minigames/siapa_nama_saya/mini_game_siapa_nama_saya.h"
#include "minigames/siapa_saya/mini_game_siapa_saya.h"

namespace jejak {

void RegisterMiniGameComponents(platform::ComponentRegistry& registry) {
  RegisterKumpulHurufComponents(registry);
  RegisterMemoryMatchingComponents(registry);
  RegisterSiapaNamaSayaComponents(registry);
  RegisterSiapaSayaComponents(registry);
  RegisterMembacaComponents(registry);
}

}  // namespace jejak
