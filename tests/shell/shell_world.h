#pragma once
// A headless world whose scenes are built by code: each scene is one root node named after
// the scene, filled by the test's builder for that name, over a fresh data folder.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "shell/settings/settings_store.h"
#include "support/temp_folder.h"

namespace jejak::shelltest {

class ShellWorldTest : public ::testing::Test {
 protected:
  testsupport::TempDataFolder data{"jejak_shell"};  // first: outlives the world's store

  void SetUp() override {
    platform::log::SetEcho(false);
    platform::log::Clear();
    world = std::make_unique<platform::World>();
    world->SetSceneBuilder([this](platform::World& w, const std::string& name,
                                  std::vector<std::unique_ptr<platform::Node>>& roots, std::string& error) {
      auto it = scenes.find(name);
      if (it == scenes.end()) {
        error = "no scene \"" + name + "\"";
        return false;
      }
      auto root = w.NewDetachedNode(name);
      it->second(*root);
      roots.push_back(std::move(root));
      return true;
    });
    world->OnSceneLoaded([this](const std::string& name) { loads.push_back(name); });
  }
  void TearDown() override {
    world.reset();
    platform::log::SetEcho(true);
  }

  /// Declares scene `name`; `fill` adds its components and children to its root.
  void Scene(
      const std::string& name, std::function<void(platform::Node&)> fill = [](platform::Node&) {}) {
    scenes[name] = std::move(fill);
    std::vector<std::string> list;
    for (auto& [n, f] : scenes) list.push_back(n);
    world->SetBuildList(list);
  }
  void Start(const std::string& name) {
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow(name, &error)) << error;
    world->Step();
  }
  /// Steps whole frames for about `seconds` of game time (60 frames a second).
  void Run(float seconds) { world->StepFrames(int(seconds * 60.0f + 0.5f)); }
  void PressBack() {
    auto& input = world->Get<platform::Input>();
    input.QueueKey(platform::Key::Back, true);
    world->Step();
    input.QueueKey(platform::Key::Back, false);
    world->Step();
  }
  SettingsStore& Settings() { return world->Get<SettingsStore>(); }
  const std::string& Active() const { return world->ActiveSceneName(); }
  template <class T>
  T& Find() {
    T* t = world->FindComponent<T>(true);
    if (!t) throw std::runtime_error("no such component in the scene");
    return *t;
  }

  std::map<std::string, std::function<void(platform::Node&)>> scenes;
  std::vector<std::string> loads;
  std::unique_ptr<platform::World> world;
};

}  // namespace jejak::shelltest
