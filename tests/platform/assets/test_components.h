#pragma once
#include "support/temp_folder.h"
// Component and asset types used by the loader tests, registered with the global registry.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/assets/asset_cache.h"
#include "platform/assets/component_registry.h"
#include "platform/core/camera.h"
#include "platform/platform_registration.h"

namespace platform::test {

enum class Mood { Calm, Happy, Sleepy };
enum class Plain { A, B, C };  // numbers only

}  // namespace platform::test

template <>
struct platform::EnumNames<platform::test::Mood> {
  static constexpr std::array<const char*, 3> names{"Calm", "Happy", "Sleepy"};
};

namespace platform::test {

/// A text file as an asset; counts its loads so tests can see the cache at work.
class TextAsset : public Asset {
 public:
  std::string text;
  static inline int loads = 0;
  static std::shared_ptr<TextAsset> LoadAsset(const std::string& resolvedPath, std::string& error) {
    std::ifstream in(resolvedPath);
    if (!in) {
      error = "cannot read " + resolvedPath;
      return nullptr;
    }
    std::stringstream s;
    s << in.rdbuf();
    auto a = std::make_shared<TextAsset>();
    a->text = s.str();
    ++loads;
    return a;
  }
};

struct Step {
  int count = 0;
  Vec2 at{};
  std::vector<Color> colors;
  template <class F>
  void Fields(F& f) {
    f("count", count);
    f("at", at);
    f("colors", colors);
  }
};

class TestProbe : public Component {
 public:
  bool flag = false;
  int count = 7;
  float speed = 1.5f;
  std::string label = "default";
  Vec2 offset{};
  Vec3 target{9, 9, 9};
  Color tint = Color::White();
  Mood mood = Mood::Calm;
  Plain plain = Plain::A;
  Ref<Node> other;
  Ref<Camera> camera;
  Ref<TestProbe> buddy;
  std::shared_ptr<TextAsset> text;
  std::vector<std::shared_ptr<TextAsset>> texts;
  Step step;
  std::vector<Step> steps;
  std::vector<int> numbers;
  std::vector<bool> flags;
  std::vector<Ref<Node>> nodes;

  // What OnLoaded saw: references must be resolved before any component loads.
  int loadedCalls = 0;
  Node* otherAtLoad = nullptr;

  template <class F>
  void Fields(F& f) {
    f("flag", flag);
    f("count", count);
    f("speed", speed);
    f("label", label);
    f("offset", offset);
    f("target", target);
    f("tint", tint);
    f("mood", mood);
    f("plain", plain);
    f("other", other);
    f("camera", camera);
    f("buddy", buddy);
    f("text", text);
    f("texts", texts);
    f("step", step);
    f("steps", steps);
    f("numbers", numbers);
    f("flags", flags);
    f("nodes", nodes);
  }

  void OnLoaded() override {
    ++loadedCalls;
    otherAtLoad = other.Get();
  }
};

/// Not registered: copies leave it out.
class Unregistered : public Component {};

inline std::filesystem::path FixtureRoot() {
  return std::filesystem::path(JEJAK_SOURCE_DIR) / "tests/platform/assets/data";
}

using testsupport::TempFolder;

/// Registers the test types, points the asset roots at the fixtures and empties the cache.
inline void UseFixtures(std::vector<std::filesystem::path> extraRoots = {}) {
  RegisterPlatformComponents(ComponentRegistry::Global());
  ComponentRegistry::Global().Register<TestProbe>("TestProbe");
  extraRoots.push_back(FixtureRoot());
  SetAssetRoots(std::move(extraRoots));
  AssetCache::Global().Clear();
  TextAsset::loads = 0;
}

}  // namespace platform::test
