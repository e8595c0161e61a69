// The texture cache stays within its byte budget by dropping what was drawn least recently,
// and never what the last frame drew.
#include "platform/render/texture_cache.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/node.h"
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
    // Every sprite starts inactive, so the loop below decides which single one is drawn in each
    // frame.
    n.SetActive(false);
    sprites.push_back(&sr);
  }
  // Four bytes a pixel give 40000 bytes a picture, so the budget of 120000 holds three of the
  // five.
  const uint64_t one = 100 * 100 * 4;
  cache.SetByteBudget(3 * one);
  for (int i = 0; i < 5; ++i) {
    // The previous sprite goes off before the next comes on, so each frame draws one new picture.
    // In frame 3 a fourth entry would make 160000 bytes, so an older picture has to go for the
    // check to hold.
    if (i > 0) sprites[size_t(i - 1)]->GetNode().SetActive(false);
    sprites[size_t(i)]->GetNode().SetActive(true);
    Draw();
    EXPECT_LE(cache.Bytes(), 3 * one) << "frame " << i;
  }
  EXPECT_EQ(cache.PictureEntries(), 3u);
  // Everything on screen stays, even beyond the budget.
  for (auto* sr : sprites) sr->GetNode().SetActive(true);
  // Five pictures need 200000 bytes against a budget of 120000, and all five must still be cached
  // after a second frame.
  Draw();
  Draw();
  EXPECT_EQ(cache.PictureEntries(), 5u);
  EXPECT_EQ(cache.Bytes(), 5 * one);
  EXPECT_TRUE(Near(Pixel(200, 150), {0, 1, 0, 1}));
  // Only the last sprite stays active. The other four are now free to go, and at least two must,
  // to get from 200000 bytes down to 120000.
  for (int i = 0; i < 4; ++i) sprites[size_t(i)]->GetNode().SetActive(false);
  Draw();
  Draw();
  EXPECT_LE(cache.Bytes(), 3 * one);
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

// The cache's budget is for one scene: two frames into a new scene, what only the scene before it
// drew is freed at once, while what the new scene draws stays.
TEST_F(TextureCacheTest, ANewSceneLetsGoOfWhatOnlyTheSceneBeforeItDrew) {
  auto picture = [](const char* colour) {
    std::string error;
    auto p =
        Picture::FromSvg(std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)") +
                             R"(<rect width="100" height="100" fill=")" + colour + R"("/></svg>)",
                         error);
    // EXPECT is used because the ASSERT macros return without a value, which a lambda returning a
    // picture does not allow.
    EXPECT_TRUE(p) << error;
    return p;
  };
  // The test holds this picture and both of those in the map until it ends, so a cache entry
  // cannot disappear merely because its picture was destroyed.
  auto shared = picture("#00f");
  std::map<std::string, std::shared_ptr<Picture>> own{{"first", picture("#f00")},
                                                      {"second", picture("#0f0")}};
  world->SetSceneBuilder(
      [&](World& w, const std::string& name, std::vector<std::unique_ptr<Node>>& roots, std::string&) {
        auto cam = std::make_unique<Node>(w, "Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>().orthographicSize = 1.5f;
        roots.push_back(std::move(cam));
        // The scene's name selects its own picture. A name absent from the map would insert a null
        // pointer here, so only "first" and "second" are loaded.
        for (auto& p : {own[name], shared}) {
          auto n = std::make_unique<Node>(w, "Sprite");
          auto& sr = n->AddComponent<SpriteRenderer>();
          sr.sprite = p;
          sr.size = {1, 1};
          roots.push_back(std::move(n));
        }
        return true;
      });
  TextureCache& cache = *GetGraphics().Cache();
  std::string error;
  ASSERT_TRUE(world->LoadSceneNow("first", &error)) << error;
  for (int i = 0; i < 3; ++i) world->Step();
  EXPECT_EQ(cache.PictureEntries(), 2u);
  ASSERT_TRUE(world->LoadSceneNow("second", &error)) << error;
  world->Step();
  // The three entries are red and blue from the first scene plus the newly drawn green.
  EXPECT_EQ(cache.PictureEntries(), 3u) << "the first frame of a scene frees nothing yet";
  world->Step();
  world->Step();
  EXPECT_EQ(cache.PictureEntries(), 2u) << "the first scene's own picture is freed, the shared one kept";
  EXPECT_EQ(cache.Bytes(), 2u * 100 * 100 * 4);
}

}  // namespace
}  // namespace platform::testing
