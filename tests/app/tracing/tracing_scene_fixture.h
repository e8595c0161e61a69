#pragma once
// The real tracing scene from assets/ with the generated letters, in a headless world over a
// 1920 x 1080 screen on a fresh data folder; a robot finger plays it through the engine's
// Input. Nothing is drawn unless a test asks for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/autotrace/robot_finger.h"
#include "app/autotrace/stroke_atlas.h"
#include "app/game_registration.h"
#include "content/content_paths.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/ui/rect_transform.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/settings_store.h"
#include "support/temp_folder.h"
#include "tracing/engine/game_manager_suku_kata.h"

namespace jejak::tracingscene {

using platform::Node;
using platform::Vec2;
using platform::Vec3;

class TracingSceneTest : public ::testing::Test {
 protected:
  testsupport::TempDataFolder data{"jejak_tracing_scene"};  // first: outlives the world's store
  const std::filesystem::path& dataFolder = data.path;

  void SetUp() override {
    platform::SetAssetRoots({content::AssetsRoot(), content::GeneratedRoot()});
    RegisterGameComponents(platform::ComponentRegistry::Global());
    std::string error;
    ASSERT_TRUE(atlas.Load(error)) << error << " (run tools/letters/make_letters.sh)";
    platform::log::SetEcho(false);
  }

  void TearDown() override {
    finger.reset();
    world.reset();
    platform::log::SetEcho(true);
  }

  /// A new world on the tracing scene with `word` to trace (the store is the data folder's).
  void Load(const std::string& word, int propsEnvironment = 0) {
    world = std::make_unique<platform::World>();
    world->SetBuildList({"tracing"});
    world->SetSceneBuilder(platform::MakeSceneBuilder());
    auto& settings = world->Get<SettingsStore>();
    settings.SetString(keys::kWordToTrace, word);
    settings.SetInt(keys::kPropsEnvironmentId, propsEnvironment);
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow("tracing", &error)) << error;
    world->StepFrames(6);
    finger = std::make_unique<autotrace::RobotFinger>(*world, atlas, options);
  }

  GameManagerSukuKata& Manager() { return *world->FindComponent<GameManagerSukuKata>(); }
  Node& At(const std::string& path) {
    Node* n = nullptr;
    size_t slash = path.find('/');
    if (Node* root = world->FindByName(path.substr(0, slash)))
      n = slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
    if (!n) throw std::runtime_error("no node " + path);
    return *n;
  }
  /// Press and release in the middle of a UI element, as a finger would.
  void Tap(const std::string& path) {
    Vec2 centre = At(path).GetComponent<platform::RectTransform>()->ScreenRect().Center();
    auto& input = world->Get<platform::Input>();
    input.QueuePointerMove(centre);
    input.QueuePointerDown(centre);
    world->Step();
    input.QueuePointerUp(centre);
    world->Step();
    world->StepFrames(2);
  }
  /// The current letter's strokes as the robot follows them.
  const autotrace::RobotLetter& CurrentStrokes() {
    const autotrace::RobotLetter* l = atlas.ForRootName(Manager().shape->GetNode().Name());
    if (!l) throw std::runtime_error("no stroke data for " + Manager().shape->GetNode().Name());
    return *l;
  }

  /// Strokes first..last of the current letter in one touch, finger lifted at the end.
  void TraceStrokes(size_t first, size_t last) {
    Node& letter = Manager().shape->GetNode();
    const autotrace::RobotLetter& strokes = CurrentStrokes();
    bool down = false;
    Vec3 end;
    for (size_t k = first; k <= last; ++k) {
      auto path = finger->StrokeFrames(letter, strokes.strokes[k]);
      size_t i = 0;
      if (!down) {
        finger->Move(path[0]);
        finger->Press(path[0]);
        down = true;
        i = 1;
      }
      for (; i < path.size(); ++i) finger->Move(path[i]);
      end = path.back();
    }
    finger->Release(end);
  }

  /// The strokes whose hand hint comes up while `frames` frames run, in the order they come up.
  std::vector<size_t> HintsShown(const Shape& letter, int frames) {
    std::vector<size_t> shown;
    Node* hints = letter.GetNode().Find("Hints");
    if (!hints) return shown;
    for (int f = 0; f < frames; ++f) {
      world->Step();
      for (size_t k = 0; k < hints->ChildCount(); ++k)
        if (hints->Child(k)->ActiveSelf() && (shown.empty() || shown.back() != k)) shown.push_back(k);
    }
    return shown;
  }

  autotrace::StrokeAtlas atlas;
  autotrace::RobotOptions options;
  std::unique_ptr<platform::World> world;
  std::unique_ptr<autotrace::RobotFinger> finger;
};

}  // namespace jejak::tracingscene
