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
#include "platform/core/event.h"
#include "platform/core/world.h"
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
  size_t MemoryBytes() const override { return text.size(); }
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

/// What the event tests' receivers heard, in order, one line a call.
inline std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

/// Sends events of each kind the controls send.
class Sender : public Component {
 public:
  Event<> onPing;
  Event<float> onValue;
  Event<const std::string&> onText;
  template <class F>
  void Fields(F& f) {
    f("onPing", onPing);
    f("onValue", onValue);
    f("onText", onText);
  }
};

/// Bindable operations of every parameter kind; each call is written to Heard().
class Receiver : public Component {
 public:
  template <class F>
  void Fields(F&) {}
  void Say(const std::string& what) { Heard().push_back(GetNode().Name() + " " + what); }
  void Ping() { Say("ping"); }
  void TakeBool(bool b) { Say(b ? "bool true" : "bool false"); }
  void TakeInt(int i) { Say("int " + std::to_string(i)); }
  void TakeFloat(float f) { Say("float " + std::to_string(f)); }
  void TakeString(const std::string& s) { Say("string " + s); }
  void TakeVector(Vec2 v) { Say("vector " + std::to_string(int(v.x)) + "," + std::to_string(int(v.y))); }
  void TakeNode(Node* n) { Say("node " + (n ? n->Name() : std::string("null"))); }
  void TakeProbe(TestProbe& p) { Say("probe " + p.label); }
  void TakeText(std::shared_ptr<TextAsset> t) { Say("text " + (t ? t->text : std::string("null"))); }
  void LoadSceneNow(const std::string& name) {
    Say("load " + name);
    if (!GetWorld().LoadSceneNow(name)) return;  // an unknown scene: the world logs it
  }
  /// Destroys the node named by the argument at once (a listener tearing down the sender).
  void DestroyNow(Node* n) {
    Say("destroy");
    if (n) GetWorld().DestroyNow(*n);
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
  ComponentRegistry::Global().Register<TestProbe>("TestProbe").Operation("Count", [](TestProbe& p, int n) {
    p.count = n;
  });
  ComponentRegistry::Global().Register<Sender>("Sender");
  ComponentRegistry::Global()
      .Register<Receiver>("Receiver")
      .Operation("Ping", &Receiver::Ping)
      .Operation("TakeBool", &Receiver::TakeBool)
      .Operation("TakeInt", &Receiver::TakeInt)
      .Operation("TakeFloat", &Receiver::TakeFloat)
      .Operation("TakeString", &Receiver::TakeString)
      .Operation("TakeVector", &Receiver::TakeVector)
      .Operation("TakeNode", &Receiver::TakeNode)
      .Operation("TakeProbe", &Receiver::TakeProbe)
      .Operation("TakeText", &Receiver::TakeText)
      .Operation("DestroyNow", &Receiver::DestroyNow)
      .Operation("LoadSceneNow", &Receiver::LoadSceneNow);
  extraRoots.push_back(FixtureRoot());
  SetAssetRoots(std::move(extraRoots));
  AssetCache::Global().Clear();
  TextAsset::loads = 0;
}

}  // namespace platform::test
