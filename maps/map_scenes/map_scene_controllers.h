#pragma once
// The controllers of the map scenes. When a map starts it records itself as the map to come
// back to ("Current Scene"), the scenery the tracing scene shows for its levels ("Props
// Environment Id"; 4: one chosen at random there) and shows its transition panel. One class per
// map: PetaAbcBesar (the letters), PetaAbcKecil (open syllables), PetaAbcKonsonan (short words),
// PetaAbcVokal (longer words), PetaMembacaAwal and PetaMembacaAkhir (reading a letter at the start of a
// word, and inside or at its end).
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/node.h"

namespace jejak {

/// The steps every map controller runs at scene start; after a finished level's Next it also opens
/// the level after that one (see content/handoff/level_road.h).
void EnterMapScene(platform::Component& controller, platform::Node* panelTransition,
                   int32_t propsEnvironmentId);

#define JEJAK_MAP_CONTROLLER(Name)                                                                      \
  class Name : public platform::Component {                                                             \
   public:                                                                                              \
    platform::Ref<platform::Node> gopanelTransition;                                                    \
    int32_t propsEnvironmentId = 0;                                                                     \
    template <class F>                                                                                  \
    void Fields(F& f) {                                                                                 \
      f("gopanelTransition", gopanelTransition);                                                        \
      f("propsEnvironmentId", propsEnvironmentId);                                                      \
    }                                                                                                   \
    void OnSceneStart() override { EnterMapScene(*this, gopanelTransition.Get(), propsEnvironmentId); } \
  };

JEJAK_MAP_CONTROLLER(PetaAbcBesarSceneController)
JEJAK_MAP_CONTROLLER(PetaAbcKecilSceneController)
JEJAK_MAP_CONTROLLER(PetaAbcKonsonanController)
JEJAK_MAP_CONTROLLER(PetaAbcVokalSceneController)
JEJAK_MAP_CONTROLLER(PetaMembacaAwalSceneController)
JEJAK_MAP_CONTROLLER(PetaMembacaAkhirSceneController)

#undef JEJAK_MAP_CONTROLLER

/// On a transition panel: once the panel is switched on (a level button's LoadLevelWithTransition),
/// loads LoadScene's scene after `delay` seconds, when the panel's fade has covered the map.
class LoadLevelWhenShown : public platform::Component {
 public:
  float delay = 0.4f;

  template <class F>
  void Fields(F& f) {
    f("delay", delay);
  }
  void OnActivated() override;
};

}  // namespace jejak
