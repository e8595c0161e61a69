/*
 * Runs the parents' settings page: each action changes the store or the list of children, then
 * either calls Show to refresh the controls or reloads the scene when the current child has
 * changed. One panel serves both adding and editing a child; editing_ tells the two apart and
 * picked_ holds the chosen picture until AddChild uses them. The report is built from the store
 * when it is opened, and ExportReport saves the page as a picture.
 */
#include "shell/parents/parents_corner.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "content/content_paths.h"
#include "content/jawi_alphabet.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/storage/data_folder.h"
#include "platform/time/calendar.h"
#include "shell/locale/translations.h"
#include "shell/parents/child_chooser.h"
#include "shell/parents/play_clock.h"
#include "shell/settings/child_profiles.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/tracing_preferences.h"
#include "tracing/album/data_manager.h"

namespace jejak {
namespace {

// The letters' names in album order, from the alphabet file (empty, logged, when it cannot be read).
const std::vector<std::string>& AlphabetNames() {
  // The alphabet is read once, at the first call. A failed read is kept as well, so the list then
  // stays empty until the program ends.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    content::Alphabet alphabet;
    std::string error;
    if (!content::LoadAlphabet(content::AlphabetFile(content::AssetsRoot()), alphabet, error)) {
      platform::log::Write("the report has no letters: " + error);
      return out;
    }
    for (const auto& letter : alphabet.letters) out.emplace_back(content::EnumeratorName(letter.letter));
    return out;
  }();
  return names;
}

// The file as a parent finds it: under the home folder, from "~".
std::string Shown(const std::filesystem::path& file) {
  const char* home = std::getenv("HOME");
  std::string text = file.string();
  // With HOME as /home/user/ the prefix becomes /home/user, and /home/user/data/a.png is shown as
  // ~/data/a.png. The slash added in the comparison keeps /home/user2/a.png from matching. A HOME
  // that is unset or not absolute leaves the path whole.
  if (home && *home == '/') {
    std::string prefix = std::filesystem::path(home).lexically_normal().string();
    if (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    if (text.rfind(prefix + "/", 0) == 0) return "~" + text.substr(prefix.size());
  }
  return text;
}

}  // namespace

void ParentsCorner::Show() {
  auto& store = GetWorld().Get<SettingsStore>();
  auto& profiles = GetWorld().Get<ChildProfiles>();
  // The band's number is compared with the button's position, so bandButtons must be in the order
  // narrow, normal, wide.
  int band = int(settings::ReadTracingBand(store));
  for (size_t i = 0; i < bandButtons.size(); ++i)
    if (bandButtons[i]) bandButtons[i]->color = int(i) == band ? colorChosen : colorIdle;
  if (goLeftHandedTick) goLeftHandedTick->SetActive(settings::ReadLeftHanded(store));

  const auto& children = profiles.Children();
  for (size_t i = 0; i < childButtons.size(); ++i) {
    platform::Button* button = childButtons[i].Get();
    if (!button) continue;
    platform::Node& node = button->GetNode();
    node.SetActive(i < children.size());
    if (i >= children.size()) continue;
    if (auto* picture = node.Find("Picture"))
      if (auto* image = picture->GetComponent<platform::Image>())
        image->sprite = ChildChooser::PictureOf(pictures, children[i].picture);
    if (auto* name = node.Find("Name"))
      if (auto* text = name->GetComponent<platform::Text>()) text->text = children[i].name;
    if (auto* ring = node.Find("Ring")) ring->SetActive(children[i].slot == profiles.CurrentSlot());
  }
  if (goAddChild) goAddChild->SetActive(profiles.CanAdd());
  if (textResetName) textResetName->text = profiles.Current().name;
  if (textNote) textNote->text = lastReport_.empty() ? std::string() : Shown(lastReport_);
}

void ParentsCorner::SetBand(int band) {
  // Checked before the cast, so a button bound with a wrong number cannot store a value outside
  // the three bands.
  if (band < 0 || band > 2) return;
  settings::WriteTracingBand(GetWorld().Get<SettingsStore>(), settings::TracingBand(band));
  Show();
}

void ParentsCorner::ToggleLeftHanded() {
  auto& store = GetWorld().Get<SettingsStore>();
  store.SetInt(keys::kLeftHanded, settings::ReadLeftHanded(store) ? 0 : 1);
  Show();
}

void ParentsCorner::ChooseChild(int index) {
  auto& profiles = GetWorld().Get<ChildProfiles>();
  if (index < 0 || size_t(index) >= profiles.Children().size()) return;
  const ChildProfile& child = profiles.Children()[size_t(index)];
  // A tap on the current child edits it in place; a tap on another child switches to it and
  // reloads the scene.
  if (child.slot == profiles.CurrentSlot()) {
    editing_ = child.slot;
    // The child in slot 1 cannot be removed, so the button is hidden for it; RemoveChild applies
    // the same rule.
    if (goRemoveChild) goRemoveChild->SetActive(child.slot > 1);
    if (textRemoveName) textRemoveName->text = child.name;
    if (inputName) inputName->SetTextWithoutNotify(child.name);
    if (goPanelNewChild) goPanelNewChild->SetActive(true);
    const auto& all = ChildProfiles::Pictures();
    // A picture that is not in the list gives all.size(), which PickPicture refuses as out of
    // range.
    PickPicture(int(std::find(all.begin(), all.end(), child.picture) - all.begin()));
    if (inputName) inputName->ActivateInputField();
    return;
  }
  if (!ChildChooser::SwitchChild(GetWorld(), child.slot)) return;
  GetWorld().LoadScene(kSceneName);  // every control of the corner again, for this child
}

void ParentsCorner::OpenNewChild() {
  auto& profiles = GetWorld().Get<ChildProfiles>();
  if (!profiles.CanAdd()) return;
  // Zero makes AddChild add a child instead of changing one.
  editing_ = 0;
  if (goRemoveChild) goRemoveChild->SetActive(false);
  // The first picture no child has yet.
  const auto& all = ChildProfiles::Pictures();
  // Stays 0 when every picture is taken, so two children may share one. With pictures 0 and 1 in
  // use, the loop stops at 2.
  picked_ = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    bool taken = std::any_of(profiles.Children().begin(), profiles.Children().end(),
                             [&](const ChildProfile& c) { return c.picture == all[i]; });
    if (!taken) {
      picked_ = int(i);
      break;
    }
  }
  if (inputName) inputName->SetTextWithoutNotify("");
  if (goPanelNewChild) goPanelNewChild->SetActive(true);
  // Called for the marker, which it moves onto the button of the picture picked above.
  PickPicture(picked_);
  if (inputName) inputName->ActivateInputField();
}

void ParentsCorner::PickPicture(int index) {
  if (index < 0 || size_t(index) >= ChildProfiles::Pictures().size()) return;
  picked_ = index;
  // The choice above counts even when the marker or that picture's button is absent; only the move
  // is skipped.
  if (goChosenPicture && size_t(index) < pictureButtons.size() && pictureButtons[size_t(index)])
    goChosenPicture->SetLocalPosition(pictureButtons[size_t(index)]->GetNode().LocalPosition());
}

void ParentsCorner::AddChild() {
  std::string name = inputName ? inputName->text : std::string();
  if (inputName) inputName->DeactivateInputField();
  // picked_ is used without a check: PickPicture and OpenNewChild take it from this same list,
  // which must therefore hold at least one picture.
  const std::string& picture = ChildProfiles::Pictures()[size_t(picked_)];
  if (editing_ > 0)
    GetWorld().Get<ChildProfiles>().Change(editing_, name, picture);
  else
    GetWorld().Get<ChildProfiles>().Add(name, picture);
  editing_ = 0;
  if (goPanelNewChild) goPanelNewChild->SetActive(false);
  Show();
}

void ParentsCorner::RemoveChild() {
  // Refuses both a new child (0) and the first child (1).
  if (editing_ <= 1) return;
  if (inputName) inputName->DeactivateInputField();
  // Written out while the child is still there, so that its play time is not left in the clock for
  // the child who becomes current.
  GetWorld().Get<PlayClock>().Flush();
  // The exchange clears editing_ before the outcome is known, so a second call stops at the check
  // above, whether or not the removal worked.
  if (!GetWorld().Get<ChildProfiles>().Remove(std::exchange(editing_, 0))) return;
  GetWorld().LoadScene(kSceneName);  // the corner again, for the first child
}

void ParentsCorner::ResetProgress() {
  DataManager::ResetGame(GetWorld().Get<SettingsStore>());
  if (goPanelReset) goPanelReset->SetActive(false);
  Show();
}

void ParentsCorner::OpenReport() {
  platform::World& world = GetWorld();
  // Flushed before the report is read from the store, so that play time still held by the clock is
  // written first.
  world.Get<PlayClock>().Flush();
  const ChildProfile& child = world.Get<ChildProfiles>().Current();
  std::string today = platform::LocalDateToday();
  if (goPanelReport) goPanelReport->SetActive(true);
  if (reportPicture) reportPicture->sprite = ChildChooser::PictureOf(pictures, child.picture);
  if (report)
    report->Show(ProgressReport::Of(world.Get<SettingsStore>(), AlphabetNames(), today), child.name, today);
}

// Builds the file name from the child's name, keeping only letters, digits, hyphens and
// underscores, so a slash or dot in a name cannot change the folder. "Adik 2" gives laporan-Adik2-
// followed by the date; a name with nothing left, in slot 3, gives anak-3 in its place. The result
// is empty when there is no data folder, and callers must test for that.
std::filesystem::path ParentsCorner::ReportFile() const {
  const ChildProfile& child = GetWorld().Get<ChildProfiles>().Current();
  std::string name;
  for (char c : child.name)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') name += c;
  if (name.empty()) name = "anak-" + std::to_string(child.slot);
  const auto& base = platform::storage::BaseDataFolder();
  if (base.empty()) return {};
  return base / "reports" / ("laporan-" + name + "-" + platform::LocalDateToday() + ".png");
}

void ParentsCorner::ExportReport() {
  if (!report) return;
  std::filesystem::path file = ReportFile();
  std::string error = file.empty() ? "there is no data folder" : "";
  std::error_code ec;
  // This form reports through ec instead of throwing, and ec is not read: SaveAs decides whether
  // the export worked.
  if (!file.empty()) std::filesystem::create_directories(file.parent_path(), ec);
  bool saved = !file.empty() && report->SaveAs(file, error);
  if (saved) {
    // Set only on success, so a failed export keeps the path of the last saved report for Show to
    // display.
    lastReport_ = file;
    platform::log::Write("report saved as " + file.string());
  } else {
    platform::log::Error("the report was not saved: " + error);
  }
  if (report->textSaved)
    report->textSaved->text = saved ? locale::Translate(GetWorld(), "Disimpan: %s", {Shown(file)})
                                    : locale::Translate(GetWorld(), "Laporan tidak dapat disimpan.");
}

}  // namespace jejak
