// The tracing scene's operations that its buttons name in the scene file.
#include "app/bindings/button_binding.h"
#include "platform/assets/component_registry.h"
#include "tracing/engine/game_manager_suku_kata.h"
#include "tracing/engine/ui_events.h"

namespace jejak {

namespace {

using platform::Node;

// Each lambda adapts a method to the table's common signature, and Register's wrapper has already
// cast the target to the type named here. The strings are matched exactly against a binding's
// operation text, so changing one unbinds the buttons that name it.
void RegisterTracingOperations() {
  ButtonOperations::Register<UIEvents>("ResetShape", [](UIEvents& e, Node&) { e.ResetShape(); });
  // Unlike its neighbours, this handler is given the pressed button's node.
  ButtonOperations::Register<UIEvents>("ResetConfirmDialogEvent",
                                       [](UIEvents& e, Node& button) { e.ResetConfirmDialogEvent(&button); });
  ButtonOperations::Register<UIEvents>("SpeechClickEvent", [](UIEvents& e, Node&) { e.SpeechClickEvent(); });
  ButtonOperations::Register<UIEvents>("ResetGame", [](UIEvents& e, Node&) { e.ResetGame(); });
  ButtonOperations::Register<UIEvents>("NextClickEvent", [](UIEvents& e, Node&) { e.NextClickEvent(); });
  ButtonOperations::Register<UIEvents>("LeaveApp", [](UIEvents& e, Node&) { e.LeaveApp(); });

  using Manager = GameManagerSukuKata;
  ButtonOperations::Register<Manager>("ShowHideColorPanel",
                                      [](Manager& m, Node&) { m.ShowHideColorPanel(); });
  // No clash with the ResetShape of UIEvents above: the component type is part of the key, so the
  // target decides which one runs.
  ButtonOperations::Register<Manager>("ResetShape", [](Manager& m, Node&) { m.ResetShape(); });
  ButtonOperations::Register<Manager>("SetHandDefaultSize",
                                      [](Manager& m, Node&) { m.SetHandDefaultSize(); });
  ButtonOperations::Register<Manager>("SetHandClickSize", [](Manager& m, Node&) { m.SetHandClickSize(); });
  ButtonOperations::Register<Manager>("PlayAudioWord", [](Manager& m, Node&) { m.PlayAudioWord(); });
  ButtonOperations::Register<Manager>("PlayAudioHurufandWord",
                                      [](Manager& m, Node&) { m.PlayAudioHurufandWord(); });
}

}  // namespace

// Call this before loading a scene that uses these bindings, since OnLoaded looks its operation up
// and logs an error when the table lacks it.
void RegisterButtonBindingComponents(platform::ComponentRegistry& registry) {
  registry.Register<ButtonBinding>("ButtonBinding");
  RegisterTracingOperations();
}

}  // namespace jejak
