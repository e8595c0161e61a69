// The texture cache stays within its byte budget by dropping what was drawn least recently,
// and never what the last frame drew.
#include "platform/render/texture_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/picture.h"
#include "platform/render/sprite_renderer.h"
#include "render_fixture.h"

namespace platform::testing {
namespace {

class TextureCacheTest : public RenderTest {};

TEST_F(TextureCacheTest, StaysWithinItsByteBudget) {
  TextureCache& cache = *GetGraphics().Cache();
  std::vector<SpriteRenderer*> sprites;
  for (int i = 0; i < 5; ++i) {
    std::string error;
    auto picture = Picture::FromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                                    R"(<rect width="100" height="100" fill="#0f0"/></svg>)",
                                    error);
    ASSERT_TRUE(picture) << error;
    Node& n = world->CreateNode("Sprite " + std::to_string(i));
    auto& sr = n.AddComponent<SpriteRenderer>();
    sr.sprite = picture;
    sr.size = {1, 1};  // 100 x 100 pixels: 40000 bytes
    n.SetActive(false);
    sprites.push_back(&sr);
  }
  const uint64_t one = 100 * 100 * 4;
  cache.SetByteBudget(3 * one);
  for (int i = 0; i < 5; ++i) {
    if (i > 0) sprites[size_t(i - 1)]->GetNode().SetActive(false);
    sprites[size_t(i)]->GetNode().SetActive(true);
    Draw();
    EXPECT_LE(cache.Bytes(), 3 * one) << "frame " << i;
  }
  EXPECT_EQ(cache.PictureEntries(), 3u);
  // Everything on screen stays, even beyond the budget.
  for (auto* sr : sprites) sr->GetNode().SetActive(true);
  Draw();
  Draw();
  EXPECT_EQ(cache.PictureEntries(), 5u);
  EXPECT_EQ(cache.Bytes(), 5 * one);
  EXPECT_TRUE(Near(Pixel(200, 150), {0, 1, 0, 1}));
  for (int i = 0; i < 4; ++i) sprites[size_t(i)]->GetNode().SetActive(false);
  Draw();
  Draw();
  EXPECT_LE(cache.Bytes(), 3 * one);
}

}  // namespace
}  // namespace platform::testing
