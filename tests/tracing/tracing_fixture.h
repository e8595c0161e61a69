#pragma once
// A headless tracing scene built in code: a main camera over a 1920 x 1080 screen (108
// pixels per unit, the view spans about +-8.9 x +-5 units), a letter catalogue of
// templates made from small stroke descriptions, the tracing manager with its row, probe
// and button hub, and a fresh data folder for the settings store. The pointer is driven
// only through platform::Input, as a finger would.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/json.h"
#include "platform/assets/template.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/platform_registration.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/settings_store.h"
#include "support/temp_folder.h"
#include "tracing/engine/game_manager_suku_kata.h"
#include "tracing/engine/renderer_extensions.h"
#include "tracing/engine/ui_events.h"
#include "tracing/shapes/shapes_manager.h"
#include "tracing/tracing_registration.h"

namespace jejak::testing {

namespace fs = std::filesystem;
using platform::Json;
using platform::Node;
using platform::Vec2;
using platform::Vec3;

/// One stroke of a test letter, in the letter's local units.
struct StrokeSpec {
  FillMethod kind = FillMethod::Linear;
  Vec2 position;              ///< the stroke node in the letter
  float rotation = 0;         ///< of the stroke node
  Vec2 size{0.4f, 2};         ///< the stroke's rectangle (linear: width x length)
  Vec2 start;                 ///< the start point in the stroke node's units
  float bodyRadius = 0;       ///< > 0: a circle body collider of this radius at the node's centre
  Vec2 bodySize{0.6f, 2.4f};  ///< otherwise a box body collider
  bool combineWithNextPath = false;
  bool isNextCombinePath = false;
  bool audioPath = false;
  const char* fillOrigin = "Top";
  bool clockwise = true;
  bool flip = false;
};

struct LetterSpec {
  std::string rootName = "ba-test";
  Vec2 size{4, 3};
  float yPos = 0;
  std::vector<StrokeSpec> strokes;
};

/// A radial stroke at `position`: a ring of radius 0.7 with its origin straight below.
inline StrokeSpec Radial(Vec2 position) {
  StrokeSpec s;
  s.kind = FillMethod::Radial;
  s.position = position;
  s.size = {2, 2};
  s.start = {0, -0.7f};
  s.bodyRadius = 1.0f;
  s.fillOrigin = "Bottom";
  return s;
}

/// A vertical linear stroke of length 2 from (x, y + 1) down to (x, y - 1).
inline StrokeSpec Linear(Vec2 position) {
  StrokeSpec s;
  s.position = position;
  s.start = {0, 0.9f};
  return s;
}

inline StrokeSpec Point(Vec2 position) {
  StrokeSpec s;
  s.kind = FillMethod::Point;
  s.position = position;
  s.size = {0.5f, 0.5f};
  s.start = {0, 0};
  s.bodyRadius = 0.3f;
  return s;
}

inline Json V(Vec2 v) {
  return Json::array({v.x, v.y});
}
inline Json RectJson(Vec2 size) {
  return {{"type", "RectTransform"}, {"sizeDelta", V(size)}};
}

inline Json StrokeJson(const StrokeSpec& s, int k) {
  const char* kinds[] = {"Radial", "Linear", "Point"};
  Json fill = {
      {"name", "Fill"},
      {"tag", "Fill"},
      {"components", Json::array({RectJson(s.size),
                                  {{"type", "Image"},
                                   {"imageType", "Filled"},
                                   {"fillMethod", s.kind == FillMethod::Linear ? "Vertical" : "Radial360"},
                                   {"fillOrigin", s.fillOrigin},
                                   {"fillClockwise", s.clockwise},
                                   {"fillAmount", 0}}})}};
  Json body = s.bodyRadius > 0 ? Json{{"type", "CircleCollider2D"}, {"radius", s.bodyRadius}}
                               : Json{{"type", "BoxCollider2D"}, {"size", V(s.bodySize)}};
  Json collider = {{"name", "Collider"}, {"tag", "Collider"}, {"components", Json::array({body})}};
  // After the body: the top-most collider at a start point must be the start.
  Json start = {{"name", "Start"},
                {"tag", "Start"},
                {"position", V(s.start)},
                {"components", Json::array({{{"type", "CircleCollider2D"}, {"radius", 0.25f}}})}};
  Json number = {
      {"name", "Number"},
      {"tag", "Number"},
      {"components", Json::array({RectJson({0.3f, 0.3f}), {{"type", "Image"}}, {{"type", "Animator"}}})}};
  Json numbers = {{"name", "Numbers"}, {"children", Json::array({number})}};
  Json path = {{"type", "Path"},
               {"fillMethod", kinds[int(s.kind)]},
               {"flip", s.flip},
               {"combineWithNextPath", s.combineWithNextPath},
               {"isNextCombinePath", s.isNextCombinePath},
               {"audioPath", s.audioPath}};
  return {{"name", "Path-" + std::to_string(k + 1)},
          {"tag", "Path"},
          {"position", V(s.position)},
          {"rotation", s.rotation},
          {"components", Json::array({RectJson(s.size), path})},
          {"children", Json::array({fill, collider, start, numbers})}};
}

inline Json LetterJson(const LetterSpec& letter) {
  Json strokes = Json::array(), paths = Json::array();
  for (size_t k = 0; k < letter.strokes.size(); ++k) {
    strokes.push_back(StrokeJson(letter.strokes[k], int(k)));
    paths.push_back(letter.rootName + "/Paths/Path-" + std::to_string(k + 1));
  }
  Json root = {
      {"name", letter.rootName},
      {"components", Json::array({RectJson(letter.size),
                                  {{"type", "Image"}, {"raycastTarget", false}},
                                  {{"type", "Shape"}, {"paths", paths}},
                                  {{"type", "LetterOffset"}, {"yPos", letter.yPos}},
                                  {{"type", "Animator"}}})},
      {"children",
       Json::array({{{"name", "Track"}}, {{"name", "Guide"}}, {{"name", "Paths"}, {"children", strokes}}})}};
  return {{"nodes", Json::array({root})}};
}

inline std::shared_ptr<platform::Template> MakeTemplate(const Json& file, const std::string& name) {
  std::string error;
  auto t = platform::Template::FromJson(file, name, error);
  EXPECT_TRUE(t) << error;
  return t;
}

inline std::shared_ptr<platform::Template> PlaceholderTemplate(const std::string& name, float width,
                                                               float yPos = 0) {
  Json root = {
      {"name", name},
      {"components", Json::array({RectJson({width, 2}), {{"type", "LetterOffset"}, {"yPos", yPos}}})}};
  return MakeTemplate({{"nodes", Json::array({root})}}, name);
}

class TracingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::RegisterPlatformComponents(platform::ComponentRegistry::Global());
    RegisterTracingComponents(platform::ComponentRegistry::Global());
    platform::log::Clear();
    platform::log::SetEcho(false);
    world = std::make_unique<platform::World>();
    world->SetScreenSize({1920, 1080});
    Node& cam = world->CreateNode("Main Camera");
    cam.SetTag("MainCamera");
    camera = &cam.AddComponent<platform::Camera>();
  }

  void TearDown() override {
    world.reset();
    platform::log::SetEcho(true);
  }

  SettingsStore& Settings() { return world->Get<SettingsStore>(); }

  /// The catalogue: entry i is letters[i] (code table position i: 'a', 'b', ...).
  void MakeCatalogue(const std::vector<LetterSpec>& letters) {
    Node& node = world->CreateNode("ShapesManager");
    catalogue = &node.AddComponent<ShapesManager>();
    for (const LetterSpec& l : letters)
      catalogue->shapes.push_back({true, MakeTemplate(LetterJson(l), l.rootName)});
  }

  /// The manager for `word`, with a placeholder of `placeholderWidth` for every code; the
  /// scene starts (two frames: the manager lays the row out, then the letter starts).
  GameManagerSukuKata& StartScene(const std::string& word, float placeholderWidth = 2, bool mirror = false,
                                  float offsetLetterX = 0.5f, float letterSpacingX = 0.2f) {
    Settings().SetString(keys::kWordToTrace, word);
    Settings().SetInt(keys::kCurrentLevelId, 7);
    Node& row = world->CreateNode("Row");
    Node& check = world->CreateNode("Check");
    Node& probe = world->CreateNode("Probe");
    probe.AddComponent<platform::RectTransform>();
    auto& probeImage = probe.AddComponent<platform::Image>();
    Node& timerNode = world->CreateNode("Timer");
    timerNode.AddComponent<platform::Text>();
    timerComponent = &timerNode.AddComponent<Timer>();
    Node& hub = world->CreateNode("UIEvents");
    events = &hub.AddComponent<UIEvents>();
    Node& managerNode = world->CreateNode("GameManager");
    auto& m = managerNode.AddComponent<GameManagerSukuKata>();
    m.shapeParent = &row;
    m.goShapeCheckVisible = &check;
    m.img = &probeImage;
    m.camera = camera;
    m.timer = timerComponent;
    m.offsetLetterX = offsetLetterX;
    m.letterSpacingX = letterSpacingX;
    m.mirrorRowForRightToLeft = mirror;
    // Placeholders for the codes the word uses (the others stay empty, as a sparse catalogue).
    m.dummyLetterGO.resize(m.alphabets.size());
    for (char code : word) {
      size_t i = m.alphabets.find(code);
      if (i != std::string::npos && !m.dummyLetterGO[i])
        m.dummyLetterGO[i] = PlaceholderTemplate(std::string("placeholder-") + code, placeholderWidth);
    }
    manager = &m;
    world->StepFrames(2);
    return m;
  }

  Shape& Letter() { return *manager->shape; }
  Path& Stroke(size_t k) { return *Letter().paths[k]; }
  /// A point given in stroke k's own units, in world units.
  Vec2 At(size_t k, Vec2 local) { return Stroke(k).GetNode().TransformPoint(local); }
  Vec2 Screen(Vec2 w) { return camera->WorldToScreen(Vec3(w)); }

  platform::Input& In() { return world->Get<platform::Input>(); }
  void Down(Vec2 w) {
    In().QueuePointerDown(Screen(w));
    world->Step();
  }
  void MoveTo(Vec2 w) {
    In().QueuePointerMove(Screen(w));
    world->Step();
  }
  void Up(Vec2 w) {
    In().QueuePointerUp(Screen(w));
    world->Step();
  }
  /// A press on stroke k's start, a drag through `points` (stroke units), and no release.
  void Trace(size_t k, const std::vector<Vec2>& points) {
    Path& stroke = Stroke(k);
    Down(At(k, stroke.StartCollider()->GetNode().LocalPosition().XY()));
    for (Vec2 p : points) MoveTo(stroke.GetNode().TransformPoint(p));
  }
  /// A vertical linear stroke (see Linear) traced from its start to its end.
  void TraceLinear(size_t k) { Trace(k, {{0, 0.5f}, {0, 0}, {0, -0.5f}, {0, -1}}); }
  float Fill(size_t k) { return Stroke(k).FillImage()->fillAmount; }

  testsupport::TempDataFolder data{"jejak_tracing"};  // the data folder while the test lives
  fs::path folder = data.path;
  std::unique_ptr<platform::World> world;
  platform::Camera* camera = nullptr;
  ShapesManager* catalogue = nullptr;
  GameManagerSukuKata* manager = nullptr;
  UIEvents* events = nullptr;
  Timer* timerComponent = nullptr;
};

}  // namespace jejak::testing
