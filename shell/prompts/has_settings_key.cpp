/*
 * Tests one settings key and drives two of the four node lists by the answer; the nodes of the
 * other two keep the state they last had.
 */
#include "shell/prompts/has_settings_key.h"

#include "platform/core/world.h"
#include "shell/settings/settings_store.h"

namespace jejak {

namespace {
// Empty references in a list are skipped.
void Switch(const std::vector<platform::Ref<platform::Node>>& nodes, bool on) {
  for (const auto& n : nodes)
    if (n) n->SetActive(on);
}
}  // namespace

void HasSettingsKey::OnFrame() {
  if (GetWorld().Get<SettingsStore>().HasKey(keyName)) {
    // A node placed in both lists ends inactive, because the second call wins.
    Switch(haveKeySetActiveTrue, true);
    Switch(haveKeySetActiveFalse, false);
  } else {
    Switch(noKeySetActiveTrue, true);
    Switch(noKeySetActiveFalse, false);
  }
}

}  // namespace jejak
