// The tracing scene's operations that its buttons name in the scene file.
#include "app/bindings/button_binding.h"
#include "platform/assets/component_registry.h"
#include "tracing/album/scroll_slider.h"
#include "tracing/dialogs/win_dialog.h"
#include "tracing/engine/game_manager_suku_kata.h"
#include "tracing/engine/ui_events.h"
#include "tracing/single_letter/game_manager.h"

namespace jejak {

namespace {

using platform::Node;

void RegisterTracingOperations() {
  ButtonOperations::Register<UIEvents>("ResetShape", [](UIEvents& e, Node&) { e.ResetShape(); });
  ButtonOperations::Register<UIEvents>("ResetConfirmDialogEvent",
                                       [](UIEvents& e, Node& button) { e.ResetConfirmDialogEvent(&button); });
  ButtonOperations::Register<UIEvents>("SpeechClickEvent", [](UIEvents& e, Node&) { e.SpeechClickEvent(); });
  ButtonOperations::Register<UIEvents>("ResetGame", [](UIEvents& e, Node&) { e.ResetGame(); });
  ButtonOperations::Register<UIEvents>("LeaveApp", [](UIEvents& e, Node&) { e.LeaveApp(); });

  ButtonOperations::Register<UIEvents>("LoadGameScene", [](UIEvents& e, Node&) { e.LoadGameScene(); });
  ButtonOperations::Register<UIEvents>("LoadAlbumScene", [](UIEvents& e, Node&) { e.LoadAlbumScene(); });
  ButtonOperations::Register<UIEvents>("PreviousClickEvent",
                                       [](UIEvents& e, Node&) { e.PreviousClickEvent(); });
  // The way home until scene navigation binds a scene name of its own.
  ButtonOperations::Register<UIEvents>("LoadHomeScene",
                                       [](UIEvents& e, Node&) { e.GetWorld().LoadScene("home"); });

  ButtonOperations::Register<ScrollSlider>("NextGroup", [](ScrollSlider& s, Node&) { s.NextGroup(); });
  ButtonOperations::Register<ScrollSlider>("PreviousGroup",
                                           [](ScrollSlider& s, Node&) { s.PreviousGroup(); });
  ButtonOperations::Register<WinDialog>("FadeStars", [](WinDialog& d, Node&) { d.FadeStars(); });
  ButtonOperations::Register<GameManager>("NextShape", [](GameManager& m, Node&) { m.NextShape(); });
  ButtonOperations::Register<GameManager>("PreviousShape", [](GameManager& m, Node&) { m.PreviousShape(); });
  ButtonOperations::Register<GameManager>("ResetShape", [](GameManager& m, Node&) { m.ResetShape(); });
  ButtonOperations::Register<GameManager>("ShowHideColorPanel",
                                          [](GameManager& m, Node&) { m.ShowHideColorPanel(); });

  using Manager = GameManagerSukuKata;
  ButtonOperations::Register<Manager>("ShowHideColorPanel",
                                      [](Manager& m, Node&) { m.ShowHideColorPanel(); });
  ButtonOperations::Register<Manager>("ResetShape", [](Manager& m, Node&) { m.ResetShape(); });
  ButtonOperations::Register<Manager>("SetHandDefaultSize",
                                      [](Manager& m, Node&) { m.SetHandDefaultSize(); });
  ButtonOperations::Register<Manager>("SetHandClickSize", [](Manager& m, Node&) { m.SetHandClickSize(); });
}

}  // namespace

void RegisterButtonBindingComponents(platform::ComponentRegistry& registry) {
  registry.Register<ButtonBinding>("ButtonBinding");
  RegisterTracingOperations();
}

}  // namespace jejak
