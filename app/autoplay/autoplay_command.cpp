/*
 * Plays levels of a chosen map from the logo on and judges them by the scenes that open, the
 * stored word and the colours on the map. RunAutoplay finds the map's button in the chooser table,
 * hands own-word and reading maps to their own players, and otherwise loops: open a level, trace
 * its word with RobotFinger, wait for the celebration, move on. Road answers what the map shows,
 * from the components and tints of the nodes under "Levels". The same table feeds MapSceneNames,
 * so the printed list and the maps that can be opened stay in step.
 */
#include "app/autoplay/autoplay_command.h"

#include <cstdlib>
#include <ostream>
#include <utility>
#include <vector>

#include "app/autoplay/own_word_autoplay.h"
#include "app/autoplay/reading_autoplay.h"
#include "app/autoplay/scene_robot.h"
#include "app/autotrace/robot_finger.h"
#include "app/autotrace/stroke_atlas.h"
#include "content/content_paths.h"
#include "content/letter_code_text.h"
#include "maps/level_buttons/button_level_selection_click.h"
#include "maps/level_buttons/button_level_selection_click_new_unlockable.h"
#include "maps/level_nodes/level_unlock.h"
#include "maps/level_unlock/level_button.h"
#include "maps/level_unlock/level_selection_unlock.h"
#include "platform/core/camera.h"
#include "platform/core/tintable.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/rect_transform.h"
#include "shell/settings/scene_settings.h"
#include "shell/settings/settings_store.h"
#include "tracing/engine/game_manager_suku_kata.h"

namespace jejak {

namespace {

using platform::Node;
using platform::Vec2;

// The module chooser's buttons, in its order, and the map each opens.
const std::vector<std::pair<std::string, std::string>>& Chooser() {
  // Look maps up by the scene name, the first of each pair: button names do not follow it, as
  // "Button Suku Kata" opens "Peta Abc Kecil". The order is also the order MapSceneNames returns.
  static const std::vector<std::pair<std::string, std::string>> buttons = {
      {"Peta Abc Besar", "Canvas/Panel Modul/Button Huruf"},
      {"Peta Abc Kecil", "Canvas/Panel Modul/Button Suku Kata"},
      {"Peta Abc Konsonan", "Canvas/Panel Modul/Button Perkataan"},
      {"Peta Abc Vokal", "Canvas/Panel Modul/Button Perkataan Panjang"},
      {"Peta Perkataan Sendiri", "Canvas/Panel Modul/Button Perkataan Sendiri"},
      {"Peta Membaca Awal", "Canvas/Panel Modul/Button Membaca Awal"},
      {"Peta Membaca Akhir", "Canvas/Panel Modul/Button Membaca Akhir"},
  };
  return buttons;
}

// A level's index is its place under "Levels", from 0; printed numbers are one higher. LevelScene,
// LevelWord and TapLevel use that node unchecked, so call them only with the map active and an
// index below LevelCount(). The other readers cope with a missing node.
class Road : public autoplay::SceneRobot {
 public:
  using SceneRobot::SceneRobot;

  // ---- the map as it is painted ----

  Node* Levels() const { return world_.FindByName("Levels"); }

  /// The pulsing level (the last one when several pulse); -1 when none.
  int PulsingLevel() const {
    Node* levels = Levels();
    int found = -1;
    if (!levels) return found;
    for (size_t i = 0; i < levels->ChildCount(); ++i) {
      Node* level = levels->Child(i);
      // Levels come with one of two unlocking components, each with its own flag, so both are
      // asked.
      if (auto* unlock = level->GetComponent<LevelUnlockNode>(); unlock && unlock->isLatestUnlockLevel)
        found = int(i);
      if (auto* button = level->GetComponent<LevelButton>(); button && button->isCurrentlyUnlockable)
        found = int(i);
    }
    return found;
  }

  // False covers both "another colour" and "nothing to read": no level, no picture, no tint.
  bool PaintedCompleted(int index) const {
    Node* levels = Levels();
    Node* level = levels ? levels->Child(size_t(index)) : nullptr;
    Node* picture = level ? level->Child(0) : nullptr;
    auto* tint = picture ? picture->GetComponent<platform::Tintable>() : nullptr;
    if (!tint) return false;
    if (level->GetComponent<LevelUnlockNode>()) return tint->GetTint() == LevelUnlockNode::kCompletedColor;
    // Levels without a LevelUnlockNode take their completed colour from the scene's
    // LevelSelectionUnlock, as the first entry of its list.
    LevelSelectionUnlock* store = LevelSelectionUnlock::Instance();
    return store && !store->btnUnlockableColor.empty() && tint->GetTint() == store->btnUnlockableColor[0];
  }

  // With the first two levels completed and index 2 pulsing, this gives "completed 1,2 pulsing 3"
  // after the map's name.
  std::string Describe(const std::string& map) const {
    std::string completed;
    Node* levels = Levels();
    for (size_t i = 0; levels && i < levels->ChildCount(); ++i)
      if (PaintedCompleted(int(i))) completed += (completed.empty() ? "" : ",") + std::to_string(i + 1);
    int pulsing = PulsingLevel();
    return "map " + map + " completed " + (completed.empty() ? "none" : completed) + " pulsing " +
           (pulsing < 0 ? "none" : std::to_string(pulsing + 1));
  }

  /// The scene a level's button opens (the tracing scene of its progress scheme).
  std::string LevelScene(int index) const {
    // Either button component may hold the scene name. With neither the result is empty, which
    // RunAutoplay treats as a level that cannot be opened.
    Node* level = Levels()->Child(size_t(index));
    if (auto* b = level->GetComponent<ButtonLevelSelectionClick>()) return b->levelName;
    if (auto* b = level->GetComponent<ButtonLevelSelectionClickNewUnlockable>()) return b->levelName;
    return {};
  }

  int LevelCount() const { return Levels() ? int(Levels()->ChildCount()) : 0; }

  /// The letter codes a level's button traces.
  std::string LevelWord(int index) const {
    Node* level = Levels()->Child(size_t(index));
    if (auto* b = level->GetComponent<ButtonLevelSelectionClick>()) return b->word;
    if (auto* b = level->GetComponent<ButtonLevelSelectionClickNewUnlockable>()) return b->word;
    return {};
  }

  // Levels lie in the world, not on the canvas, so the tap goes through the main camera. True
  // means only that a tap was sent; whether it hit shows in the scene that follows.
  bool TapLevel(int index) {
    Node* level = Levels()->Child(size_t(index));
    platform::Camera* camera = platform::Camera::Main(world_);
    if (!camera) return false;
    Tap(camera->WorldToScreen(level->WorldPosition()));
    return true;
  }
};

}  // namespace

const std::vector<std::string>& MapSceneNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (auto& [map, button] : Chooser()) v.push_back(map);
    return v;
  }();
  return names;
}

int PrintMapSceneNames(std::ostream& out) {
  for (auto& name : MapSceneNames()) out << name << "\n";
  return 0;
}

// Returns 2 when the stroke atlas does not load, 1 when the road breaks off, 0 when as many levels
// finished as were asked for. On maps played by the loop below, a count of 0 just opens the map
// and succeeds.
int RunAutoplay(platform::World& world, const AutoplayOptions& options, std::ostream& out) {
  autotrace::StrokeAtlas atlas;
  std::string error;
  // Loaded before anything is played, since the finger cannot trace without it.
  if (!atlas.Load(error)) {
    out << "autoplay: " << error << "\n";
    return 2;
  }
  world.Get<platform::Graphics>().SetRenderer(nullptr);  // nothing is looked at
  Road road(world, out);

  // The logo and the preloader go on by themselves.
  if (!road.ArriveHome("autoplay")) return 1;
  std::string button;
  for (auto& [map, path] : Chooser())
    if (map == options.map) button = path;
  if (!road.TapUi(button)) return 1;
  if (!road.InScene(options.map, 10)) {
    out << "autoplay: the map " << options.map << " did not open\n";
    return 1;
  }
  // These maps have their own players, whose exit status is passed on; the loop below is not run
  // for them.
  if (options.map == kOwnWordMap) return PlayOwnWordLevels(world, atlas, options.levels, out);
  if (IsReadingMap(options.map)) return PlayReadingLevels(world, options.map, options.levels, out);

  // The first level is tapped on the map; each later one comes by the tracing scene's Next, which
  // must bring the map's next level; after the last one the scene's own back button leads to the map.
  int finished = 0;
  // Carried from round to round: taken from the pulsing level at first, then raised by one after
  // each Next.
  int level = -1;
  bool cameByNext = false;
  for (int n = 0; n < options.levels; ++n) {
    if (!cameByNext) {
      // The wait must come before the tap, because TapLevel aims at the spot where the level lies
      // on the screen at that moment.
      road.Play(1.2f);  // the camera glides to the current level
      level = road.PulsingLevel();
      if (level < 0) {
        out << "autoplay: no level pulses on " << options.map << "\n";
        break;
      }
      const std::string scene = road.LevelScene(level);
      // Evaluated from left to right: the scene must be known, then the tap sent, and only then is
      // the scene awaited.
      if (scene.empty() || !road.TapLevel(level) || !road.InScene(scene, 10)) {
        out << "autoplay: level " << level + 1 << " did not open the tracing scene\n";
        break;
      }
    }
    // Remembered because Next passes through the map and must come back to this same scene.
    const std::string tracingScene = world.ActiveSceneName();
    autotrace::RobotFinger finger(world, atlas);
    std::string codes = settings::WordToTrace(world.Get<SettingsStore>());
    auto runs = finger.TraceWord();
    const uint64_t tracedAt = world.GetTime().frameCount;
    // One run is due for each character of `codes`: three codes need three runs, all completed.
    // Too few runs fail even when each of them succeeded.
    bool traced = runs.size() == codes.size();
    for (auto& r : runs) traced = traced && r.completed;
    // The celebration is awaited only after a full trace; otherwise the wait would be for
    // something the tracing has not earned.
    bool celebrated = traced && finger.WaitForCelebration();
    GameManagerSukuKata* manager = finger.Manager();
    int stars = manager ? manager->starsEarned : 0;
    out << "level " << level + 1 << " word " << codes << " ("
        << content::JawiTextOfCodes(codes, content::AssetsRoot()) << ") stars " << stars
        << (celebrated ? "" : " (not finished)") << "\n";
    // For crash tests that stop the game at every frame of the finish: where it lies.
    out << "frames of level " << level + 1 << ": " << tracedAt << " to " << world.GetTime().frameCount
        << "\n";
    // One unfinished level ends the road, and `finished` stays below the number asked for, so the
    // status is 1.
    if (!celebrated) break;
    ++finished;

    if (n + 1 < options.levels) {
      // Next: the map, and straight on to its next level with that level's word.
      if (!road.TapUi("Canvas/NextButton") || !road.InScene(options.map, 10)) {
        out << "autoplay: Next after level " << level + 1 << " did not lead through " << options.map << "\n";
        break;
      }
      // On a map of 3 levels, index 2 is the last: 2 + 1 >= 3 stops here. More levels were asked
      // for than the map has left, so the run ends with status 1.
      if (level + 1 >= road.LevelCount()) {
        road.Play(2.0f);
        out << "autoplay: level " << level + 1 << " was the map's last; Next "
            << (world.ActiveSceneName() == options.map ? "brought the map back" : "left the map") << "\n";
        break;
      }
      // Read while the map is still the active scene; once the tracing scene opens, the map's
      // nodes are no longer there to ask.
      const std::string expected = road.LevelWord(level + 1);
      // The right scene is not enough, as the levels share it: the stored word must also be the
      // next level's.
      if (!road.InScene(tracingScene, 10) || settings::WordToTrace(world.Get<SettingsStore>()) != expected) {
        out << "autoplay: Next after level " << level + 1 << " did not open level " << level + 2 << " ("
            << expected << ")\n";
        break;
      }
      level += 1;
      // The next round starts in the tracing scene already, so it skips the search for a pulsing
      // level and the tap.
      cameByNext = true;
      continue;
    }
    // The last level played: the scene's back button, on screen, leads back to the map.
    if (!road.TapUi("Canvas/Back Button") || !road.InScene(options.map, 10)) {
      out << "autoplay: the back button did not return to " << options.map << "\n";
      break;
    }
    // Gives the map a few frames to paint its levels before the colour is read.
    road.Play(0.2f);
    if (!road.PaintedCompleted(level)) {
      out << "autoplay: level " << level + 1 << " is not painted completed\n";
      // Takes back the count made after the celebration: with two levels asked for, 2 becomes 1
      // and the status is 1. Only the last level's colour is checked here; earlier ones were
      // followed by Next.
      finished -= 1;
      break;
    }
  }
  road.Play(1.0f);  // the map's fade-in ends, for a screenshot
  // Reached after a break as well, possibly outside the map; with no "Levels" node the line reads
  // "completed none pulsing none".
  out << road.Describe(options.map) << "\n";
  return finished == options.levels ? 0 : 1;
}

}  // namespace jejak
