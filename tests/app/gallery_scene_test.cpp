// The gallery scene from assets/: it loads with the engine's and the gallery's
// components, its controls work under injected presses, every control is a large enough
// touch target, and one frame is drawn offscreen (written as a PNG to look at).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/gallery/click_counter.h"
#include "app/gallery/gallery_registration.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/scene_loader.h"
#include "platform/input/input.h"
#include "platform/platform_registration.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_registration.h"

using namespace platform;

namespace {

struct GalleryTest : ::testing::Test {
  std::unique_ptr<OffscreenRenderer> renderer;
  std::unique_ptr<World> world;

  void SetUp() override {
    std::string source = JEJAK_SOURCE_DIR;
    SetAssetRoots({source + "/assets", source + "/.cache/content"});
    auto& registry = ComponentRegistry::Global();
    RegisterPlatformComponents(registry);
    RegisterUiComponents(registry);
    jejak::RegisterGalleryComponents(registry);
    std::string error;
    renderer = OffscreenRenderer::Create(1920, 1080, error);
    ASSERT_TRUE(renderer) << error;
    world = std::make_unique<World>();
    world->SetSceneBuilder(MakeSceneBuilder());
    ASSERT_TRUE(world->LoadSceneNow("gallery", &error)) << error;
    world->StepFrames(30);  // particles under way
  }
  void TearDown() override { world.reset(); }

  Node& At(const char* path) {
    Node* n = world->FindByName("Canvas")->Find(path);
    EXPECT_NE(n, nullptr) << path;
    return *n;
  }
  void Tap(Vec2 screen) {
    world->Get<Input>().QueuePointerDown(screen);
    world->Step();
    world->Get<Input>().QueuePointerUp(screen);
    world->Step();
  }
  Vec2 CentreOf(const char* path) { return At(path).GetComponent<RectTransform>()->ScreenRect().Center(); }
};

TEST_F(GalleryTest, LoadsDrawsAndItsControlsWork) {
  // Drawn once: the frames that follow only play.
  Graphics& graphics = world->Get<Graphics>();
  graphics.SetRenderer(renderer.get());
  graphics.DrawFrame();
  EXPECT_GT(graphics.DrawCalls(), 100);
  std::filesystem::path png = std::filesystem::path(JEJAK_BINARY_DIR) / "gallery.png";
  std::string error;
  EXPECT_TRUE(renderer->SaveScreenshot(png.string(), error)) << error;
  graphics.SetRenderer(nullptr);

  EXPECT_EQ(FindSmallTouchTargets(*world), std::vector<std::string>{});

  Tap(CentreOf("Controls/Button"));
  Tap(CentreOf("Controls/Button"));
  EXPECT_EQ(At("Controls/Click Count").GetComponent<Text>()->text, "Clicks: 2");

  auto& scroll = *At("Scroll View/Viewport").GetComponent<ScrollRect>();
  Vec2 from = CentreOf("Scroll View/Viewport");
  Input& input = world->Get<Input>();
  input.QueuePointerDown(from);
  world->Step();
  for (int i = 1; i <= 8; ++i) {
    input.QueuePointerMove(from - Vec2{40.f * i, 0});
    world->Step();
  }
  input.QueuePointerUp(from - Vec2{320, 0});
  world->Step();
  EXPECT_LT(scroll.ContentPosition().x, -300);
  world->StepFrames(240);
  EXPECT_LT(scroll.ContentPosition().x, -300);  // glided on and came to rest inside
  EXPECT_GE(scroll.ContentPosition().x, -(1320 - 560) - 0.5f);
  EXPECT_EQ(scroll.Velocity().x, 0);
}

}  // namespace
