/*
 * Runs the wait that stands between a prompt being due and its panel opening. OpenWhenSettled
 * starts a routine that adds up frame time and ends for good at the first input; the last checks
 * and the opening happen in one go, without a further wait.
 */
#include "shell/prompts/prompt.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "shell/navigation/closes_on_back.h"

namespace jejak {

void Prompt::OpenWhenSettled(platform::Ref<platform::Node> panel, std::function<void()> opened) {
  if (!panel) return;
  StartRoutine(IEOpenWhenSettled(std::move(panel), std::move(opened)));
}

platform::Routine Prompt::IEOpenWhenSettled(platform::Ref<platform::Node> panel,
                                            std::function<void()> opened) {
  float settled = 0;
  while (settled < kSettleSeconds) {
    if (ChildIsBusy()) co_return;
    co_await platform::NextFrame();
    settled += GetWorld().GetTime().deltaTime;
  }
  // The loop's final wait may have let input in or the panel go, so both are tested again.
  if (ChildIsBusy() || !panel || SomethingElseIsOpen(*panel)) co_return;
  panel->SetActive(true);
  openedHere_ = true;
  if (opened) opened();
}

bool Prompt::ChildIsBusy() {
  const auto& input = GetWorld().Get<platform::Input>();
  if (input.PointerDown() || input.PointerHeld() || input.TouchCount() > 0) return true;
  for (int k = 0; k < int(platform::Key::Count); ++k)
    if (input.KeyDown(platform::Key(k))) return true;
  return false;
}

bool Prompt::SomethingElseIsOpen(const platform::Node& panel) {
  platform::World& world = GetWorld();
  for (Prompt* other : world.FindComponents<Prompt>())
    if (other != this && other->OpenedHere()) return true;
  // The prompt's own panel may carry a ClosesOnBack too, and must not block itself.
  for (ClosesOnBack* open : world.FindComponents<ClosesOnBack>())
    if (&open->GetNode() != &panel && open->IsOpen()) return true;
  return false;
}

}  // namespace jejak
