/*
 * Assembles a map scene in memory and gives tests short helpers to open it and read back what the
 * store did to it. SetUp only registers a scene builder; nodes are made when a scene loads, so a
 * test sets config, editorList and buttonClip first and then calls OpenMap. The query helpers
 * reach nodes by name and child index, so they depend on the exact tree BuildMap lays down. List
 * files go through the same temporary data folder before or after the map is opened.
 */
#pragma once
// A small file-based map built in code: a level container whose level nodes follow the
// layout the level-unlock store paints, a main camera, the pan target and the store, the
// scene changer, the clip player, the word carrier and a transition panel, all loaded as a
// scene named "map" (scene "game" is an empty scene), on a fresh data folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/play_audio.h"
#include "content/handoff/word_pass_info.h"
#include "maps/level_buttons/button_level_selection_click_new_unlockable.h"
#include "maps/level_buttons/membaca_button_level_selection_click_new.h"
#include "maps/level_files/int_list_file.h"
#include "maps/level_unlock/level_selection_unlock.h"
#include "platform/core/camera.h"
#include "platform/core/tintable.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/storage/data_folder.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tweens.h"
#include "shell/navigation/load_scene.h"
#include "support/temp_folder.h"

namespace jejak::testing {

namespace fs = std::filesystem;
using platform::Color;
using platform::Node;

/// A picture stand-in: any component with a tint.
class TestPicture : public platform::Component, public platform::Tintable {
 public:
  // A mid grey that matches neither of the two store colours below, so a test can tell a picture
  // nobody painted from a painted one.
  static constexpr Color kUntouched{0.5f, 0.5f, 0.5f, 1};
  Color tint = kUntouched;
  Color GetTint() const override { return tint; }
  void SetTint(Color c) override { tint = c; }
};

inline constexpr Color kCompletedColor = Color::FromBytes(0, 200, 0);
inline constexpr Color kCurrentColor = Color::FromBytes(255, 128, 0);
inline constexpr float kLevelSpacing = 3;
// Differs from the levels' y of -1, so a height taken from the camera can't be mistaken for one
// taken from a level.
inline constexpr float kCameraY = 2;
inline constexpr int kStarsPerLevel = 3;

struct MapConfig {
  int levels = 5;
  GameType gameType = GameType::Huruf;
  bool svg = true;
  bool imageAsDisplay = true;
  std::string fileName = "Map1";
  /// The scene changer, the clip player, the word carrier and the transition panel (they
  /// open the settings store, which lives in the data folder).
  bool managers = false;
};

// A file that can't be opened gives an empty string, the same as an empty file; binary mode keeps
// line endings as they are on disk.
inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class MapFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::Clear();
    platform::log::SetEcho(false);
    world = std::make_unique<platform::World>();
    // The lambda reads config through this at load time, not now, so changes made after SetUp
    // still count. Any scene name other than "map" gets the single "Game" node, and no load is
    // refused.
    world->SetSceneBuilder([this](platform::World& w, const std::string& name,
                                  std::vector<std::unique_ptr<Node>>& roots, std::string&) {
      if (name == "map")
        BuildMap(w, roots);
      else
        roots.push_back(w.NewDetachedNode("Game"));
      return true;
    });
  }
  void TearDown() override {
    // The world goes first, while the fixture's other members are still alive and the log echo is
    // still off.
    world.reset();
    platform::log::SetEcho(true);
  }

  static Node& Child(platform::World& w, Node& parent, std::string name) {
    auto node = w.NewDetachedNode(std::move(name));
    // The reference is taken before ownership moves to the parent; the node itself stays where it
    // is on the heap.
    Node& ref = *node;
    parent.AdoptChild(std::move(node));
    return ref;
  }

  void BuildMap(platform::World& w, std::vector<std::unique_ptr<Node>>& roots) {
    auto camera = w.NewDetachedNode("Main Camera");
    camera->SetTag("MainCamera");
    camera->SetLocalPosition({0, kCameraY, -10});
    camera->AddComponent<platform::Camera>();
    auto panTarget = w.NewDetachedNode(std::string(LevelSelectionUnlock::kPanTargetName));

    auto levels = w.NewDetachedNode("Levels");
    for (int i = 0; i < config.levels; ++i) {
      Node& level = Child(w, *levels, "Level " + std::to_string(i));
      // Level i stands at x = 3i, so with the default five levels the last one is at x = 12.
      level.SetLocalPosition({i * kLevelSpacing, -1, 0});
      // Children 1 and 3 carry no component; they hold their places so that the pictures stay at 0
      // and 4 and the stars at 2.
      for (int c = 0; c < 5; ++c) {
        Node& child = Child(w, level, "Child " + std::to_string(c));
        if (c == 0 || c == 4) child.AddComponent<TestPicture>();
        // Each star is a node with its picture one step lower, the path StarTint follows: level,
        // child 2, star s, child 0.
        if (c == 2)
          for (int s = 0; s < kStarsPerLevel; ++s)
            Child(w, Child(w, child, "Star " + std::to_string(s)), "Picture").AddComponent<TestPicture>();
      }
      // Huruf gets one button type and every other game type gets the other, with the same values
      // in both. Clickable and IsCurrent therefore have to look for either type.
      if (config.gameType == GameType::Huruf) {
        auto& button = level.AddComponent<ButtonLevelSelectionClickNewUnlockable>();
        button.levelName = "game";
        button.word = "w" + std::to_string(i);
        button.setQuestionIndex = i;
      } else {
        auto& button = level.AddComponent<MembacaButtonLevelSelectionClickNew>();
        button.levelName = "game";
        button.word = "w" + std::to_string(i);
        button.setQuestionIndex = i;
      }
      auto& pulse = level.AddComponent<platform::TweenAnimation>();
      // Pulsing asks for the tween by this id, so the two strings must match.
      pulse.id = "in out";
      pulse.kind = platform::TweenKind::Scale;
      pulse.from = {1, 1, 1};
      pulse.to = {1.1f, 1.1f, 1};
      pulse.loops = -1;
      pulse.loopType = platform::LoopType::Yoyo;
    }

    auto storeNode = w.NewDetachedNode("Level Selection Unlock");
    auto& store = storeNode->AddComponent<LevelSelectionUnlock>();
    store.fileName = config.fileName;
    store.playerPrefName = config.fileName + " Question Index";
    store.gameType = config.gameType;
    // The raw pointer is taken before levels is moved into roots; moving the unique_ptr doesn't
    // move the node.
    store.goParentLevelSelection = levels.get();
    store.flagUsingSvgRenderer = config.svg;
    store.flagUsingImageAsDisplay = config.imageAsDisplay;
    // The order matters: completed first, then current.
    store.btnUnlockableColor = {kCompletedColor, kCurrentColor};
    store.levelUnlockData = editorList;

    roots.push_back(std::move(camera));
    roots.push_back(std::move(panTarget));
    roots.push_back(std::move(levels));
    roots.push_back(std::move(storeNode));
    // Without managers panel_ is not set here, so Panel and Loading are meant only for tests that
    // set config.managers.
    if (!config.managers) return;
    auto managers = w.NewDetachedNode("Managers");
    managers->AddComponent<LoadScene>();
    managers->AddComponent<PlayAudio>().clipButton = buttonClip;
    auto carrier = w.NewDetachedNode(WordPassInfo::kNodeName);
    carrier->AddComponent<WordPassInfo>();
    auto panel = w.NewDetachedNode("Transition");
    // Starts inactive, so Loading is false until something switches the panel on.
    panel->SetActive(false);
    panel_ = panel.get();
    roots.push_back(std::move(managers));
    roots.push_back(std::move(carrier));
    roots.push_back(std::move(panel));
  }

  /// Loads the map and steps past its start and the camera routine's next frame.
  LevelSelectionUnlock& OpenMap() {
    // Calling this again builds the map anew from the current config on the same data folder, so a
    // test can check what survived in the files.
    std::string error;
    EXPECT_TRUE(world->LoadSceneNow("map", &error)) << error;
    world->StepFrames(2);
    return *LevelSelectionUnlock::Instance();
  }

  // The index is the order in which BuildMap added the levels, counted from 0.
  Node& Level(int i) const { return *world->FindByName("Levels")->Child(size_t(i)); }
  Color MainTint(int i) const { return Level(i).Child(0)->GetComponent<TestPicture>()->tint; }
  Color DisplayTint(int i) const { return Level(i).Child(4)->GetComponent<TestPicture>()->tint; }
  Color StarTint(int i, int s) const {
    return Level(i).Child(2)->Child(size_t(s))->Child(0)->GetComponent<TestPicture>()->tint;
  }
  bool Clickable(int i) const {
    if (auto* b = Level(i).GetComponent<ButtonLevelSelectionClickNewUnlockable>()) return b->clickable;
    return Level(i).GetComponent<MembacaButtonLevelSelectionClickNew>()->clickable;
  }
  bool IsCurrent(int i) const {
    if (auto* b = Level(i).GetComponent<ButtonLevelSelectionClickNewUnlockable>())
      return b->isCurrentlyUnlockable;
    return Level(i).GetComponent<MembacaButtonLevelSelectionClickNew>()->isCurrentlyUnlockable;
  }
  bool Pulsing(int i) const { return platform::tweens::IsPlaying(Level(i), "in out"); }
  platform::Vec3 PanTarget() const {
    return world->FindByName(LevelSelectionUnlock::kPanTargetName)->WorldPosition();
  }

  Node& Panel() const { return *panel_.Get(); }
  bool Loading() const { return Panel().ActiveSelf(); }

  fs::path File(const std::string& name) const { return folder / name; }
  void WriteList(const std::string& name, const std::vector<int32_t>& list) {
    std::string error;
    // ASSERT leaves only this helper, so the test itself runs on after a failed write.
    ASSERT_TRUE(WriteIntListFile(File(name), list, error)) << error;
  }
  std::vector<int32_t> ReadList(const std::string& name) {
    std::vector<int32_t> list;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(ReadIntListFile(File(name), list, error)) << name << ": " << error;
    return list;
  }

  MapConfig config;
  std::vector<int32_t> editorList;                         // the completed list as set in the editor
  // Declared before folder, which is initialised from its path, and before world, so it is also
  // destroyed after them.
  testsupport::TempDataFolder data{"jejak_level_unlock"};  // the data folder while the test lives
  fs::path folder = data.path;
  std::unique_ptr<platform::World> world;
  std::shared_ptr<platform::AudioClip> buttonClip;  ///< the clip player's button sound
  platform::Ref<Node> panel_;
};

}  // namespace jejak::testing
