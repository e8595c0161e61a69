// The timer and its progress bands, the pencils, and recording a finished word.
#include "shell/settings/level_keys.h"
#include "shell/settings/scene_keys.h"
#include "tests/tracing/tracing_fixture.h"
#include "tracing/pencils/pencil.h"
#include "tracing/timer/colors.h"
#include "tracing/timer/progress.h"
#include "tracing/timer/timer.h"

namespace jejak::testing {
namespace {

// Checks number padding, the star bands and bar of a progress display, timer ticks, pencil
// selection and what is stored when a word is finished. Most tests build a scene through the
// fixture, set state directly on the components, step the world so that they start and tick, and
// then read public fields back. Strokes are traced through the pointer helpers, which act on the
// letter the manager currently holds, so `manager` must be set before they are used.
class TimerPencilTest : public TracingTest {};

TEST(TimerFormatTest, GetNumberWithZeroFormat) {
  struct Case {
    int n;
    const char* text;
  };
  // The zero is added only below ten, which 9 and 10 pin down; 100 shows that two digits are a
  // minimum and longer numbers are not cut.
  for (const Case& c :
       {Case{0, "00"}, Case{5, "05"}, Case{9, "09"}, Case{10, "10"}, Case{12, "12"}, Case{100, "100"}})
    EXPECT_EQ(Timer::GetNumberWithZeroFormat(c.n), c.text) << c.n;
}

TEST_F(TimerPencilTest, ProgressBandsIncludeTheirUpperBound) {
  LetterSpec l;
  l.strokes = {Point({0, 0})};
  MakeCatalogue({l});
  StartScene("a");
  Letter().threeStarsTimePeriod = 10;
  Letter().twoStarsTimePeriod = 20;

  std::string error;
  // Both pictures come from the same markup, so the sprite checks below tell on from off by which
  // object a star holds, not by how it looks.
  auto on =
      platform::Picture::FromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)", error);
  auto off =
      platform::Picture::FromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)", error);
  ASSERT_TRUE(on && off) << error;
  Node& bar = world->CreateNode("Bar");
  auto& barImage = bar.AddComponent<platform::Image>();
  auto& progress = bar.AddComponent<Progress>();
  progress.starOn = on;
  progress.starOff = off;
  for (int i = 0; i < 3; ++i)
    progress.levelStars.emplace_back(&world->CreateNode("Star").AddComponent<platform::Image>());
  world->Step();  // finds the manager
  ASSERT_EQ(progress.gameManagerSukuKata.Get(), manager);

  struct Case {
    float t;
    WinDialog::StarsNumber band;
    platform::Color color;
    int starsOn;
  };
  // Each limit is tried exactly and 0.01 above it: 10 still earns three stars, 10.01 earns two.
  for (const Case& c : {Case{0, WinDialog::StarsNumber::THREE, Colors::greenColor, 3},
                        Case{10, WinDialog::StarsNumber::THREE, Colors::greenColor, 3},
                        Case{10.01f, WinDialog::StarsNumber::TWO, Colors::yellowColor, 2},
                        Case{20, WinDialog::StarsNumber::TWO, Colors::yellowColor, 2},
                        Case{20.01f, WinDialog::StarsNumber::ONE, Colors::redColor, 1}}) {
    progress.SetProgress(0);  // all stars on again
    progress.SetProgress(c.t);
    EXPECT_EQ(progress.starsNumber, c.band) << c.t;
    EXPECT_EQ(barImage.color, c.color) << c.t;
    // With these periods the bar runs out at 21, one past the two-star limit of 20: at 10 it shows
    // about 0.524, and at 20 about 0.048 is still left.
    EXPECT_NEAR(barImage.fillAmount, 1 - c.t / 21, 1e-5) << c.t;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(progress.levelStars[size_t(i)]->sprite, i < c.starsOn ? on : off) << c.t;
  }
}

TEST_F(TimerPencilTest, TimerCountsTicksAndRestartsPerLetter) {
  Node& node = world->CreateNode("Timer");
  auto& text = node.AddComponent<platform::Text>();
  auto& timer = node.AddComponent<Timer>();
  EXPECT_TRUE(timer.isRunning);
  world->StepFrames(150);  // 2.5 s: a tick at once, then one every 0.01 s
  // The tolerance is smaller than one 0.01 tick, so a single lost or extra tick fails while float
  // rounding passes.
  EXPECT_NEAR(timer.timeCounter, 2.51f, 2e-3);
  EXPECT_EQ(timer.timeInSeconds, 2);
  EXPECT_EQ(text.text, "2");
  timer.Stop();
  world->StepFrames(10);
  EXPECT_NEAR(timer.timeCounter, 2.51f, 2e-3);
  // Reset also sets the stopped timer going again, since the frames below count without any other
  // call.
  timer.Reset();
  EXPECT_EQ(timer.timeCounter, 0);
  world->StepFrames(2);  // ticks at 0, 0.01, 0.02 and 0.03 s
  EXPECT_NEAR(timer.timeCounter, 0.04f, 1e-4);
}

class PencilFixture : public TimerPencilTest {
 protected:
  // The image colour, the button and the mark are in place before Pencil is added, so it finds
  // them complete when it starts.
  Pencil& MakePencil(const char* name, platform::Color color) {
    Node& node = world->CreateNode(name);
    node.AddComponent<platform::Image>().color = color;
    node.AddComponent<platform::Button>();
    Node& mark = world->CreateNode("Selected", &node);
    mark.SetActive(false);
    return node.AddComponent<Pencil>();
  }
  // Relies on the mark being the pencil's first child, as MakePencil creates it.
  bool Marked(Pencil& p) { return p.GetNode().Child(0)->ActiveSelf(); }
};

TEST_F(PencilFixture, ClicksMoveTheSelectionAndColourNewStrokes) {
  const platform::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  Pencil& first = MakePencil("Red", red);
  Pencil& second = MakePencil("Blue", blue);
  Node& order = world->CreateNode("Order");
  auto& shapeOrder = order.AddComponent<platform::Text>();
  LetterSpec l;
  l.strokes = {Linear({0, 0}), Point({3, 0})};
  MakeCatalogue({l});
  Settings().SetString(keys::kWordToTrace, "a");
  Node& row = world->CreateNode("Row");
  // The scene is built by hand because StartScene steps the world before returning, too late to
  // give the manager its first pencil and the order text before it starts.
  auto& m = world->CreateNode("GameManager").AddComponent<GameManagerSukuKata>();
  m.shapeParent = &row;
  m.currentPencil = &first;
  m.shapeOrder = &shapeOrder;
  manager = &m;
  world->StepFrames(2);
  EXPECT_TRUE(Marked(first));
  EXPECT_EQ(shapeOrder.color, red);

  // Dragging to 0.5 covers 0.5 of the length 2, a fill of 0.25, so the stroke stays unfinished and
  // the finger stays down for the click below.
  Trace(0, {{0, 0.5f}});
  EXPECT_EQ(Stroke(0).FillImage()->color, red);
  events = &world->CreateNode("UIEvents").AddComponent<UIEvents>();
  events->PencilClickEvent(&second);
  EXPECT_EQ(m.currentPencil.Get(), &second);
  EXPECT_TRUE(Marked(second));
  EXPECT_FALSE(Marked(first));
  EXPECT_EQ(shapeOrder.color, blue) << "the colour text changes at once";
  EXPECT_EQ(Stroke(0).FillImage()->color, red) << "the stroke being traced keeps its colour";
  // Releasing an unfinished stroke undoes it, which lets the next Trace start the same stroke
  // afresh.
  Up(At(0, {0, 0.5f}));
  Trace(0, {{0, 0.5f}});
  EXPECT_EQ(Stroke(0).FillImage()->color, blue) << "started again, it takes the new colour";

  // Clicking the chosen pencil again must not toggle its mark off, and a null click must leave the
  // selection alone.
  events->PencilClickEvent(&second);
  EXPECT_EQ(m.currentPencil.Get(), &second);
  EXPECT_TRUE(Marked(second));
  events->PencilClickEvent(nullptr);
  EXPECT_EQ(m.currentPencil.Get(), &second);
}

TEST_F(PencilFixture, AButtonClickReachesTheHubAndAManagerWithoutAPencilOnlyMarksIt) {
  Pencil& pencil = MakePencil("Green", {0, 1, 0, 1});
  auto& m = world->CreateNode("GameManager").AddComponent<GameManagerSukuKata>();
  world->CreateNode("UIEvents").AddComponent<UIEvents>();
  world->Step();
  EXPECT_EQ(pencil.value, (platform::Color{0, 1, 0, 1}));
  // The test adds no listener of its own, so the mark appears only if the components connected the
  // click themselves.
  pencil.GetNode().GetComponent<platform::Button>()->onClick.Invoke();
  EXPECT_TRUE(Marked(pencil));
  EXPECT_EQ(m.currentPencil.Get(), nullptr);
}

TEST_F(TimerPencilTest, ColourButtonTogglesThePanel) {
  auto& m = world->CreateNode("GameManager").AddComponent<GameManagerSukuKata>();
  Node& panel = world->CreateNode("Colours");
  panel.SetActive(false);
  m.goPanelColor = &panel;
  // No frame has been stepped, so the toggle has to work before the manager starts.
  m.ShowHideColorPanel();
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_TRUE(m.flagColorPanel);
  m.ShowHideColorPanel();
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_FALSE(m.flagColorPanel);
}

TEST_F(TimerPencilTest, AFinishedWordRecordsItsLevelAndStopsTheTimer) {
  LetterSpec l;
  l.strokes = {Point({0, 0})};
  MakeCatalogue({l});
  StartScene("aa");
  Down(At(0, {0, 0}));
  Up(At(0, {0, 0}));
  // Finishing the first of two letters must not record the level yet.
  EXPECT_FALSE(Settings().HasKey(keys::LevelCompletedKey(7)));
  EXPECT_TRUE(timerComponent->isRunning);
  // The manager has moved on, so the same call now aims at the second letter; its point stroke
  // completes on the press, and the word ends without a release.
  Down(At(0, {0, 0}));
  EXPECT_EQ(manager->countLetterComplete, 2);
  EXPECT_EQ(Settings().GetString(keys::LevelCompletedKey(7)), "true");
  // StartScene stored level 7, so finishing it also writes the key of the following level, 8.
  EXPECT_EQ(Settings().GetInt(keys::LevelKey(8)), 1);
  EXPECT_FALSE(timerComponent->isRunning);
  EXPECT_TRUE(Letter().completed);
  EXPECT_TRUE(platform::log::Contains("Shape Complete"));
}

}  // namespace
}  // namespace jejak::testing
