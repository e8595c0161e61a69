/*
 * Registers the first word carrier loaded, finds a carrier by node name, passes a picked word
 * index to the settings store and offers both components to scene files.
 */
#include "content/handoff/word_pass_info.h"

#include "platform/assets/component_registry.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "shell/settings/scene_settings.h"
#include "shell/settings/settings_store.h"

namespace jejak {

platform::Ref<WordPassInfo> WordPassInfo::instance;
platform::Ref<SetWordIndex> SetWordIndex::instance;

void WordPassInfo::OnLoaded() {
  // The comparison with this lets the registered carrier come through here again without removing
  // its own node.
  if (WordPassInfo* registered = instance.Get(); registered && registered != this) {
    GetWorld().Destroy(GetNode());  // the first carrier keeps its values
    return;
  }
  instance = this;
}

WordPassInfo* WordPassInfo::Find(platform::World& world) {
  // The search goes by node name and not through instance, so a carrier on a node with another
  // name is not found here.
  platform::Node* node = world.FindByName(kNodeName);
  return node ? node->GetComponent<WordPassInfo>() : nullptr;
}

void SetWordIndex::SetIndex(int index) {
  settings::SetWordsIndex(GetWorld().Get<SettingsStore>(), index);
}

void RegisterHandOffComponents(platform::ComponentRegistry& registry) {
  // Content reaches the setters by these strings, so renaming a method must leave its string
  // alone.
  registry.Register<WordPassInfo>("WordPassInfo")
      .Operation("SetAudio", &WordPassInfo::SetAudio)
      .Operation("SetAudioSecondWord", &WordPassInfo::SetAudioSecondWord)
      .Operation("SetImagePrefab", &WordPassInfo::SetImagePrefab)
      .Operation("SetSvgImageWord", &WordPassInfo::SetSvgImageWord)
      .Operation("SetStringWord", &WordPassInfo::SetStringWord)
      .Operation("SetSvgLetter", &WordPassInfo::SetSvgLetter)
      .Operation("SetAudioLetter", &WordPassInfo::SetAudioLetter);
  registry.Register<SetWordIndex>("SetWordIndex").Operation("SetIndex", &SetWordIndex::SetIndex);
}

}  // namespace jejak
