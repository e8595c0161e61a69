// How the tracing scene forgives a child's finger, measured with the tests' own finger: it follows the
// stroke data (assets/content/letter_strokes.json), not the tracing code's paths, through real pointer
// events on a 1920 x 1080 screen. The whole table is printed by the benchmark TracingForgiveness.
#include <gtest/gtest.h>

#include "app/game_registration.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/component_registry.h"
#include "platform/log/log.h"
#include "support/temp_folder.h"
#include "tests/support/tracing_table.h"

namespace testsupport::finger {
namespace {

class ForgivenessTest : public ::testing::Test {
 protected:
  TempDataFolder folder{"jejak_forgiveness"};

  void SetUp() override {
    platform::SetAssetRoots({jejak::content::AssetsRoot(), jejak::content::GeneratedRoot()});
    jejak::RegisterGameComponents(platform::ComponentRegistry::Global());
    platform::log::SetEcho(false);
    std::string error;
    ASSERT_TRUE(trials.Load(error)) << error;
  }
  void TearDown() override { platform::log::SetEcho(true); }

  Trials trials;
};

// Every letter stands where its data puts it, and a finger on the line finishes it at a slow child's
// speed and at a fast one's.
TEST_F(ForgivenessTest, EveryLetterOnTheLineAtAChildsSpeeds) {
  ASSERT_EQ(trials.data.letters.size(), 38u);
  std::string error;
  for (const DataLetter& letter : trials.data.letters)
    for (double speed : {120.0, 240.0, 360.0}) {
      ASSERT_TRUE(trials.Start(letter, error)) << error;
      Gesture g;
      for (size_t k = 0; k < letter.Touches().size(); ++k) trials.AppendTouch(g, k, {.speed = speed});
      Outcome o = trials.Run(g);
      EXPECT_TRUE(o.Clean()) << letter.name << " at " << speed << " px/s: errors " << o.errors;
    }
}

// The finger a four-year-old has, on every letter: where it presses, a lift and a second press, dots one
// by one, held off the line and wobbling, leaving the stroke. Each row holds for every letter or for
// the share its aim asks (the shares that fall short of the aims are what the band gives today).
TEST_F(ForgivenessTest, AChildsFingerOnEveryLetter) {
  TableMeasure table(trials);
  Measures m;
  m.wobblePeaks = {30, 52};
  m.heldOffsets = {30, 46};
  m.wobbleRuns = 2;
  std::string error;
  ASSERT_TRUE(table.Run(m, error)) << error;
  struct Aim {
    std::string row;
    double share;
  } aims[] = {{"on the line, 120 px/s", 1},
              {"on the line, 360 px/s", 1},
              {"press: on the start", 1},
              {"press: 10 px ahead on the line", 1},
              {"press: 40 px ahead on the line", 1},
              {"held 30 px off the line", 1},
              {"held 46 px off the line", 1},
              {"wobbling, peak 30 px", 1},
              {"wobbling, peak 52 px", 0.95}};
  for (const Aim& a : aims) {
    const Tally* t = table.Row(a.row);
    ASSERT_TRUE(t) << a.row;
    EXPECT_GE(t->Share(), a.share) << table.Table();
  }
  EXPECT_EQ(table.lifts.Share(), 1) << "lifted halfway and put down again, it goes on\n" << table.Table();
  EXPECT_EQ(table.dotTaps.Share(), 1) << "one tap never places two dots\n" << table.Table();
  EXPECT_GE(table.dotTaps.tries, 16);
  EXPECT_GE(table.departures.Share(), 0.93) << "leaving the stroke is an error\n" << table.Table();
  EXPECT_GE(table.jumps.Share(), 0.75) << "jumping to another stroke is an error\n" << table.Table();
  EXPECT_GE(table.stalls.Share(), 0.99) << "no silent stall\n" << table.Table();
}

}  // namespace
}  // namespace testsupport::finger
