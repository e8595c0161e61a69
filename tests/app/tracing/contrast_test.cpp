// What a child sees of the letter, measured from the drawn pixels (WCAG contrast of their colours):
// the inside of the track being traced and the letters still waiting stand out from the sky, and the
// order numbers from their discs, on every scenery.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/graphics.h"
#include "platform/render/renderer.h"
#include "tests/support/tracing_finger.h"
#include "tracing_scene_fixture.h"

namespace jejak::tracingscene {
namespace {

double Luminance(Uint32 argb) {
  auto channel = [](int v) {
    double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((argb >> 16) & 0xFF) + 0.7152 * channel((argb >> 8) & 0xFF) +
         0.0722 * channel(argb & 0xFF);
}
double Contrast(Uint32 a, Uint32 b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
/// The value below which `share` of the values lie.
double Quantile(std::vector<double> v, double share) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(share * double(v.size())))];
}

class ContrastTest : public TracingSceneTest, public ::testing::WithParamInterface<int> {
 protected:
  /// One frame drawn; its pixels.
  std::vector<Uint32> Draw() {
    std::string error;
    auto renderer = platform::OffscreenRenderer::Create(1920, 1080, error);
    EXPECT_TRUE(renderer) << error;
    if (!renderer) return {};
    auto& graphics = world->Get<platform::Graphics>();
    graphics.SetRenderer(renderer.get());
    graphics.DrawFrame();
    graphics.SetRenderer(nullptr);
    SDL_Surface* s = renderer->Surface();
    std::vector<Uint32> pixels;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      pixels.insert(pixels.end(), row, row + s->w);
    }
    return pixels;
  }
  static Uint32 At(const std::vector<Uint32>& pixels, double x, double y) {
    int ix = std::clamp(int(x), 0, 1919), iy = std::clamp(int(y), 0, 1079);
    return pixels[size_t(iy) * 1920 + size_t(ix)];
  }
};

TEST_P(ContrastTest, TrackWaitingLettersAndNumbersStandOut) {
  Load("ba", GetParam());  // ba being traced, alif waiting; ba's dot waits for its turn with its number
  world->StepFrames(60);   // the transition has faded
  GameManagerSukuKata& m = Manager();
  ASSERT_TRUE(m.shape);
  // The hand and the glow follow the finger: out of the way, off the screen's letters.
  world->Get<platform::Input>().QueuePointerMove({1900, 1070});
  world->StepFrames(2);
  const std::vector<Uint32> scene = Draw();
  m.shapeParent->SetActive(false);
  const std::vector<Uint32> sky = Draw();
  m.shapeParent->SetActive(true);
  ASSERT_EQ(scene.size(), 1920u * 1080u);

  testsupport::finger::StrokeData strokes;
  std::string error;
  ASSERT_TRUE(strokes.Load(content::AssetsRoot() / "content/letter_strokes.json", error)) << error;
  const testsupport::finger::DataLetter* ba = strokes.Find("ba");
  ASSERT_TRUE(ba);
  testsupport::finger::LetterOnScreen screen;
  ASSERT_TRUE(
      screen.Locate(*world, m.shape->GetNode(), *ba, strokes.worldUnitsPerEm / strokes.unitsPerEm, error))
      << error;

  // The track's inside, beside its dashed guide, where no number stands.
  std::vector<double> track;
  for (const auto& s : ba->strokes) {
    if (s.kind == testsupport::finger::DataStroke::Dot) continue;
    for (double t = 0.2; t <= 0.8; t += 0.02) {
      auto a = s.At(t), b = s.At(t + 0.01);
      auto beside = a + (b - a).Unit().Left() * (0.3 * s.width);
      auto p = screen.Screen(beside);
      track.push_back(Contrast(At(scene, p.x, p.y), At(sky, p.x, p.y)));
    }
  }
  EXPECT_GE(Quantile(track, 0.1), 3.0) << "the track's inside against the sky";

  // The letter waiting: its drawn pixels, those that show at all.
  platform::Node* waiting = m.shapeParent->Child(1);
  ASSERT_TRUE(waiting);
  platform::Rect r = waiting->Find("Picture")->GetComponent<platform::RectTransform>()->ScreenRect();
  std::vector<double> ink;
  for (float y = r.y; y < r.y + r.height; y += 2)
    for (float x = r.x; x < r.x + r.width; x += 2) {
      double c = Contrast(At(scene, x, y), At(sky, x, y));
      if (c > 1.3) ink.push_back(c);
    }
  ASSERT_GT(ink.size(), 100u);
  EXPECT_GE(Quantile(ink, 0.5), 3.0) << "a waiting letter against the sky";

  // Every number, the one to press and the one waiting: its digits against its disc.
  platform::Node* paths = m.shape->GetNode().Find("Paths");
  int numbers = 0;
  for (size_t k = 0; k < paths->ChildCount(); ++k) {
    platform::Node* number = paths->Child(k)->Find("Numbers/Number");
    if (!number || !number->GetComponent<platform::Image>()) continue;
    ++numbers;
    platform::Rect n = number->GetComponent<platform::RectTransform>()->ScreenRect();
    EXPECT_GE(n.width, 64) << "the number of stroke " << k + 1 << " across";
    std::vector<double> lum;
    std::vector<Uint32> colour;
    for (float y = n.y + n.height * 0.25f; y < n.y + n.height * 0.75f; y += 1)
      for (float x = n.x + n.width * 0.25f; x < n.x + n.width * 0.75f; x += 1) {
        colour.push_back(At(scene, x, y));
        lum.push_back(Luminance(colour.back()));
      }
    double disc = Quantile(lum, 0.95), digit = Quantile(lum, 0.03);
    EXPECT_GE((disc + 0.05) / (digit + 0.05), 4.5) << "the number of stroke " << k + 1;
  }
  EXPECT_EQ(numbers, 2);
}

INSTANTIATE_TEST_SUITE_P(Sceneries, ContrastTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace jejak::tracingscene
