#pragma once
// What is my name ("Siapa Nama Saya"): a picture stands on the question card with "?" for its name, and
// answer cards below it show names in Jawi. The right name is card 0 before the shuffle; every other
// card shows a name drawn apart from it (two wrong cards may share one). A card says its name when it
// is tapped. The right tap fills in the name and the chosen card flies to the middle; a wrong tap shakes
// the card with a try-again voice and costs stars: ten pictures, 3 stars with no wrong tap, 2 with one
// or two, 1 with more. Fewer names or answer points than answer cards refuse the scene at load.
#include <memory>
#include <string>
#include <vector>

#include "minigames/frame/naming_game.h"
#include "platform/assets/component_registry.h"

namespace jejak {

class MiniGameSiapaNamaSaya : public NamingGame {
 public:
  static platform::Ref<MiniGameSiapaNamaSaya> instance;

  template <class F>
  void Fields(F& f) {
    NamingFields(f);
  }

  void OnLoaded() override { instance = this; }
  std::string CheckContent(const std::vector<std::unique_ptr<platform::Node>>& sceneRoots) const override;

  void SpawnAnswer();
  platform::Routine IESpawnAnswer();
  void CheckAnswer(int answerId, int childIndex);

 protected:
  void SetUpQuestion() override;
  const char* GameName() const override { return "MiniGameSiapaNamaSaya"; }
  int CardId(const platform::Node& card) const override;
};

/// One answer card: a tap says its name and asks the controller whether it is the one.
class FlashCardSiapaNamaSaya : public platform::Component {
 public:
  int id = 0;
  int childIndex = 0;

  template <class F>
  void Fields(F& f) {
    f("id", id);
    f("childIndex", childIndex);
  }

  void OnPointerDown(const platform::PointerEvent&) override;
};

void RegisterSiapaNamaSayaComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
