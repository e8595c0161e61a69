// A save cut short by SIGKILL at a random moment must leave the old list or the new one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "maps/level_files/int_list_file.h"

namespace jejak {
namespace {

namespace fs = std::filesystem;

TEST(IntListFileKill, InterruptedSavesLeaveOneWholeList) {
  fs::path folder = fs::temp_directory_path() / ("jejak_kill_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::path file = folder / "Map.dat";
  // Different lengths, so a torn or truncated file can never pass for either.
  const std::vector<int32_t> listA(1000, 7);
  const std::vector<int32_t> listB = {0, 1, 2};

  std::random_device seedSource;
  unsigned seed = seedSource();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(0, 20000);

  bool anySaveCompleted = false;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int completed[2];
    ASSERT_EQ(::pipe(completed), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(completed[0]);
      std::string error;
      for (long i = 0;; ++i) {
        if (!WriteIntListFile(file, i % 2 ? listB : listA, error)) ::_exit(3);
        if (i == 0 && ::write(completed[1], "x", 1) != 1) ::_exit(4);
      }
    }
    ::close(completed[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own: status " << status;
    char mark = 0;
    if (::read(completed[0], &mark, 1) == 1) anySaveCompleted = true;
    ::close(completed[0]);

    if (!fs::exists(file)) {
      EXPECT_FALSE(anySaveCompleted) << "the file vanished after a completed save";
      continue;
    }
    std::vector<int32_t> got;
    std::string error;
    ASSERT_TRUE(ReadIntListFile(file, got, error)) << error;
    EXPECT_TRUE(got == listA || got == listB) << got.size() << " elements";
  }
  fs::remove_all(folder);
}

// Two copies of the game saving one map at the same moments: each save has its own
// temporary file, so a reader at any moment, and the file at the end, hold one whole list.
// Nothing here waits on a clock: however slow or loaded the machine, every step is ordered by
// the writers' own saves and their exits. The writers are forked after the parent's save, so
// they also show that each picks temporary names of its own (with the parent's generator they
// collided until a save ran out of names).
TEST(IntListFileConcurrent, TwoWritersOfOneFileNeverDamageIt) {
  fs::path folder = fs::temp_directory_path() / ("jejak_writers_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::path file = folder / "Map.dat";
  const std::vector<int32_t> lists[2] = {std::vector<int32_t>(1000, 7), {0, 1, 2}};
  std::string error;
  ASSERT_TRUE(WriteIntListFile(file, lists[0], error)) << error;

  int reads = 0, damaged = 0;
  for (int round = 0; round < 40; ++round) {
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
      writers[w] = ::fork();
      ASSERT_GE(writers[w], 0);
      if (writers[w] == 0) {
        std::string childError;
        for (int i = 0; i < 25; ++i) {
          if (WriteIntListFile(file, lists[w], childError)) continue;
          std::fprintf(stderr, "writer %d, save %d: %s\n", w, i, childError.c_str());  // why, in the log
          ::_exit(3);
        }
        ::_exit(0);
      }
    }
    int running = 2;
    auto check = [&] {
      std::vector<int32_t> got;
      std::string readError;
      ++reads;
      if (!ReadIntListFile(file, got, readError) || (got != lists[0] && got != lists[1])) ++damaged;
    };
    while (running > 0) {
      check();
      for (pid_t& writer : writers) {
        int status = 0;
        if (writer > 0 && ::waitpid(writer, &status, WNOHANG) == writer) {
          EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed: status " << status;
          writer = 0;
          --running;
        }
      }
    }
    check();
  }
  EXPECT_EQ(damaged, 0) << "of " << reads << " reads";
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
      << "temporary files were left behind";
  fs::remove_all(folder);
}

}  // namespace
}  // namespace jejak
