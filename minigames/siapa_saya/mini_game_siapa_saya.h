#pragma once
// Who am I ("Siapa Saya"): a picture stands on the question card as a black silhouette with "?" for its
// name, and answer cards, each with a picture and its Jawi name, glide one after another from the start
// point to the end point, 2 units a second, 1.5 s apart, looping without end. The right tap stops the
// stream where it is, shows the picture's colours and the name, and the chosen card flies to the middle;
// a wrong tap shakes the card with a try-again voice and the stream goes on. Ten questions, stars by
// the wrong taps. A card says its name when tapped; its tap target is the whole card, at least 48 dp,
// and moves with it.
#include <memory>
#include <string>
#include <vector>

#include "minigames/frame/naming_game.h"
#include "platform/assets/component_registry.h"

namespace jejak {

class MiniGameSiapaSayaController : public NamingGame {
 public:
  static constexpr float kStreamSpeed = 2;       ///< units a second
  static constexpr float kStreamSpacing = 1.5f;  ///< seconds between two cards

  static platform::Ref<MiniGameSiapaSayaController> instance;

  platform::Ref<platform::Node> startPoint;
  platform::Ref<platform::Node> endPoint;

  template <class F>
  void Fields(F& f) {
    NamingFields(f);
    f("startPoint", startPoint);
    f("endPoint", endPoint);
  }

  void OnLoaded() override { instance = this; }

  /// The catalogue reordered, its lists in step: entry i exchanged with one drawn from all of them.
  void Shuffle();
  void SpawnAnswer();
  platform::Routine IESpawnAnswer();
  void CheckAnswer(int index, int answerId);

 protected:
  void SetUpQuestion() override;
  const char* GameName() const override { return "MiniGameSiapaSayaController"; }
  int CardId(const platform::Node& card) const override;
  void QuestionShown() override;
  void NameRevealed() override;
};

/// One card of the stream: a tap says its name and asks the controller whether it is the one.
class FlashCardSiapaSaya : public platform::Component {
 public:
  int index = 0;
  int id = 0;

  template <class F>
  void Fields(F& f) {
    f("index", index);
    f("id", id);
  }

  void OnPointerDown(const platform::PointerEvent&) override;
};

void RegisterSiapaSayaComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
