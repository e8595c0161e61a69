#include "maps/own_word/own_word_shelf.h"

#include "maps/level_buttons/button_level_selection_click.h"
#include "maps/level_nodes/level_unlock.h"
#include "maps/own_word/own_word_speller.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/render/text_mesh.h"
#include "shell/settings/level_keys.h"
#include "shell/settings/level_settings.h"
#include "shell/settings/settings_store.h"

namespace jejak {

namespace {

constexpr size_t kWordChild = 3;
// The letters (and signs) a shelf disc's label shows at its own size.
constexpr size_t kLettersOnADisc = 6;
// A child who traces thousands of words still finds the next level quickly enough; past this
// the shelf stops counting rather than scan for ever.
constexpr int32_t kMostOwnWords = 100000;

}  // namespace

// Runs before any level node starts: the go button and the shelf's words have their ids when they
// paint themselves.
void OwnWordShelf::OnLoaded() {
  auto& settings = GetWorld().Get<SettingsStore>();
  traced_ = 0;
  while (traced_ < kMostOwnWords && settings::LevelCompleted(settings, firstLevelId + traced_)) ++traced_;
  if (goButtonWord)
    if (auto* level = goButtonWord->GetComponent<LevelUnlock>()) {
      level->levelId = NextLevelId();
      level->unlockType = UnlockableType::Free;
    }
  if (!goShelf || !wordLevelPrefab) return;
  const int32_t first = std::max(0, traced_ - std::max(0, shownWords));
  int32_t added = 0;
  for (int32_t n = first; n < traced_; ++n)
    if (AddWord(firstLevelId + n, n - first, added)) ++added;
}

bool OwnWordShelf::AddWord(int32_t levelId, int32_t slot, int32_t siblingIndex) {
  platform::World& world = GetWorld();
  std::string error;
  std::unique_ptr<platform::Node> tree = wordLevelPrefab->BuildTree(world, error);
  if (!tree) {
    platform::log::Error("own word shelf: " + error);
    return false;
  }
  const std::string codes = world.Get<SettingsStore>().GetString(keys::OwnWordKey(levelId));
  if (codes.empty()) return false;  // its word was lost: a tap would open a level with nothing to trace
  tree->SetName("Own Word " + std::to_string(levelId - firstLevelId + 1));
  tree->SetLocalPosition({firstPosition.x + spacing * float(slot), firstPosition.y, 0});
  if (auto* level = tree->GetComponent<LevelUnlock>()) {
    level->levelId = levelId;
    level->unlockType = UnlockableType::Unlock;
  }
  if (auto* button = tree->GetComponent<ButtonLevelSelectionClick>()) {
    button->word = codes;
    if (goButtonWord)
      if (auto* go = goButtonWord->GetComponent<ButtonLevelSelectionClick>()) {
        button->levelName = go->levelName;
        button->goPanelTransition = go->goPanelTransition;
      }
  }
  if (platform::Node* label = tree->Child(kWordChild))
    if (auto* text = label->GetComponent<platform::TextMesh>()) {
      const OwnWordSpeller* speller = OwnWordSpeller::Shared();
      text->text = speller ? speller->TextOfCodes(codes) : std::string();
      // A long word or a phrase is written smaller, to stay on its disc.
      if (codes.size() > kLettersOnADisc) text->fontSize *= float(kLettersOnADisc) / float(codes.size());
    }
  // Before the shelf's other children (the go button), in the order the words were traced.
  world.Attach(std::move(tree), goShelf.Get(), siblingIndex);
  return true;
}

void OwnWordShelf::OnFrame() {
  if (!goButtonWord) return;
  auto* button = goButtonWord->GetComponent<ButtonLevelSelectionClick>();
  if (!button || button->word == written_) return;
  written_ = button->word;
  GetWorld().Get<SettingsStore>().SetString(keys::OwnWordKey(NextLevelId()), written_);
}

}  // namespace jejak
