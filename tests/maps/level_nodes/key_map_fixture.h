/*
 * Gives tests a world whose scenes are built on demand, and helpers that read back what the level
 * components did to it. OpenMap() loads "map", which calls the builder set in SetUp(), then
 * BuildMap() and AddLevel() for each level. The fields levelCount and reading are looked at only
 * during that build, so a test has to set them before it opens the map. The helpers find their
 * nodes anew on each call and so work on the scene that is loaded at the time.
 */
#pragma once
// A small map with per-level keys built in code, loaded as scene "map": level nodes with the
// layout the level nodes paint (child 0 picture, child 2 stars, child 4 level picture), each with
// its level component, its button and an "in out" pulse; a main camera with the map camera, the
// pan target, the scene changer, the word carrier and a transition panel. Scene "game" is empty.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/handoff/word_pass_info.h"
#include "maps/level_buttons/button_level_selection_click.h"
#include "maps/level_nodes/level_unlock.h"
#include "maps/level_unlock/level_selection_unlock.h"
#include "platform/camera/camera_controller_2d.h"
#include "platform/core/camera.h"
#include "platform/core/tintable.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tweens.h"
#include "shell/navigation/load_scene.h"
#include "shell/settings/settings_store.h"
#include "support/temp_folder.h"

namespace jejak::testing {

using platform::Color;
using platform::Node;

// Stands where a picture would be and remembers the last tint it was given. The grey start value
// lets a test tell a node that was never painted from one painted white.
class TintProbe : public platform::Component, public platform::Tintable {
 public:
  static constexpr Color kUntouched{0.5f, 0.5f, 0.5f, 1};
  Color tint = kUntouched;
  Color GetTint() const override { return tint; }
  void SetTint(Color c) override { tint = c; }
};

// Level i sits at x = 3 * i, so level 2 is at x = 6.
inline constexpr float kSpacing = 3;
// Shared by the camera and the pan target, so both start at the same height.
inline constexpr float kCameraY = 2;

class KeyMapFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::Clear();
    platform::log::SetEcho(false);
    world = std::make_unique<platform::World>();
    // The builder captures the fixture and reads its fields at load time, not here. Any scene name
    // other than "map" gives the single empty node.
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
    // The world goes before the echo is turned back on, so whatever is logged while nodes are
    // destroyed stays quiet.
    world.reset();
    platform::log::SetEcho(true);
  }

  static Node& Child(platform::World& w, Node& parent, std::string name) {
    auto node = w.NewDetachedNode(std::move(name));
    // The reference is taken before the pointer is moved. Adopting passes on the ownership and not
    // the node itself, so the reference stays good for as long as the parent keeps the child.
    Node& ref = *node;
    parent.AdoptChild(std::move(node));
    return ref;
  }

  // The two component types have to match in kind, tracing with tracing or reading with reading.
  // Both pairs take the same fields, so one body serves them.
  template <class Unlock, class Button>
  void AddLevel(platform::World& w, Node& levels, int i) {
    Node& level = Child(w, levels, "Level " + std::to_string(i));
    level.SetLocalPosition({i * kSpacing, -1, 0});
    // Five children are made so that indexes 2 and 4 exist; children 1 and 3 only fill the gaps
    // and carry no probe.
    for (int c = 0; c < 5; ++c) {
      Node& child = Child(w, level, "Child " + std::to_string(c));
      if (c == 0 || c == 4) child.AddComponent<TintProbe>();
      if (c == 2)
        for (int s = 0; s < 3; ++s)
          Child(w, Child(w, child, "Star " + std::to_string(s)), "Picture").AddComponent<TintProbe>();
    }
    auto& unlock = level.AddComponent<Unlock>();
    unlock.levelId = i;
    // Level 0 is free from the start, and the later ones have to be unlocked.
    unlock.unlockType = i == 0 ? UnlockableType::Free : UnlockableType::Unlock;
    auto& button = level.AddComponent<Button>();
    button.levelName = "game";
    button.word = "w" + std::to_string(i);
    auto& pulse = level.AddComponent<platform::TweenAnimation>();
    // Pulsing() asks for the tween by this id, so the two strings must stay the same.
    pulse.id = "in out";
    pulse.kind = platform::TweenKind::Scale;
    pulse.from = {1, 1, 1};
    pulse.to = {1.1f, 1.1f, 1};
    pulse.loops = -1;
    pulse.loopType = platform::LoopType::Yoyo;
  }

  void BuildMap(platform::World& w, std::vector<std::unique_ptr<Node>>& roots) {
    auto camera = w.NewDetachedNode("Main Camera");
    camera->SetTag("MainCamera");
    camera->SetLocalPosition({0, kCameraY, -10});
    camera->AddComponent<platform::Camera>();
    camera->AddComponent<platform::CameraController2D>();
    auto panTarget = w.NewDetachedNode(std::string(LevelSelectionUnlock::kPanTargetName));
    panTarget->SetLocalPosition({0, kCameraY, 0});
    auto levels = w.NewDetachedNode("Levels");
    for (int i = 0; i < levelCount; ++i) {
      if (reading)
        AddLevel<MembacaLevelUnlock, MembacaButtonLevelSelectionClick>(w, *levels, i);
      else
        AddLevel<LevelUnlock, ButtonLevelSelectionClick>(w, *levels, i);
    }
    auto managers = w.NewDetachedNode("Managers");
    managers->AddComponent<LoadScene>();
    auto carrier = w.NewDetachedNode(WordPassInfo::kNodeName);
    carrier->AddComponent<WordPassInfo>();
    auto panel = w.NewDetachedNode("Transition");
    panel->SetActive(false);
    // Kept before the local pointer is moved into roots and becomes null. Panel() uses this
    // reference and needs no search by name.
    panel_ = panel.get();
    roots.push_back(std::move(camera));
    roots.push_back(std::move(panTarget));
    roots.push_back(std::move(levels));
    roots.push_back(std::move(managers));
    roots.push_back(std::move(carrier));
    roots.push_back(std::move(panel));
  }

  /// Loads the map and steps past its start and the camera routine's next frame.
  void OpenMap() {
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow("map", &error)) << error;
    world->StepFrames(2);
  }

  SettingsStore& Settings() { return world->Get<SettingsStore>(); }
  Node& Level(int i) const { return *world->FindByName("Levels")->Child(size_t(i)); }
  // Asks for the type common to both kinds of level, so it works whichever way reading is set.
  LevelUnlockNode& Unlock(int i) const { return *Level(i).GetComponent<LevelUnlockNode>(); }
  Color MainTint(int i) const { return Level(i).Child(0)->GetComponent<TintProbe>()->tint; }
  Color PictureTint(int i) const { return Level(i).Child(4)->GetComponent<TintProbe>()->tint; }
  Color StarTint(int i, int s) const {
    // The path is level, child 2, star s, then its "Picture" child, which holds the probe; the
    // star node itself has none.
    return Level(i).Child(2)->Child(size_t(s))->Child(0)->GetComponent<TintProbe>()->tint;
  }
  bool Pulsing(int i) const { return platform::tweens::IsPlaying(Level(i), "in out"); }
  platform::Vec3 PanTarget() const {
    return world->FindByName(LevelSelectionUnlock::kPanTargetName)->WorldPosition();
  }
  Node& Panel() const { return *panel_.Get(); }

  int levelCount = 4;
  bool reading = false;
  testsupport::TempDataFolder data{"jejak_level_nodes"};
  std::unique_ptr<platform::World> world;
  platform::Ref<Node> panel_;
};

}  // namespace jejak::testing
