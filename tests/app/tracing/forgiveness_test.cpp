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

}  // namespace
}  // namespace testsupport::finger
