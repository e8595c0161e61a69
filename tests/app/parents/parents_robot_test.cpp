// The parent's robot through the parents' corner: two children on one data folder, run twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace jejak {
namespace {

testsupport::CommandRun Jejak(const std::string& args) {
  return testsupport::RunCommand(std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                                 JEJAK_BINARY_DIR + "/jejak " + args + " 2>&1");
}

TEST(ParentsRobot, TwoChildrenKeepTheirOwnProgressAndASecondRunFindsThemBoth) {
  testsupport::TempFolder data("jejak_autoparent");
  const std::string args = "--headless --autoparent --data-dir " + data.path.string();
  auto first = Jejak(args);
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find("children 1 at the start"), std::string::npos) << first.output;
  EXPECT_EQ(first.output.find("FAILED"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("children 2 report laporan-Aisyah-"), std::string::npos) << first.output;

  // The first child's progress stays where one child kept it; the second has a folder of its own.
  EXPECT_TRUE(std::filesystem::is_regular_file(data.path / "settings.sqlite"));
  EXPECT_TRUE(std::filesystem::is_regular_file(data.path / "child-2" / "settings.sqlite"));

  auto second = Jejak(args);
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_NE(second.output.find("children 2 at the start"), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("children 2 report"), std::string::npos) << second.output;
}

}  // namespace
}  // namespace jejak
