/*
 * Plays reading levels from a map: it finds the pulsing level, opens it with a tap, reads its
 * cards in order, returns by the back button and checks what the map made of it. Levels come in
 * two schemes, told apart by the components on the level's node: one keeps progress as keys in the
 * SettingsStore, the other in integer list files. PulsingLevel, PaintedCompleted, Facts and
 * Recorded each handle both. PlayReadingLevels drives the loop, stops at the first failure and
 * finally compares the wallet's growth with 3 stars for each level read.
 */
#include "app/autoplay/reading_autoplay.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "app/autoplay/scene_robot.h"
#include "maps/level_buttons/button_level_selection_click.h"
#include "maps/level_buttons/membaca_button_level_selection_click_new.h"
#include "maps/level_files/int_list_file.h"
#include "maps/level_nodes/level_unlock.h"
#include "maps/level_unlock/level_selection_unlock.h"
#include "minigames/membaca/membaca_huruf_jawi.h"
#include "platform/core/camera.h"
#include "platform/core/tintable.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/storage/data_folder.h"
#include "rewards/wallet/star_manager.h"
#include "shell/settings/level_settings.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/wallet_keys.h"

namespace jejak {

namespace {

using platform::Node;

// The file name of an asset without its folders and extension ("audio/letters/ain.ogg": "ain").
std::string Stem(const platform::Asset* asset) {
  // A missing clip prints as "?" in the level's line.
  if (!asset) return "?";
  std::string path = asset->AssetPath();
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the path stays whole. The
  // cut below is at the first dot: "a.b.ogg" gives "a".
  path = path.substr(path.find_last_of('/') + 1);
  return path.substr(0, path.find('.'));
}

class ReadingRobot : public autoplay::SceneRobot {
 public:
  using SceneRobot::SceneRobot;

  // Looked up on each call and not kept, because the robot leaves the map's scene and comes back
  // between levels.
  Node* Levels() const { return world_.FindByName("Levels"); }
  Node* Level(int i) const { return Levels() ? Levels()->Child(size_t(i)) : nullptr; }
  int LevelCount() const { return Levels() ? int(Levels()->ChildCount()) : 0; }

  void TapNode(const Node& node) {
    if (platform::Camera* camera = platform::Camera::Main(world_))
      Tap(camera->WorldToScreen(node.WorldPosition()));
  }

  /// The pulsing level (the last one when several pulse); -1 when none.
  int PulsingLevel() const {
    // A level carries its pulse flag on one of two components, depending on its scheme, so both
    // are asked. The result is a zero-based child index, while the printed lines add 1.
    int found = -1;
    for (int i = 0; i < LevelCount(); ++i) {
      Node* level = Level(i);
      if (auto* unlock = level->GetComponent<MembacaLevelUnlock>(); unlock && unlock->isLatestUnlockLevel)
        found = i;
      if (auto* button = level->GetComponent<MembacaButtonLevelSelectionClickNew>();
          button && button->isCurrentlyUnlockable)
        found = i;
    }
    return found;
  }
  bool PaintedCompleted(int i) const {
    Node* level = Level(i);
    Node* disc = level ? level->Child(0) : nullptr;
    auto* tint = disc ? disc->GetComponent<platform::Tintable>() : nullptr;
    if (!tint) return false;
    // Levels of the key scheme have a fixed completed colour. The others compare with the first
    // entry of the unlock store's colours, and count as not completed when the store or its
    // colours are missing.
    if (level->GetComponent<MembacaLevelUnlock>()) return tint->GetTint() == LevelUnlockNode::kCompletedColor;
    LevelSelectionUnlock* store = LevelSelectionUnlock::Instance();
    return store && !store->btnUnlockableColor.empty() && tint->GetTint() == store->btnUnlockableColor[0];
  }
  std::string Describe(const std::string& map) const {
    std::string completed;
    // Children 0 and 2 painted completed print as "1,3".
    for (int i = 0; i < LevelCount(); ++i)
      if (PaintedCompleted(i)) completed += (completed.empty() ? "" : ",") + std::to_string(i + 1);
    const int pulsing = PulsingLevel();
    return "map " + map + " completed " + (completed.empty() ? "none" : completed) + " pulsing " +
           (pulsing < 0 ? "none" : std::to_string(pulsing + 1));
  }

  struct LevelFacts {
    std::string scene, letter, word;
    int id = 0;  ///< the level id (keys) or its index (store)
  };
  // Copies what the level's button holds. It must be called while the map is open, because the tap
  // on the level leads away from the node it reads.
  LevelFacts Facts(int i) const {
    Node* level = Level(i);
    if (auto* b = level->GetComponent<MembacaButtonLevelSelectionClick>()) {
      auto* unlock = level->GetComponent<MembacaLevelUnlock>();
      // Without its unlock component the level gets id -1.
      return {b->levelName, Stem(b->clipLetter.get()), b->word, unlock ? unlock->levelId : -1};
    }
    if (auto* b = level->GetComponent<MembacaButtonLevelSelectionClickNew>())
      return {b->levelName, Stem(b->clipLetter.get()), b->word, b->setQuestionIndex};
    // A node with neither button gives an empty scene name, which PlayReadingLevels reports as a
    // level that did not open.
    return {};
  }

  /// Reads the open reading game card by card; the cards' kinds in the order read ("" when stuck).
  std::string ReadCards(MembacaHurufJawi& game) {
    // An enabled collider is the sign that a card takes taps; a missing card or collider counts as
    // not live.
    auto live = [&](size_t k) {
      Node* card = k < game.listOfAnswerGo.size() ? game.listOfAnswerGo[k].Get() : nullptr;
      auto* collider = card ? card->GetComponent<platform::Collider2D>() : nullptr;
      return collider && collider->Enabled();
    };
    if (!PlayUntil([&] { return live(0); }, 5)) return {};
    // A child's stray tap on a waiting card first: it reads nothing.
    if (game.listOfAnswerGo.size() > 1 && game.listOfAnswerGo.back()) {
      // The last card is the one sure to be waiting while the first is live. With a single card
      // the two would be the same, hence the size check above.
      TapNode(*game.listOfAnswerGo.back());
      if (game.totalCorrectAnswer != 0) return {};
    }
    std::string cards;
    for (size_t k = 0; k < game.listOfAnswerGo.size(); ++k) {
      // The cards are read strictly in list order. Each must become live within 3 seconds, and its
      // tap must raise the count by exactly one; otherwise the empty result tells the caller the
      // game is stuck.
      if (!PlayUntil([&] { return live(k); }, 3)) return {};
      const int before = game.totalCorrectAnswer;
      TapNode(*game.listOfAnswerGo[k]);
      if (game.totalCorrectAnswer != before + 1) return {};
      // The kind follows from the card's position alone. A letter card followed by a word card
      // gives "LW"; a kind that is neither gives P.
      const auto kind = MembacaHurufJawi::CardAt(k);
      cards += kind == MembacaHurufJawi::Card::Letter ? 'L'
               : kind == MembacaHurufJawi::Card::Word ? 'W'
                                                      : 'P';
      // No pause follows the last card, so the caller notes the frame right after its tap.
      if (k + 1 < game.listOfAnswerGo.size()) Play(0.25f);  // the card's sound; a child looks at the next
    }
    return cards;
  }
};

// What the map keeps of level `id` on its scheme: completed with 3 stars.
bool Recorded(platform::World& world, bool store, int id) {
  if (!store) {
    // Finishing a level must also open the next one: after id 4 the key of level 5 has to exist.
    auto& settings = world.Get<SettingsStore>();
    return settings::MembacaLevelCompleted(settings, id) &&
           settings::MembacaLevelTotalStars(settings, id) == 3 &&
           settings.HasKey(keys::MembacaLevelKey(id + 1));
  }
  LevelSelectionUnlock* unlock = LevelSelectionUnlock::Instance();
  if (!unlock) return false;
  std::vector<int32_t> completed, stars;
  std::string error;
  // Both lists are read back from the data folder, so this checks what was stored and not what the
  // unlock store holds in memory. An unreadable file counts as not recorded.
  if (!ReadIntListFile(platform::storage::PathInDataFolder(unlock->LevelFileName()), completed, error) ||
      !ReadIntListFile(platform::storage::PathInDataFolder(unlock->StarFileName()), stars, error))
    return false;
  // The first list holds ids, the second is indexed by id: completed 0, 1 with stars 3, 3 passes
  // for id 1. The size test must come before the access.
  return std::find(completed.begin(), completed.end(), id) != completed.end() && size_t(id) < stars.size() &&
         stars[size_t(id)] == 3;
}

int Wallet(platform::World& world) {
  // The star manager's total is used where one exists, otherwise the stored value.
  return StarManager::instance ? StarManager::instance->totalStar
                               : world.Get<SettingsStore>().GetInt(keys::kTotalStarCollected);
}

}  // namespace

bool IsReadingMap(const std::string& map) {
  return map == "Peta Membaca Awal" || map == "Peta Membaca Akhir";
}

int PlayReadingLevels(platform::World& world, const std::string& map, int levels, std::ostream& out) {
  ReadingRobot robot(world, out);
  // Read before the first level, so stars already in the data folder do not count as paid.
  const int walletBefore = Wallet(world);
  int read = 0;
  bool agree = true;
  for (int n = 0; n < levels; ++n) {
    robot.Play(1.2f);  // the camera glides to the level to read
    const int level = robot.PulsingLevel();
    if (level < 0) {
      out << "autoplay: no level pulses on " << map << "\n";
      break;
    }
    const ReadingRobot::LevelFacts facts = robot.Facts(level);
    // The scheme is noted before the tap as well, since Recorded needs it only after the robot has
    // been away from the map.
    const bool store = robot.Level(level)->GetComponent<MembacaButtonLevelSelectionClickNew>() != nullptr;
    robot.TapNode(*robot.Level(level));
    // The empty name is tested first, so a level without a known button is not waited for.
    if (facts.scene.empty() || !robot.InScene(facts.scene, 10)) {
      out << "autoplay: level " << level + 1 << " did not open the reading game\n";
      break;
    }
    MembacaHurufJawi* game = MembacaHurufJawi::instance.Get();
    const std::string cards = game ? robot.ReadCards(*game) : std::string();
    // Read before the award plays. Without a game instance it is false, so the line says "(not
    // finished)" and the loop ends below.
    const bool over = game && game->IsGameOver();
    const uint64_t readAt = world.GetTime().frameCount;
    // The award plays out: the panel, the stars, the praise, the back button lit.
    robot.PlayUntil(
        [&] {
          Node* back = world.FindByName("Button Home");
          return back && back->Child(2) && back->Child(2)->ActiveSelf();
        },
        12);
    robot.Play(1.0f);  // the praise stands; a child looks at it before going back
    out << "level " << level + 1 << " letter " << facts.letter << " word " << facts.word << " cards "
        << (cards.empty() ? "-" : cards) << " stars " << (game ? game->totalStar : 0)
        << (over ? "" : " (not finished)") << "\n";
    // For crash tests that stop the game at every frame of the finish: where it lies.
    out << "frames of level " << level + 1 << ": " << readAt << " to " << world.GetTime().frameCount << "\n";
    if (!over) break;
    if (!robot.TapUi("Canvas/Panel Game Over/Box/Home Button") || !robot.InScene(map, 10)) {
      out << "autoplay: the back button did not return to " << map << "\n";
      break;
    }
    robot.Play(0.3f);
    // Counted before the checks below, so the wallet is still expected to hold this level's 3
    // stars when one of them fails.
    ++read;
    if (!Recorded(world, store, facts.id)) {
      out << "autoplay: level " << level + 1 << " is not recorded on the map's " << (store ? "files" : "keys")
          << "\n";
      agree = false;
    }
    if (!robot.PaintedCompleted(level)) {
      out << "autoplay: level " << level + 1 << " is not painted completed\n";
      agree = false;
    }
    // The map's last level has no successor: with 10 levels, index 9 skips this check.
    if (level + 1 < robot.LevelCount() && robot.PulsingLevel() != level + 1) {
      out << "autoplay: level " << level + 2 << " does not pulse after level " << level + 1 << "\n";
      agree = false;
    }
    // The loop stops only after the three checks, so one bad level can report more than one line.
    if (!agree) break;
  }
  robot.Play(1.0f);  // the map's fade-in ends, for a screenshot
  const int paid = Wallet(world) - walletBefore;
  out << robot.Describe(map) << " paid " << paid << "\n";
  // Two levels read must have paid 6. Stars paid for a level that was not counted as read also
  // show up here as a mismatch.
  if (paid != 3 * read) {
    out << "autoplay: the wallet grew by " << paid << ", not " << 3 * read << "\n";
    agree = false;
  }
  // Success needs the full number of levels and no failed check; stopping early gives 1 even if
  // the levels read were right.
  return read == levels && agree ? 0 : 1;
}

}  // namespace jejak
