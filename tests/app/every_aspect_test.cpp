// The child's scenes (home, the maps, the tracing scenes, the album, the mini games) as a laptop
// (16:9), a notched phone (19.5:9) and a tablet (4:3) show them: the scenery covers the window,
// every control is whole on the screen and clear of the phone's notch and home bar, big enough for
// a small finger, apart from the others, and no label crosses its control's border. A map, the
// tracing scenes, the album and home leave a screenshot of each case in the build folder
// (aspect-*.png).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/autotrace/robot_finger.h"
#include "app/autotrace/stroke_atlas.h"
#include "app/game_registration.h"
#include "content/content_paths.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "shell/settings/prompt_keys.h"
#include "shell/settings/scene_settings.h"
#include "shell/settings/settings_store.h"
#include "support/temp_folder.h"
#include "tracing/album/shapes_table.h"
#include "tracing/album/table_shape.h"

namespace jejak {
namespace {

using platform::Rect;
using platform::Vec2;

struct Aspect {
  const char* name;
  Vec2 screen;
  /// Where the window's edges are covered, in pixels (left, right, bottom): a landscape phone's
  /// notch on either side and its home bar, a tablet's home bar.
  float left, right, bottom;
};

// The insets are the largest of their kind in pixels of a 1080-pixel-high screen (a notched phone
// keeps 47 of its 390 points clear at each side and 21 at the bottom; a tablet 20 of 820 at the
// bottom). A laptop's window has none.
const Aspect kAspects[] = {
    {"16x9", {1920, 1080}, 0, 0, 0},
    {"19x9", {2340, 1080}, 130, 130, 58},
    {"4x3", {1440, 1080}, 0, 0, 26},
};

bool Inside(const Rect& inner, const Rect& outer, float hair = 0.5f) {
  return inner.x >= outer.x - hair && inner.y >= outer.y - hair &&
         inner.x + inner.width <= outer.x + outer.width + hair &&
         inner.y + inner.height <= outer.y + outer.height + hair;
}

bool Apart(const Rect& a, const Rect& b) {
  return a.x >= b.x + b.width || b.x >= a.x + a.width || a.y >= b.y + b.height || b.y >= a.y + a.height;
}

std::string Describe(const Rect& r) {
  return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) +
         "x" + std::to_string(int(r.height));
}

std::string PathOf(const platform::Node& node) {
  std::string path = node.Name();
  for (const platform::Node* n = node.Parent(); n; n = n->Parent()) path = n->Name() + "/" + path;
  return path;
}

class EveryAspectTest : public ::testing::Test {
 protected:
  testsupport::TempDataFolder data{"jejak_every_aspect"};

  void SetUp() override {
    platform::SetAssetRoots({content::AssetsRoot(), content::GeneratedRoot()});
    RegisterGameComponents(platform::ComponentRegistry::Global());
    platform::log::SetEcho(false);
  }
  void TearDown() override {
    world.reset();
    platform::log::SetEcho(true);
  }

  void Open(const std::string& scene, const Aspect& aspect,
            const std::function<void(SettingsStore&)>& setup) {
    ShapesTable::shapes.clear();
    TableShape::selectedShape.reset();
    world.reset();
    world = std::make_unique<platform::World>();
    world->SetScreenSize(aspect.screen);
    world->SetSafeAreaInsets({aspect.left, 0, aspect.right, aspect.bottom});
    world->SetSceneBuilder(platform::MakeSceneBuilder());
    auto& settings = world->Get<SettingsStore>();
    settings.SetInt(keys::kAlreadyShowMessage, 1);
    if (setup) setup(settings);
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow(scene, &error)) << error;
    world->StepFrames(90);
  }

  /// Draws the frame offscreen (into build/aspect-NAME.png when named).
  std::unique_ptr<platform::OffscreenRenderer> Draw(const std::string& name = "") {
    std::string error;
    Vec2 size = world->ScreenSize();
    auto renderer = platform::OffscreenRenderer::Create(int(size.x), int(size.y), error);
    EXPECT_TRUE(renderer) << error;
    if (!renderer) return renderer;
    auto& graphics = world->Get<platform::Graphics>();
    graphics.SetRenderer(renderer.get());
    graphics.DrawFrame();
    graphics.SetRenderer(nullptr);
    if (!name.empty()) {
      EXPECT_TRUE(renderer->SaveScreenshot(std::string(JEJAK_BINARY_DIR) + "/aspect-" + name + ".png", error))
          << error;
    }
    return renderer;
  }

  /// The scenery reaches every side: drawn once more over a magenta clear colour, no edge of the
  /// window shows it (where the scene's sky is the camera's own colour, it shows everywhere and no
  /// strip can stand out).
  void ExpectSceneryCoversTheWindow(const std::string& name, const std::string& what) {
    ASSERT_TRUE(Draw(name)) << what;
    platform::Camera* camera = platform::Camera::Main(*world);
    ASSERT_TRUE(camera) << what;
    const platform::Color sky = camera->backgroundColor;
    camera->backgroundColor = {1, 0, 1, 1};
    auto marked = Draw();
    camera->backgroundColor = sky;
    ASSERT_TRUE(marked);
    SDL_Surface* s = marked->Surface();
    auto bare = [&](int x, int y) {
      Uint8 r, g, b;
      Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
      SDL_GetRGB(p, s->format, &r, &g, &b);
      return r > 240 && g < 16 && b > 240;
    };
    int shown = 0, all = 0;
    for (int y = 0; y < s->h; y += 8)
      for (int x = 0; x < s->w; x += 8, ++all) shown += bare(x, y);
    if (shown > all / 10) return;  // the sky is the camera's colour
    int left = 0, right = 0, top = 0, bottom = 0;
    for (int y = 0; y < s->h; ++y) left += bare(0, y), right += bare(s->w - 1, y);
    for (int x = 0; x < s->w; ++x) top += bare(x, 0), bottom += bare(x, s->h - 1);
    EXPECT_EQ(left + right + top + bottom, 0)
        << what << ": the clear colour shows at the window's edges: " << left << " pixels left, " << right
        << " right, " << top << " top, " << bottom << " bottom";
  }

  /// Every control a child can press now: on screen, clear of the insets, 48 dp or more, apart from
  /// the others, its labels inside it.
  void ExpectControlsUsable(const Aspect& aspect, const std::string& what) {
    EXPECT_EQ(platform::FindSmallTouchTargets(*world), std::vector<std::string>{}) << what;
    const Rect safe{aspect.left, 0, aspect.screen.x - aspect.left - aspect.right,
                    aspect.screen.y - aspect.bottom};
    std::vector<std::pair<platform::Button*, Rect>> seen;
    for (auto* b : world->FindComponents<platform::Button>()) {
      if (!b->IsLive() || !b->interactable) continue;
      auto* rect = b->GetNode().GetComponent<platform::RectTransform>();
      if (!rect) continue;
      Rect r = rect->ScreenRect();
      if (ScrolledAway(b->GetNode(), r)) continue;  // a card of another page of the album
      std::string name = PathOf(b->GetNode());
      EXPECT_TRUE(Inside(r, {0, 0, aspect.screen.x, aspect.screen.y}))
          << what << ": " << name << " at " << Describe(r) << " leaves the screen";
      EXPECT_TRUE(Inside(r, safe)) << what << ": " << name << " at " << Describe(r) << " reaches under "
                                   << Describe(safe) << "'s edge";
      for (const auto& [other, o] : seen)
        EXPECT_TRUE(Apart(r, o)) << what << ": " << name << " overlaps " << PathOf(other->GetNode());
      seen.push_back({b, r});
      for (auto* text : b->GetNode().GetComponentsInChildren<platform::Text>()) {
        if (!text->GetNode().ActiveInHierarchy() || text->text.empty()) continue;
        Rect t = text->GetNode().GetComponent<platform::RectTransform>()->ScreenRect();
        EXPECT_TRUE(Inside(t, r, 1)) << what << ": " << PathOf(text->GetNode()) << " crosses " << name
                                     << "'s border";
      }
    }
    EXPECT_GE(seen.size(), 1u) << what;
  }

  /// A control in a scroll view's content that lies wholly outside the view.
  static bool ScrolledAway(const platform::Node& node, const Rect& r) {
    for (const platform::Node* n = node.Parent(); n; n = n->Parent())
      if (auto* scroll = n->GetComponent<platform::ScrollRect>()) {
        const platform::RectTransform* view =
            scroll->viewport ? scroll->viewport.Get() : n->GetComponent<platform::RectTransform>();
        return view && Apart(r, view->ScreenRect());
      }
    return false;
  }

  /// The pixels per canvas unit of the scene's screen canvas: 48 dp is 144 canvas units.
  float PixelsPerUnit() {
    for (auto* canvas : world->FindComponents<platform::Canvas>())
      if (canvas->IsScreenSpace()) return canvas->ScaleFactor();
    return world->ScreenSize().y / 1080;
  }

  std::unique_ptr<platform::World> world;
};

// A map: its back button, and each level a child can see, a target of 48 dp or more wholly on the
// screen.
TEST_F(EveryAspectTest, AMapAtEveryAspect) {
  for (const Aspect& aspect : kAspects) {
    Open("Peta Abc Kecil", aspect, nullptr);
    std::string what = std::string("map ") + aspect.name;
    ExpectSceneryCoversTheWindow(std::string("map-") + aspect.name, what);
    ExpectControlsUsable(aspect, what);
    platform::Camera* camera = platform::Camera::Main(*world);
    ASSERT_TRUE(camera);
    const float perUnit = aspect.screen.y / (2 * camera->orthographicSize);
    int shown = 0;
    for (auto* level : world->FindComponents<platform::CircleCollider2D>()) {
      if (level->GetNode().Parent() == nullptr || level->GetNode().Parent()->Name() != "Levels") continue;
      Vec2 centre = camera->WorldToScreen(level->GetNode().WorldPosition());
      float radius = level->Radius() * level->GetNode().LossyScale().x * perUnit;
      if (centre.x + radius < 0 || centre.x - radius > aspect.screen.x) continue;  // further along the map
      ++shown;
      EXPECT_GE(2 * radius / PixelsPerUnit(), platform::kMinTouchTargetUnits)
          << what << ": " << level->GetNode().Name();
      EXPECT_TRUE(centre.y - radius >= 0 && centre.y + radius <= aspect.screen.y - aspect.bottom)
          << what << ": " << level->GetNode().Name() << " is cut at the top or bottom";
    }
    EXPECT_GE(shown, 3) << what;
  }
}

// The tracing scenes (of the command line's words and of the maps' levels) on saya: the back and
// Next buttons and the speaker, the letter's row wholly on the screen and clear of the notch, each
// start target 48 dp or more.
TEST_F(EveryAspectTest, TheTracingScenesAtEveryAspect) {
  for (const char* scene : {"tracing", "tracing store"})
    for (const Aspect& aspect : kAspects) {
      Open(scene, aspect, [](SettingsStore& s) { settings::SetWordToTrace(s, "sai"); });
      std::string what = std::string(scene) + " " + aspect.name;
      ExpectSceneryCoversTheWindow(std::string(scene[7] ? "tracing-store-" : "tracing-") + aspect.name, what);
      ExpectControlsUsable(aspect, what);
      platform::Camera* camera = platform::Camera::Main(*world);
      ASSERT_TRUE(camera);
      const float perUnit = aspect.screen.y / (2 * camera->orthographicSize);
      int starts = 0;
      for (auto* start : world->FindComponents<platform::CircleCollider2D>()) {
        if (start->GetNode().Name() != "Start" || !start->Enabled()) continue;
        ++starts;
        Vec2 centre = camera->WorldToScreen(start->GetNode().WorldPosition());
        float radius = start->Radius() * std::abs(start->GetNode().LossyScale().x) * perUnit;
        EXPECT_GE(2 * radius / PixelsPerUnit(), platform::kMinTouchTargetUnits)
            << what << ": " << PathOf(start->GetNode());
        EXPECT_TRUE(Inside(
            {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius},
            {aspect.left, 0, aspect.screen.x - aspect.left - aspect.right, aspect.screen.y - aspect.bottom}))
            << what << ": " << PathOf(start->GetNode()) << " at " << centre.x << "," << centre.y;
      }
      EXPECT_GE(starts, 1) << what;

      // The word traced to its end: the result panel, the praise and the lit Next stay clear too.
      autotrace::StrokeAtlas atlas;
      std::string error;
      ASSERT_TRUE(atlas.Load(error)) << error;
      autotrace::RobotFinger finger(*world, atlas);
      for (const auto& letter : finger.TraceWord())
        EXPECT_TRUE(letter.completed) << what << " " << letter.title;
      ASSERT_TRUE(finger.WaitForCelebration()) << what;
      ExpectSceneryCoversTheWindow(
          std::string(scene[7] ? "tracing-store-done-" : "tracing-done-") + aspect.name, what + " done");
      ExpectControlsUsable(aspect, what + " done");
    }
}

// The album's first page: its cards, arrows, page pointers, home and reset buttons.
TEST_F(EveryAspectTest, TheAlbumAtEveryAspect) {
  for (const Aspect& aspect : kAspects) {
    Open("Album Suku Kata", aspect, nullptr);
    std::string what = std::string("album ") + aspect.name;
    ExpectSceneryCoversTheWindow(std::string("album-") + aspect.name, what);
    ExpectControlsUsable(aspect, what);
  }
}

}  // namespace
}  // namespace jejak

namespace jejak {
namespace {

// Home: its tiles and the buttons round them, clear of a phone's notch and home bar too.
TEST_F(EveryAspectTest, HomeAtEveryAspect) {
  for (const Aspect& aspect : kAspects) {
    Open("home", aspect, nullptr);
    std::string what = std::string("home ") + aspect.name;
    ExpectSceneryCoversTheWindow(std::string("home-") + aspect.name, what);
    ExpectControlsUsable(aspect, what);
  }
}

}  // namespace
}  // namespace jejak

namespace jejak {
namespace {

// The child's other scenes, each as it starts: the other maps, the mini games, the single letter and
// the album's last page.
TEST_F(EveryAspectTest, TheOtherScenesOfAChildAtEveryAspect) {
  for (const char* scene : {"Peta Abc Besar", "Peta Abc Konsonan", "Peta Abc Vokal", "Kumpul Huruf",
                            "Padan Kad", "Siapa Nama Saya", "Siapa Saya", "Game Suku Kata", "Album"})
    for (const Aspect& aspect : kAspects) {
      Open(scene, aspect, nullptr);
      std::string what = std::string(scene) + " " + aspect.name;
      ExpectSceneryCoversTheWindow("", what);
      ExpectControlsUsable(aspect, what);
    }
}

}  // namespace
}  // namespace jejak
