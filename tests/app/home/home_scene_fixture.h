#pragma once
// The real scenes from assets/ (logo, preloader, home, ...) in a headless world over a
// chosen screen size on a fresh data folder, with taps through the engine's Input.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_registration.h"
#include "content/content_paths.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"
#include "shell/settings/settings_store.h"
#include "support/temp_folder.h"

namespace jejak::homescene {

using platform::Node;
using platform::Vec2;

class HomeSceneTest : public ::testing::Test {
 protected:
  testsupport::TempDataFolder data{"jejak_home_scene"};  // first: outlives the world's store

  void SetUp() override {
    platform::SetAssetRoots({content::AssetsRoot(), content::GeneratedRoot()});
    RegisterGameComponents(platform::ComponentRegistry::Global());
    platform::log::SetEcho(false);
  }
  void TearDown() override {
    world.reset();
    platform::log::SetEcho(true);
  }

  /// A new world on the game's build list, starting in `scene`.
  void Open(const std::string& scene, Vec2 screen = {1920, 1080}) {
    world.reset();
    world = std::make_unique<platform::World>();
    world->SetScreenSize(screen);
    std::vector<std::string> list;
    std::string error;
    ASSERT_TRUE(platform::LoadBuildList(list, error)) << error;
    world->SetBuildList(list);
    world->SetSceneBuilder(platform::MakeSceneBuilder());
    world->Get<SettingsStore>();
    ASSERT_TRUE(world->LoadSceneNow(scene, &error)) << error;
  }
  /// Steps frames until the scene is active; false after `maxFrames`.
  bool RunUntilScene(const std::string& name, int maxFrames, int* frames = nullptr) {
    for (int f = 0; f < maxFrames; ++f) {
      if (world->ActiveSceneName() == name) {
        if (frames) *frames = f;
        return true;
      }
      world->Step();
    }
    return world->ActiveSceneName() == name;
  }
  Node* Find(const std::string& path) {
    size_t slash = path.find('/');
    Node* root = world->FindByName(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->Find(path.substr(slash + 1));
  }
  Node& At(const std::string& path) {
    if (Node* n = Find(path)) return *n;
    throw std::runtime_error("no node " + path);
  }
  platform::Rect ScreenRect(const std::string& path) {
    return At(path).GetComponent<platform::RectTransform>()->ScreenRect();
  }
  /// Press and release in the middle of a UI element, as a finger would.
  void Tap(const std::string& path) { Tap(At(path)); }
  void Tap(Node& node) {
    Vec2 centre = node.GetComponent<platform::RectTransform>()->ScreenRect().Center();
    auto& input = world->Get<platform::Input>();
    input.QueuePointerMove(centre);
    input.QueuePointerDown(centre);
    world->Step();
    input.QueuePointerUp(centre);
    world->Step();
  }
  void PressBack() {
    auto& input = world->Get<platform::Input>();
    input.QueueKey(platform::Key::Back, true);
    world->Step();
    input.QueueKey(platform::Key::Back, false);
    world->Step();
  }
  void Run(float seconds) { world->StepFrames(int(seconds * 60 + 0.5f)); }
  /// Draws the current frame offscreen into build/<name>.png.
  void Screenshot(const std::string& name) {
    std::string error;
    Vec2 size = world->ScreenSize();
    auto renderer = platform::OffscreenRenderer::Create(int(size.x), int(size.y), error);
    ASSERT_TRUE(renderer) << error;
    auto& graphics = world->Get<platform::Graphics>();
    graphics.SetRenderer(renderer.get());
    graphics.DrawFrame();
    EXPECT_TRUE(renderer->SaveScreenshot(std::string(JEJAK_BINARY_DIR) + "/" + name + ".png", error))
        << error;
    graphics.SetRenderer(nullptr);
  }
  SettingsStore& Settings() { return world->Get<SettingsStore>(); }

  std::unique_ptr<platform::World> world;
};

}  // namespace jejak::homescene
