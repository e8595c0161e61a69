// Scene files can hold any number: rectangles far off the screen or no numbers at all, a
// canvas without its parts, a text too large to draw. The frame is still drawn, nothing
// reaches SDL that its software renderer cannot take, and each refused node is named once
// in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/asset_cache.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/log/log.h"
#include "platform/platform_registration.h"
#include "render_fixture.h"
#include "support/temp_folder.h"

namespace platform::testing {
namespace {

class HostileSceneTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    RegisterPlatformComponents(ComponentRegistry::Global());
    std::filesystem::create_directories(assets.path / "pictures");
    std::filesystem::copy_file(CatSvgPath(), assets.path / "pictures" / "cat.svg");
    SetAssetRoots({assets.path});
    world->SetSceneBuilder(MakeSceneBuilder());
    log::SetEcho(false);
    log::Clear();
  }
  void TearDown() override {
    log::SetEcho(true);
    RenderTest::TearDown();
  }

  /// Loads a scene whose canvas holds `child` (a JSON node) under a healthy red panel, or
  /// with `child` beside the canvas when it is a world node (`inWorld`).
  void LoadCanvas(const std::string& child, bool inWorld) {
    std::string children = inWorld ? "" : child;
    std::string roots = inWorld ? "," + child : "";
    assets.Write("scenes/hostile.json", R"({"nodes": [
      {"name": "Main Camera", "tag": "MainCamera",
       "components": [{"type": "Camera", "orthographicSize": 1.5, "backgroundColor": "#000000"}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [400, 300]},
                                        {"type": "RectTransform"}],
       "children": [)" + children + std::string(children.empty() ? "" : ",") +
                                            R"(
         {"name": "Healthy", "components": [{"type": "RectTransform", "sizeDelta": [40, 40]},
                                            {"type": "Image", "color": "#FF0000"}]}]})" +
                                            roots + "]}");
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow("hostile", &error)) << error;
  }

  testsupport::TempFolder assets{"jejak_hostile"};
};

struct HostileCase {
  const char* name;
  std::string node;      // JSON of one child of the canvas
  std::string refused;   // the node path named in the log; empty when clipped and drawn
  bool inWorld = false;  // a root of the scene rather than a child of the canvas
};

std::string ManyLines(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += "tulis\\n";
  return text;
}

TEST_F(HostileSceneTest, AbsurdGeometryIsRefusedOrClippedAndTheRestIsDrawn) {
  const std::vector<HostileCase> cases = {
      {"anchor of 1e7", R"({"name": "Far", "components": [
           {"type": "RectTransform", "anchorMin": [1e7, 1e7], "anchorMax": [1e7, 1e7], "sizeDelta": [50, 50]},
           {"type": "Image", "sprite": "pictures/cat.svg"}]})",
       "Canvas/Far"},
      {"size that overflows when scaled", R"({"name": "Endless", "scale": [10, 10], "components": [
           {"type": "RectTransform", "sizeDelta": [3e38, 50]}, {"type": "Image", "color": "#00FF00"}]})",
       "Canvas/Endless"},
      {"huge picture", R"({"name": "Giant", "components": [
           {"type": "RectTransform", "sizeDelta": [1e9, 1e9]}, {"type": "Image", "sprite": "pictures/cat.svg"}]})",
       "Canvas/Giant"},
      {"rotated picture far past the screen", R"({"name": "Leaning", "rotation": 30, "components": [
           {"type": "RectTransform", "sizeDelta": [600000, 600000]},
           {"type": "Image", "sprite": "pictures/cat.svg"}]})",
       ""},
      {"filled picture far past the screen", R"({"name": "Pie", "components": [
           {"type": "RectTransform", "sizeDelta": [900000, 900000]},
           {"type": "Image", "sprite": "pictures/cat.svg", "imageType": "Filled", "fillAmount": 0.3}]})",
       ""},
      {"canvas without its parts", R"({"name": "Bare", "components": [{"type": "Canvas"}],
           "children": [{"name": "Inside", "components": [
             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.1, 0.1]},
             {"type": "Image", "sprite": "pictures/cat.svg"}]}]})",
       ""},
      {"rotated sprite in the world far past the screen",
       R"({"name": "Tower", "rotation": 30, "scale": [40000, 40000],
           "components": [{"type": "SpriteRenderer", "sprite": "pictures/cat.svg", "sortingOrder": -1}]})",
       "", true},
      // A grid lays its cells out at any size: one a little inside the guard is clipped and
      // drawn (the largest the software renderer is handed), one at the guard is refused.
      {"grid cell just inside the guard", R"({"name": "Grid", "components": [
           {"type": "RectTransform", "sizeDelta": [200, 200]},
           {"type": "GridLayoutGroup", "cellSize": [9.99e6, 9.99e6]}],
           "children": [{"name": "Cell", "components": [{"type": "RectTransform"},
                                                        {"type": "Image", "sprite": "pictures/cat.svg"}]}]})",
       ""},
      {"grid of cells at the guard", R"({"name": "Grid", "components": [
           {"type": "RectTransform", "sizeDelta": [200, 200]},
           {"type": "GridLayoutGroup", "cellSize": [1e7, 1e7]}],
           "children": [{"name": "Cell", "components": [{"type": "RectTransform"},
                                                        {"type": "Image", "color": "#00FF00"}]}]})",
       "Canvas/Grid/Cell"},
      {"text too tall to draw",
       R"({"name": "Wall", "components": [
           {"type": "RectTransform", "sizeDelta": [100, 100]},
           {"type": "Text", "text": ")" +
           ManyLines(40) + R"(", "fontSize": 1e30}]})",
       "Canvas/Wall"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    log::Clear();
    LoadCanvas(c.node, c.inWorld);
    if (HasFatalFailure()) return;
    for (int frame = 0; frame < 3; ++frame) world->Step();  // drawn every frame, told once
    Draw();
    EXPECT_TRUE(Near(Pixel(200, 150), Color{1, 0, 0, 1})) << "the healthy panel is not drawn";
    size_t told = 0;
    for (const std::string& line : log::Lines())
      if (line.find("not drawn") != std::string::npos) {
        ++told;
        EXPECT_NE(line.find(c.refused.empty() ? "?" : c.refused), std::string::npos) << line;
      }
    EXPECT_EQ(told, c.refused.empty() ? 0u : 1u);
  }
}
}  // namespace
}  // namespace platform::testing
