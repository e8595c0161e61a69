// One frame of the word tracing scene: a six-letter word (the traced letter and five
// placeholders) while the finger sweeps a radial stroke. The manager's update is
// expected to stay well under 0.3 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/assets/component_registry.h"
#include "platform/assets/json.h"
#include "platform/assets/template.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/platform_registration.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/settings_store.h"
#include "tracing/engine/game_manager_suku_kata.h"
#include "tracing/shapes/shapes_manager.h"
#include "tracing/tracing_registration.h"

using namespace platform;
using jejak::GameManagerSukuKata;

namespace {

Json V(float x, float y) {
  return Json::array({x, y});
}
// The nested braces build a JSON object, each inner pair being a key and its value.
Json Rect(float w, float h) {
  return {{"type", "RectTransform"}, {"sizeDelta", V(w, h)}};
}

// A stroke with a fill image, eight body colliders along it, a start and a number, as the
// generated letters have them.
Json Stroke(int k, const char* kind, float x, float y) {
  Json colliders = Json::array();
  // Eight steps of 0.785 radians, about an eighth of a turn each, close the circle of radius 0.6.
  // Collider 0 lies at (0, -0.6), on the Start child below, and collider 2 (1.57 radians) at about
  // (0.6, 0). Neighbours are about 0.46 apart and each has radius 0.35, so they overlap and leave
  // no gap along the ring.
  for (int i = 0; i < 8; ++i) {
    float a = float(i) * 0.785f;
    colliders.push_back({{"name", "Collider-" + std::to_string(i)},
                         {"tag", "Collider"},
                         {"position", V(0.6f * std::sin(a), -0.6f * std::cos(a))},
                         {"components", Json::array({{{"type", "CircleCollider2D"}, {"radius", 0.35f}}})}});
  }
  Json number = {
      {"name", "Number"},
      {"tag", "Number"},
      {"components", Json::array({Rect(0.3f, 0.3f), {{"type", "Image"}}, {{"type", "Animator"}}})}};
  // The fill image starts at fillAmount 0, so whatever shows later comes from tracing. `kind` goes
  // unchanged into the Path's fillMethod.
  return {
      {"name", "Path-" + std::to_string(k)},
      {"position", V(x, y)},
      {"components", Json::array({Rect(2, 2), {{"type", "Path"}, {"fillMethod", kind}}})},
      {"children",
       Json::array(
           {{{"name", "Fill"},
             {"tag", "Fill"},
             {"components",
              Json::array({Rect(2, 2), {{"type", "Image"}, {"imageType", "Filled"}, {"fillAmount", 0}}})}},
            {{"name", "Colliders"}, {"children", colliders}},
            {{"name", "Start"},
             {"tag", "Start"},
             {"position", V(0, -0.6f)},
             {"components", Json::array({{{"type", "CircleCollider2D"}, {"radius", 0.25f}}})}},
            {{"name", "Numbers"}, {"children", Json::array({number})}}})}};
}

// The radial stroke comes first because OnSweep follows paths[0] and assumes a circular stroke.
std::shared_ptr<Template> Letter() {
  Json strokes =
      Json::array({Stroke(1, "Radial", -1.2f, 0), Stroke(2, "Linear", 1.2f, 0), Stroke(3, "Point", 0, 1.6f)});
  // Each entry spells the node names from the root down, so it must match the names given below
  // and in Stroke: "ba-bench", then "Paths", then "Path-" and the number.
  Json paths = Json::array({"ba-bench/Paths/Path-1", "ba-bench/Paths/Path-2", "ba-bench/Paths/Path-3"});
  Json root = {
      {"name", "ba-bench"},
      {"components", Json::array({Rect(4, 4),
                                  {{"type", "Image"}},
                                  {{"type", "Shape"}, {"paths", paths}},
                                  {{"type", "LetterOffset"}},
                                  {{"type", "Animator"}}})},
      {"children",
       Json::array({{{"name", "Track"}}, {{"name", "Guide"}}, {{"name", "Paths"}, {"children", strokes}}})}};
  std::string error;
  return Template::FromJson({{"nodes", Json::array({root})}}, "ba-bench", error);
}

// As large as the traced letter (4 by 4) but without Shape, strokes or colliders, so it offers
// nothing to trace.
std::shared_ptr<Template> Placeholder() {
  Json root = {{"name", "placeholder"},
               {"components", Json::array({Rect(4, 4), {{"type", "LetterOffset"}}})}};
  std::string error;
  return Template::FromJson({{"nodes", Json::array({root})}}, "placeholder", error);
}

// Owns the world and its temporary folder for one benchmark. The camera and manager pointers refer
// to components inside the world and are valid only while it lives.
struct Scene {
  std::filesystem::path folder;
  std::unique_ptr<World> world;
  Camera* camera = nullptr;
  GameManagerSukuKata* manager = nullptr;

  Scene() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jejak_bench_tracing_XXXXXX").string();
    if (::mkdtemp(pattern.data())) folder = pattern;
    // The data folder is set before the world is created, and both sets of components are
    // registered before the templates that name them are built.
    storage::SetDataFolder(folder);
    RegisterPlatformComponents(ComponentRegistry::Global());
    jejak::RegisterTracingComponents(ComponentRegistry::Global());
    log::SetEcho(false);
    world = std::make_unique<World>();
    world->SetScreenSize({1920, 1080});
    Node& cam = world->CreateNode("Main Camera");
    cam.SetTag("MainCamera");
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 8;
    auto& catalogue = world->CreateNode("ShapesManager").AddComponent<jejak::ShapesManager>();
    catalogue.shapes.push_back({true, Letter()});
    // Six characters, for the traced letter and the five placeholders. The word is stored before
    // the manager is created, so it is already there when the manager first runs.
    world->Get<jejak::SettingsStore>().SetString(jejak::keys::kWordToTrace, "aaaaaa");
    Node& row = world->CreateNode("Row");
    Node& check = world->CreateNode("Check");
    Node& probe = world->CreateNode("Probe");
    probe.AddComponent<RectTransform>();
    auto& m = world->CreateNode("GameManager").AddComponent<GameManagerSukuKata>();
    // The manager's references are set by hand here, and all of them before the first step.
    m.shapeParent = &row;
    m.goShapeCheckVisible = &check;
    m.img = &probe.AddComponent<Image>();
    m.camera = camera;
    m.offsetLetterX = 0.5f;
    m.dummyLetterGO = {Placeholder()};
    manager = &m;
    // OnSweep reads manager->shape without a check, so these frames run before the constructor
    // hands the scene to a caller that presses.
    world->StepFrames(2);
  }
  ~Scene() {
    // Members are destroyed only after this body ends, so the world is reset by hand to be gone
    // before its data folder is unset and deleted.
    world.reset();
    storage::SetDataFolder({});
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  /// A point `degrees` clockwise from the origin of the first stroke's sweep, on screen.
  Vec2 OnSweep(float degrees) {
    // The point is computed in the stroke's own space, on the same circle of radius 0.6 as its
    // colliders: 0 degrees gives (0, -0.6), the Start, and 90 gives (-0.6, 0). TransformPoint then
    // adds the stroke's place in the letter, and the camera turns the result into the screen
    // position that the input queue takes.
    Node& stroke = manager->shape->paths[0]->GetNode();
    float r = degrees * kDegToRad;
    return camera->WorldToScreen(Vec3(stroke.TransformPoint({-0.6f * std::sin(r), -0.6f * std::cos(r)})));
  }
  // Puts the finger down in the middle of the first stroke's start collider, then steps once so
  // that the press is handled before any move is queued.
  void Press() {
    world->Get<Input>().QueuePointerDown(OnSweep(0));
    world->Step();
  }
};

// A full frame: input, the manager's frame step with a radial fill, scheduled calls.
void BM_TracingFrameWhileFilling(benchmark::State& state) {
  Scene scene;
  scene.Press();
  // The finger goes out to 80 degrees and back, then starts again at 10, since the index wraps
  // after six. It stays within the first quarter of the circle, and no move is longer than 40
  // degrees.
  float degrees[] = {10, 30, 60, 80, 40, 20};
  size_t i = 0;
  for (auto _ : state) {
    // Working out the screen point is inside the timed loop, so its cost counts towards the frame.
    scene.world->Get<Input>().QueuePointerMove(scene.OnSweep(degrees[i++ % 6]));
    scene.world->Step();
  }
  // A null path means the frames were no longer filling a stroke, so the timing is reported as an
  // error instead of a result.
  if (!scene.manager->path) state.SkipWithError("the stroke stopped filling");
}
BENCHMARK(BM_TracingFrameWhileFilling)->Unit(benchmark::kMicrosecond);

// The manager's update alone on a held finger: hand, point query, radial fill, completion check.
void BM_TracingManagerUpdate(benchmark::State& state) {
  Scene scene;
  scene.Press();
  // The move to 60 degrees is handled by a full step outside the timed loop. The loop then calls
  // OnFrame directly without stepping the world, so every iteration sees the same finger position.
  scene.world->Get<Input>().QueuePointerMove(scene.OnSweep(60));
  scene.world->Step();
  for (auto _ : state) scene.manager->OnFrame();
  if (!scene.manager->path) state.SkipWithError("the stroke stopped filling");
}
// In this unit the limit of 0.3 ms reads as 300.
BENCHMARK(BM_TracingManagerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
