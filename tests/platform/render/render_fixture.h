#pragma once
// A world drawn by the offscreen renderer, with a main camera showing 4 x 3 world units
// on 400 x 300 pixels (100 pixels per unit) and a black background.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/render/graphics.h"
#include "platform/render/picture.h"
#include "platform/render/renderer.h"

namespace platform::testing {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    renderer = OffscreenRenderer::Create(400, 300, error);
    ASSERT_TRUE(renderer) << error;
    world = std::make_unique<World>();
    world->Get<Graphics>().SetRenderer(renderer.get());
    Node& cam = world->CreateNode("Main Camera");
    cam.SetTag("MainCamera");
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 1.5f;
    camera->backgroundColor = Color::Black();
  }
  void TearDown() override { world.reset(); }

  Graphics& GetGraphics() { return world->Get<Graphics>(); }
  void Draw() { GetGraphics().DrawFrame(); }
  Color Pixel(int x, int y) const { return renderer->ReadPixel(x, y); }

  std::unique_ptr<OffscreenRenderer> renderer;  // outlives the world and its textures
  std::unique_ptr<World> world;
  Camera* camera = nullptr;
};

inline bool Near(Color c, Color want, float tolerance = 0.08f) {
  return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
         std::abs(c.b - want.b) <= tolerance && std::abs(c.a - want.a) <= tolerance;
}

// A picture of one colour (ARGB), w x h pixels.
inline std::shared_ptr<Picture> Solid(Uint32 argb, int w = 8, int h = 8) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, argb);
  return Picture::FromSurface(s);
}

inline std::string CatSvgPath() {
  return std::string(JEJAK_TESTDATA_DIR) + "/pictures/cat.svg";
}

}  // namespace platform::testing
