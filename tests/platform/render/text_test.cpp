// Jawi and Rumi text: runs by script, right-to-left shaping with joined letters, drawing.
#include "platform/ui/text.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/text_layout.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "render_fixture.h"

namespace platform::testing {
namespace {

/// Ink per column (pixels with alpha above half) and the first/last inked column.
struct Ink {
  std::vector<int> columns;
  int first = -1, last = -1;
  int Width() const { return first < 0 ? 0 : last - first + 1; }
};

Ink InkOf(const char* text, int size = 64) {
  SDL_Surface* s = RenderText(text, nullptr, size, TextAnchor::MiddleCenter);
  Ink ink;
  if (!s) return ink;
  ink.columns.assign(size_t(s->w), 0);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint32 px = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
      if ((px >> 24) > 128) ++ink.columns[size_t(x)];
    }
  SDL_FreeSurface(s);
  for (int x = 0; x < int(ink.columns.size()); ++x)
    if (ink.columns[size_t(x)] > 0) {
      if (ink.first < 0) ink.first = x;
      ink.last = x;
    }
  return ink;
}

/// Differences of ink between `part` and the columns of `whole` starting at `from`.
int Mismatch(const Ink& whole, int from, const Ink& part) {
  int diff = 0;
  for (int k = 0; k < part.Width(); ++k) {
    int x = from + k;
    int w = x >= 0 && x < int(whole.columns.size()) ? whole.columns[size_t(x)] : 0;
    diff += std::abs(w - part.columns[size_t(part.first + k)]);
  }
  return diff;
}

TEST(TextRuns, SplitByScriptWithNeutralsJoiningTheRunBefore) {
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  const std::vector<Case> cases = {
      {"saya", {{"saya", Script::Latin}}},
      {"ساي", {{"ساي", Script::Arabic}}},
      {"ساي saya", {{"ساي ", Script::Arabic}, {"saya", Script::Latin}}},
      {"saya (ساي)!", {{"saya (", Script::Latin}, {"ساي)!", Script::Arabic}}},
      {"  ساي", {{"  ساي", Script::Arabic}}},
      {"ب 3 ت", {{"ب ", Script::Arabic}, {"3 ", Script::Latin}, {"ت", Script::Arabic}}},
      // A joiner after a letter keeps it in its run, shaped as it joins on (not alone).
      {"\u0633\u200D", {{"\u0633\u200D", Script::Arabic}}},
      {"\u0628\u200C\u0627", {{"\u0628\u200C\u0627", Script::Arabic}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitRuns(c.text), c.runs);
  }
  EXPECT_TRUE(StartsRightToLeft(" ساي saya"));
  EXPECT_FALSE(StartsRightToLeft("saya ساي"));
}

TEST(TextShaping, JawiWordStartsAtTheRightWithJoinedLetters) {
  Ink word = InkOf("ساي");
  Ink firstPiece =
      InkOf("سا");  // sin joined to alif: alif does not join onwards, so this ends the word's right
  ASSERT_GT(word.Width(), 0);
  ASSERT_GT(firstPiece.Width(), 0);
  int atRight = Mismatch(word, word.last - firstPiece.Width() + 1, firstPiece);
  int atLeft = Mismatch(word, word.first, firstPiece);
  int total = 0;
  for (int c : firstPiece.columns) total += c;
  EXPECT_LT(atRight, total / 10) << "the first letters are not at the right";
  EXPECT_GT(atLeft, total / 3);
  // Joined forms are narrower than the letters standing alone (alif joins no further: ya stands alone).
  int isolated = InkOf("س").Width() + InkOf("ا").Width() + InkOf("ي").Width();
  EXPECT_LT(word.Width(), isolated * 0.95);
  EXPECT_LT(firstPiece.Width(), (InkOf("س").Width() + InkOf("ا").Width()) * 0.9);
}

TEST(TextShaping, MixedLineStartingWithJawiPutsTheJawiRunAtTheRight) {
  Ink jawi = InkOf("ساي");
  Ink mixed = InkOf("ساي saya");
  Ink rumi = InkOf("saya");
  ASSERT_GT(rumi.Width(), 0);
  EXPECT_LT(Mismatch(mixed, mixed.last - jawi.Width() + 1, jawi), Mismatch(mixed, mixed.first, jawi));
  EXPECT_LT(Mismatch(mixed, mixed.first, rumi), Mismatch(mixed, mixed.last - rumi.Width() + 1, rumi));
}

class TextDrawTest : public RenderTest {};

TEST_F(TextDrawTest, UiTextAndTextMeshDrawInTheirColourAndAreCached) {
  Node& canvasNode = world->CreateNode("Canvas");
  canvasNode.AddComponent<Canvas>().referenceResolution = {400, 300};
  Node& label = world->CreateNode("Label", &canvasNode);
  auto& rt = label.AddComponent<RectTransform>();
  rt.anchorMin = {0, 0.5f};
  rt.anchorMax = {0.5f, 1};
  rt.sizeDelta = {0, 0};
  Text& text = label.AddComponent<Text>();
  text.text = "saya";
  text.fontSize = 60;
  text.color = {0, 1, 0, 1};
  text.alignment = TextAnchor::UpperLeft;
  Node& mesh = world->CreateNode("Mesh");
  mesh.SetLocalPosition({1, -0.75f, 0});
  TextMesh& tm = mesh.AddComponent<TextMesh>();
  tm.text = "ساي";
  tm.fontSize = 0.6f;
  tm.color = {0, 0, 1, 1};
  Draw();
  int green = 0, blue = 0, greenElsewhere = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      Color c = Pixel(x, y);
      bool inLabel = x < 200 && y < 150, inMesh = x >= 200 && y >= 150;
      if (c.g > 0.8f) (inLabel ? green : greenElsewhere)++;
      if (c.b > 0.8f && inMesh) ++blue;
    }
  EXPECT_GT(green, 200);
  EXPECT_EQ(greenElsewhere, 0);
  EXPECT_GT(blue, 200);
  EXPECT_EQ(GetGraphics().Cache()->TextEntries(), 2u);
  text.color = {1, 0, 0, 1};  // colour is applied when drawing: no new raster
  Draw();
  EXPECT_EQ(GetGraphics().Cache()->TextEntries(), 2u);
  EXPECT_TRUE(Near(Pixel(0, 0), Color::Black()));
}

// Text set at many sizes (a growing tween) keeps only a few sizes of the font open, and a
// size closed on the way opens again when it is asked for.
TEST(TextLayout, AFontKeepsOnlyAFewSizesOpen) {
  auto font = Font::Default(Script::Latin);
  ASSERT_TRUE(font);
  const int first = InkOf("Jejak", 20).Width();
  EXPECT_GT(first, 0);
  for (int size = 21; size < 60; ++size) EXPECT_GT(InkOf("Jejak", size).Width(), 0) << size;
  EXPECT_LE(font->OpenSizes(), Font::kOpenSizes);
  EXPECT_EQ(InkOf("Jejak", 20).Width(), first);
}

}  // namespace
}  // namespace platform::testing
