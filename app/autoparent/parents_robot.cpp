/*
 * Plays a parent's session by taps and checks what the screens show against the profiles and
 * settings behind them. RunParentsRobot lets RunAutoplay earn a level for the first child, then
 * keeps that child's wallet, level count and picture as the baseline to compare with after a visit
 * to the second child. ParentsRobot supplies the walks between home, the corner and the letters
 * map, and remembers whether a check has failed. Many failed checks are only noted so that later
 * ones still report, while a required tap or scene that fails ends the run with status 1. The
 * order matters, since each stage starts from the scene and the current child the one before it
 * left.
 */
#include "app/autoparent/parents_robot.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "app/autoplay/autoplay_command.h"
#include "app/autoplay/scene_robot.h"
#include "maps/level_nodes/level_unlock.h"
#include "platform/core/tintable.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/wallet/star_manager.h"
#include "shell/links/parent_gate.h"
#include "shell/parents/parents_corner.h"
#include "shell/settings/child_profiles.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/tracing_preferences.h"
#include "shell/settings/wallet_keys.h"
#include "shell/settings/wallet_settings.h"

namespace jejak {
namespace {

constexpr const char* kCorner = ParentsCorner::kSceneName;
// Also handed to RunAutoplay as its map, so it has to match a scene name in that robot's chooser
// table.
constexpr const char* kLettersMap = "Peta Abc Besar";
constexpr const char* kFirstChild = "Aisyah";
constexpr const char* kSecondChild = "Adam";
// Counted from 0 as in ChildProfiles::Pictures(). The panel's buttons count from 1, so this one is
// tapped as "Picture 3".
constexpr int kSecondPicture = 2;  // the elephant

// OpenCorner, WalletOnHome, HomePicture, LettersMapDone and ChooseOnHome expect home on the
// screen; BackHome expects the corner. A walk that fails halfway leaves the robot wherever it got
// to.
class ParentsRobot : public autoplay::SceneRobot {
 public:
  using SceneRobot::SceneRobot;

  // Hands `holds` back so that the caller decides: return at once when later steps depend on it,
  // or ignore it and let Failed() turn the exit status at the end.
  bool Check(bool holds, const std::string& what) {
    out_ << (holds ? "ok: " : "FAILED: ") << what << "\n";
    failed_ = failed_ || !holds;
    return holds;
  }
  bool Failed() const { return failed_; }

  /// Home's settings, the gate's question answered on the pad, the corner.
  bool OpenCorner() {
    if (!TapUi("Canvas/Button Settings")) return false;
    Play(0.6f);
    if (!TapUi("Canvas/Panel Settings/Box/Parents Button")) return false;
    Play(0.3f);
    auto* gate = world_.FindComponent<ParentGate>();
    // The node may exist while hidden, so being active is what counts. Returning on failure also
    // keeps a null gate from being read below.
    if (!Check(gate && gate->GetNode().ActiveInHierarchy(), "the parent gate asks its question"))
      return false;
    // One key per decimal digit, from the left: an answer of 12 taps "Key 1", then "Key 2".
    for (char digit : std::to_string(gate->Current().answer)) {
      if (!TapUi(std::string("Canvas/Parent Gate/Gate/Box/Key ") + digit)) return false;
    }
    if (!TapUi("Canvas/Parent Gate/Gate/Box/Key OK")) return false;
    return Check(InScene(kCorner, 5), "the right answer opens the parents' corner");
  }

  bool BackHome() { return TapUi("Canvas/Button Home") && ArriveHome("autoparent"); }

  // Reads the number painted in the stars panel, not the stored one, so the screen itself is
  // checked. -1 means the button or the text was not there.
  int WalletOnHome() {
    if (!TapUi("Canvas/Button Stars")) return -1;
    Play(0.6f);

    auto* total = FindPath("Canvas/Panel Stars/Box/Total");
    auto* text = total ? total->GetComponent<platform::Text>() : nullptr;
    // atoi gives 0 for text that does not begin with a number, so -1 is kept for a missing text.
    int shown = text ? std::atoi(text->text.c_str()) : -1;
    // Closed again because callers go on tapping home's other buttons.
    TapUi("Canvas/Panel Stars/Box/Close Button");
    Play(0.5f);
    return shown;
  }

  // The asset path is comparable with a child's `picture` and with the entries of
  // ChildProfiles::Pictures(). Empty when the node, its image or the sprite is missing.
  std::string HomePicture() {
    auto* node = FindPath("Canvas/Button Child/Picture");
    auto* image = node ? node->GetComponent<platform::Image>() : nullptr;
    return image && image->sprite ? image->sprite->AssetPath() : std::string();
  }

  /// The letters map opened from home's tile: its completed levels, -1 when it did not open.
  int LettersMapDone() {
    if (!TapUi("Canvas/Panel Modul/Button Huruf") || !InScene(kLettersMap, 10)) {
      out_ << "autoparent: the letters map did not open (scene " << world_.ActiveSceneName() << ")\n";
      return -1;
    }
    Play(1.5f);    // the camera glides to the current level
    int done = 0;  // the level nodes painted completed
    for (auto* level : world_.FindComponents<LevelUnlock>()) {
      // The colour sits on the level's first child. Only an exact match with the completed colour
      // counts; a level without a picture or tint is passed over.
      platform::Node* picture = level->GetNode().Child(0);
      auto* tint = picture ? picture->GetComponent<platform::Tintable>() : nullptr;
      if (tint && tint->GetTint() == LevelUnlockNode::kCompletedColor) ++done;
    }
    PressBack();
    // A failed return is -1 too, so it cannot pass for a map with 0 levels done.
    if (!ArriveHome("autoparent")) return -1;
    return done;
  }

  // `index` counts from 0 and the chooser's nodes from 1: 0 taps "Child 1".
  bool ChooseOnHome(int index) {
    if (!TapUi("Canvas/Button Child")) return false;
    Play(0.3f);
    if (!TapUi("Canvas/Panel Children/Box/Child " + std::to_string(index + 1))) return false;
    Play(0.2f);
    return ArriveHome("autoparent");
  }

 private:
  // Goes from false to true once and is not reset, so a later success cannot hide an earlier
  // failure.
  bool failed_ = false;
};

// Compares the eight signature bytes that open every PNG file. A missing file or one shorter than
// eight bytes leaves the stream failed, which gives false; the picture data after the signature is
// not read.
bool IsPng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  return in && std::string(magic, 8) == "\x89PNG\r\n\x1a\n";
}

}  // namespace

int RunParentsRobot(platform::World& world, std::ostream& out) {
  ParentsRobot robot(world, out);
  auto& profiles = world.Get<ChildProfiles>();
  auto& store = world.Get<SettingsStore>();
  // Slots count from 1, positions in Children() from 0. SwitchTo is called only when another child
  // is current.
  if (!robot.Check(profiles.CurrentSlot() == 1 || profiles.SwitchTo(1), "the first child plays")) return 1;
  const size_t childrenBefore = profiles.Children().size();
  out << "children " << childrenBefore << " at the start\n";

  // The first child's progress: one level of the letters map traced, its stars in the wallet.
  const int walletBefore = settings::TotalStars(store);
  AutoplayOptions play;
  play.map = kLettersMap;
  play.levels = 1;
  if (!robot.Check(RunAutoplay(world, play, out) == 0, "the first child traced a level")) return 1;
  world.Get<platform::Graphics>().SetRenderer(nullptr);  // nothing is looked at until the report
  // RunAutoplay ends on the map after its last level, so one back press should lead home.
  robot.PressBack();
  if (!robot.Check(robot.ArriveHome("autoparent"), "home again")) return 1;
  const int firstWallet = store.GetInt(keys::kTotalStarCollected);
  // LettersMapDone comes back to home, which is where HomePicture has to be read.
  const int firstLevels = robot.LettersMapDone();
  const std::string firstPicture = robot.HomePicture();
  // Stars paid by the level, on what the child had: a child who shopped may hold fewer than 100.
  robot.Check(firstWallet > walletBefore && firstLevels >= 1,
              "the first child has stars (" + std::to_string(firstWallet) + ") and levels (" +
                  std::to_string(firstLevels) + ")");

  // The first child named on its own picture (the current one's), then a second child added in the
  // corner unless an earlier run did.
  if (!robot.OpenCorner()) return 1;
  // Empty only until the child has been named, so a second run on the same data skips the typing
  // and goes straight to the check.
  if (profiles.Children()[0].name.empty()) {
    if (!robot.TapUi("Canvas/Right/Child 1")) return 1;
    robot.Play(0.3f);
    robot.TapUi("Canvas/Panel New Child/Box/Name Field");
    // The text is queued, and the Play after it gives the game frames to take it in before OK is
    // tapped.
    world.Get<platform::Input>().QueueText(kFirstChild);
    robot.Play(0.2f);
    if (!robot.TapUi("Canvas/Panel New Child/Box/OK Button")) return 1;
    robot.Play(0.3f);
  }
  robot.Check(profiles.Children()[0].name == kFirstChild && profiles.Children()[0].picture == firstPicture,
              "the first child is " + std::string(kFirstChild) + ", its picture kept");
  if (profiles.Children().size() < 2) {
    if (!robot.TapUi("Canvas/Right/Add Child Button")) return 1;
    robot.Play(0.3f);
    robot.TapUi("Canvas/Panel New Child/Box/Name Field");
    world.Get<platform::Input>().QueueText(kSecondChild);
    robot.Play(0.2f);
    robot.TapUi("Canvas/Panel New Child/Box/Picture " + std::to_string(kSecondPicture + 1));
    if (!robot.TapUi("Canvas/Panel New Child/Box/OK Button")) return 1;
    robot.Play(0.3f);
  }
  const auto& children = profiles.Children();
  // The size is tested first, so position 1 is read only when it exists. Exactly two are required:
  // a third child left in the data fails here.
  robot.Check(children.size() == 2 && children[1].name == kSecondChild &&
                  children[1].picture == ChildProfiles::Pictures()[kSecondPicture],
              "the second child is " + std::string(kSecondChild) + " with the elephant");
  // Tapping a child who is not current chooses that child; tapping the current one opens its
  // panel, as with "Child 1" above.
  if (!robot.TapUi("Canvas/Right/Child 2") || !robot.InScene(kCorner, 5)) return 1;
  robot.Play(0.3f);
  robot.Check(profiles.CurrentSlot() == 2, "the second child's picture chose that child");
  if (!robot.BackHome()) return 1;
  robot.Check(robot.HomePicture() == ChildProfiles::Pictures()[kSecondPicture], "home shows the elephant");
  // This run earns nothing for the second child, so a repeated run on the same data can still
  // expect 100 stars and no levels.
  robot.Check(robot.WalletOnHome() == 100, "the second child's wallet is fresh (100)");
  robot.Check(robot.LettersMapDone() == 0, "the second child's letters map has nothing done");

  // Back to the first child on home's chooser, with everything it had.
  if (!robot.ChooseOnHome(0)) return 1;
  robot.Check(profiles.CurrentSlot() == 1 && robot.HomePicture() == firstPicture,
              "home shows the first child");
  // Screen text against the stored number kept earlier, so this covers both the switch back and
  // what home displays.
  robot.Check(robot.WalletOnHome() == firstWallet,
              "the first child's wallet is back (" + std::to_string(firstWallet) + ")");
  robot.Check(robot.LettersMapDone() == firstLevels, "the first child's levels are back");

  // The first child's tracing settings, and the report.
  if (!robot.OpenCorner()) return 1;
  robot.TapUi("Canvas/Left/Band Lebar");
  // Tapped only while the mode is off, so a run that finds it on leaves it on.
  if (!settings::ReadLeftHanded(store)) robot.TapUi("Canvas/Left/Left Hand Button");
  robot.Play(0.2f);
  robot.Check(settings::ReadTracingBand(store) == settings::TracingBand::Wide, "the wide band is set");
  robot.Check(settings::ReadLeftHanded(store), "left-handed mode is on");
  if (!robot.TapUi("Canvas/Right/Report Button")) return 1;
  robot.Play(0.5f);
  auto* alif = robot.FindPath("Canvas/Panel Report/Page/Letters/Letter alif/Count");
  auto* count = alif ? alif->GetComponent<platform::Text>() : nullptr;
  robot.Check(count && !count->text.empty(), "the report shows the letter the first child traced (alif " +
                                                 (count ? count->text : std::string("?")) + ")");
  if (!robot.TapUi("Canvas/Panel Report/Page/Save Button")) return 1;
  robot.Play(0.2f);
  auto* corner = world.FindComponent<ParentsCorner>();
  std::filesystem::path report = corner ? corner->LastReportFile() : std::filesystem::path();
  // An empty path, from a missing corner or no saved report, fails before IsPng opens anything.
  robot.Check(!report.empty() && IsPng(report), "the report is saved as a picture");

  // A third child added by mistake and removed again: chosen, its own picture, remove, yes.
  robot.TapUi("Canvas/Panel Report/Page/Close Button");
  robot.Play(0.2f);
  if (!robot.TapUi("Canvas/Right/Add Child Button")) return 1;
  robot.Play(0.3f);
  world.Get<platform::Input>().QueueText("Temp");
  robot.Play(0.1f);
  if (!robot.TapUi("Canvas/Panel New Child/Box/OK Button")) return 1;
  robot.Play(0.2f);
  // The slot is kept now because the folder check needs it after the child has left the list. 0
  // stands for "not added" and fails the test for a slot above 1.
  const int third = profiles.Children().size() == 3 ? profiles.Children()[2].slot : 0;
  if (!robot.Check(third > 1, "a third child is added") || !robot.TapUi("Canvas/Right/Child 3") ||
      !robot.InScene(kCorner, 5))
    return 1;
  robot.Play(0.3f);
  // The third child is current by now, so this tap on its picture opens the panel with the remove
  // button instead of choosing the child.
  for (const char* tap : {"Canvas/Right/Child 3", "Canvas/Panel New Child/Box/Remove Button",
                          "Canvas/Panel Remove/Box/Yes Button"}) {
    if (!robot.TapUi(tap)) return 1;
    robot.Play(0.3f);
  }
  // Removing the current child must also hand the play back to slot 1, not just shorten the list.
  robot.Check(
      robot.InScene(kCorner, 5) && profiles.Children().size() == 2 && profiles.CurrentSlot() == 1 &&
          !std::filesystem::exists(platform::storage::BaseDataFolder() / ChildProfiles::FolderOf(third)),
      "the third child is removed with its folder; the first child plays");
  out << "children " << profiles.Children().size() << " report " << report.filename().string() << "\n";
  return robot.Failed() ? 1 : 0;
}

}  // namespace jejak
