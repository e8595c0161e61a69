/*
 * Counts scene starts towards the makers' message, or shows that message, depending on flagReset.
 * The two kinds of instance meet only through the settings store: the counting one clears the
 * "already shown" value, and the showing one sets it.
 */
#include "shell/prompts/message_from_mavora_studio.h"

#include <string>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "shell/settings/prompt_keys.h"
#include "shell/settings/settings_store.h"

namespace jejak {

void MessageFromMavoraStudio::OnSceneStart() {
  auto& settings = GetWorld().Get<SettingsStore>();
  currentCounter = settings.GetInt(keys::kMessageCounter);
  // A stored threshold takes precedence over the one set in the scene.
  if (settings.HasKey(keys::kTotalMessageCounter))
    totalCounterNeeded = settings.GetInt(keys::kTotalMessageCounter);
  if (flagReset) {
    UpdateCounter();
    return;
  }
  if (settings.GetInt(keys::kAlreadyShowMessage) != 0) return;
  auto shown = [&settings] { settings.SetInt(keys::kAlreadyShowMessage, 1); };
  // Without a panel the message counts as shown at once.
  if (panelMessages)
    OpenWhenSettled(panelMessages, shown);
  else
    shown();
}

void MessageFromMavoraStudio::UpdateCounter() {
  auto& settings = GetWorld().Get<SettingsStore>();
  currentCounter += 1;
  settings.SetInt(keys::kMessageCounter, currentCounter);
  platform::log::Write("counter = " + std::to_string(currentCounter));
  // With a threshold of 3, the third start stores 0 as the counter and arms the message.
  if (currentCounter >= totalCounterNeeded) {
    settings.SetInt(keys::kTotalMessageCounter, totalCounterNeeded);
    settings.SetInt(keys::kMessageCounter, 0);
    settings.SetInt(keys::kAlreadyShowMessage, 0);
  }
}

}  // namespace jejak
