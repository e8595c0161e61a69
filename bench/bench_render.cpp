// Drawing offscreen at 1920x1080 with the software renderer: a frame of a UI scene of
// about a hundred images and texts, and single draws of a cached SVG picture and a
// cached text (what every frame pays once the rasters exist), against rasterising anew.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/render/graphics.h"
#include "platform/render/picture.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

using namespace platform;

std::string CatPath() {
  return std::string(JEJAK_SOURCE_DIR) + "/tests/data/pictures/cat.svg";
}

// A world with a camera, a canvas and a renderer, to which each benchmark adds what it draws.
// Graphics gets a raw pointer to the renderer, which the scene owns, so the renderer has to
// outlive the world.
struct Scene {
  std::unique_ptr<OffscreenRenderer> renderer;
  std::unique_ptr<World> world;
  std::shared_ptr<Picture> cat;
  Node* canvas = nullptr;

  explicit Scene(int width = 1920, int height = 1080) {
    std::string error;
    renderer = OffscreenRenderer::Create(width, height, error);
    world = std::make_unique<World>();
    world->Get<Graphics>().SetRenderer(renderer.get());
    Node& cam = world->CreateNode("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    cat = Picture::LoadAsset(CatPath(), error);
    canvas = &world->CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
  }
  // Ends the world first, while the renderer and the cat picture its components use are still
  // alive. Left to member order, the scene would give up its hold on the picture before the world
  // went.
  ~Scene() { world.reset(); }

  // Makes a child of the canvas with a place and a size but nothing to draw. Callers reach the
  // node through the returned transform and add an Image or Text to it.
  RectTransform& Element(Vec2 at, Vec2 size) {
    Node& n = world->CreateNode("Element", canvas);
    auto& rt = n.AddComponent<RectTransform>();
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return rt;
  }
};

void BM_FrameOfAHundredImagesAndTexts(benchmark::State& state) {
  Scene scene;
  if (!scene.renderer || !scene.cat) {
    state.SkipWithError("no renderer or picture");
    return;
  }
  const char* words[] = {"ساي", "saya", "چاوان", "ڠاڠ", "buku", "ݢاجه", "ڤاڤن", "kucing"};
  // Six rows of ten: i = 23 is column 3, row 2, at x = -840 + 558 = -282 and y = 450 - 300 = 150.
  // The kinds take turns by i % 3: the cat, a partly filled blue image without a sprite, and an
  // image left at its defaults.
  for (int i = 0; i < 60; ++i) {
    Vec2 at{-840 + (i % 10) * 186.f, 450 - (i / 10) * 150.f};
    auto& image = scene.Element(at, {120, 120}).GetNode().AddComponent<Image>();
    if (i % 3 == 0) image.sprite = scene.cat;
    if (i % 3 == 1) {
      image.type = ImageType::Filled;
      // Only i with i % 3 == 1 get here, so i % 9 is 1, 4 or 7 and the amount 0.2, 0.5 or 0.8.
      image.fillAmount = 0.1f + (i % 9) * 0.1f;
      image.fillOrigin = FillOrigin(i % 4);
      image.color = {0.2f, 0.6f, 1, 1};
    }
  }
  // Five rows of eight. The words repeat every eight too, so each column shows one word five times
  // and the forty texts hold only eight different strings.
  for (int i = 0; i < 40; ++i) {
    Vec2 at{-800 + (i % 8) * 220.f, 480 - (i / 8) * 200.f};
    auto& text = scene.Element(at, {200, 80}).GetNode().AddComponent<Text>();
    text.text = words[i % 8];
    text.fontSize = 40;
    text.color = {0.1f, 0.1f, 0.1f, 1};
  }
  Graphics& g = scene.world->Get<Graphics>();
  g.DrawFrame();  // rasters made once
  for (auto _ : state) {
    g.DrawFrame();
    benchmark::ClobberMemory();
  }
  state.counters["drawCalls"] = g.DrawCalls();
}
BENCHMARK(BM_FrameOfAHundredImagesAndTexts)->Unit(benchmark::kMillisecond);

/// One component drawn on its own, with the frame's transform of its canvas.
template <class Setup>
void DrawOne(benchmark::State& state, Setup setup) {
  Scene scene;
  auto& rt = scene.Element({0, 0}, {256, 256});
  Drawable& d = setup(scene, rt.GetNode());
  Graphics& g = scene.world->Get<Graphics>();
  // Drawn before the timing so that the loop finds its rasters made, and so that the item
  // collected next has its transform worked out.
  g.DrawFrame();
  Graphics::Item item = g.Collect().back();
  DrawContext ctx(*scene.renderer, *g.Cache());
  ctx.toScreen = item.toScreen;
  // Calls the component directly, which leaves collecting the scene's items and the rest of
  // DrawFrame out of the time.
  for (auto _ : state) d.Draw(ctx);
}

void BM_CachedSvgDraw(benchmark::State& state) {
  // The return type must be spelled out: left to deduction, the lambda would return an Image by
  // value instead of a reference to the component on the node.
  DrawOne(state, [](Scene& s, Node& n) -> Drawable& {
    auto& image = n.AddComponent<Image>();
    image.sprite = s.cat;
    return image;
  });
}
BENCHMARK(BM_CachedSvgDraw)->Unit(benchmark::kMicrosecond);

void BM_CachedTextDraw(benchmark::State& state) {
  // Same string and font size as BM_TextShapeUncached, so the two times can be set against each
  // other.
  DrawOne(state, [](Scene&, Node& n) -> Drawable& {
    auto& text = n.AddComponent<Text>();
    text.text = "ساي saya";
    text.fontSize = 60;
    return text;
  });
}
BENCHMARK(BM_CachedTextDraw)->Unit(benchmark::kMicrosecond);

void BM_RadialFillDraw(benchmark::State& state) {
  DrawOne(state, [](Scene& s, Node& n) -> Drawable& {
    auto& image = n.AddComponent<Image>();
    image.sprite = s.cat;
    image.type = ImageType::Filled;
    // A partial amount, so the picture is drawn with a piece missing; the fill's origin stays at
    // its default.
    image.fillAmount = 0.85f;
    return image;
  });
}
BENCHMARK(BM_RadialFillDraw)->Unit(benchmark::kMicrosecond);

void BM_SvgRasteriseUncached(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    // Asks the picture itself, going past the texture cache that Graphics draws from. The surface
    // belongs to the caller, so each pass frees it and the time includes that.
    SDL_Surface* s = scene.cat->Rasterise(256, 256);
    benchmark::DoNotOptimize(s);
    SDL_FreeSurface(s);
  }
}
BENCHMARK(BM_SvgRasteriseUncached)->Unit(benchmark::kMicrosecond);

void BM_TextShapeUncached(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    SDL_Surface* s = RenderText("ساي saya", nullptr, 60, TextAnchor::MiddleCenter);
    benchmark::DoNotOptimize(s);
    SDL_FreeSurface(s);
  }
}
BENCHMARK(BM_TextShapeUncached)->Unit(benchmark::kMicrosecond);

}  // namespace
