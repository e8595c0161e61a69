#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "support/temp_folder.h"

namespace platform::storage {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  testsupport::TempFolder folder;
  auto file = folder.path / "Map.dat";
  std::string error;
  ASSERT_TRUE(ReplaceFileAtomically(file, std::string(10000, 'a'), &error)) << error;
  ASSERT_TRUE(ReplaceFileAtomically(file, "b\0c"s, &error)) << error;
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(file, bytes, &error)) << error;
  EXPECT_EQ(bytes, "b\0c"s);
  ASSERT_TRUE(ReplaceFileAtomically(file, "", &error)) << error;
  ASSERT_TRUE(ReadWholeFile(file, bytes, &error)) << error;
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);
}

TEST(AtomicFile, FailuresAreReportedAndLeaveTheOldFile) {
  testsupport::TempFolder folder;
  std::string error, bytes;
  EXPECT_FALSE(ReplaceFileAtomically(folder.path / "missing folder" / "Map.dat", "x", &error));
  EXPECT_NE(error.find("missing folder"), std::string::npos) << error;
  EXPECT_FALSE(ReadWholeFile(folder.path / "absent.dat", bytes, &error));

  // The target is a folder: the rename fails and neither it nor a temporary is left changed.
  fs::create_directory(folder.path / "Map.dat");
  ASSERT_TRUE(ReplaceFileAtomically(folder.path / "other.dat", "old"));
  EXPECT_FALSE(ReplaceFileAtomically(folder.path / "Map.dat", "new", &error));
  EXPECT_TRUE(fs::is_directory(folder.path / "Map.dat"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 2);
  ASSERT_TRUE(ReadWholeFile(folder.path / "other.dat", bytes));
  EXPECT_EQ(bytes, "old");
}

// Different lengths and fillings, so a torn, truncated or mixed file passes for neither.
TEST(AtomicFile, KillingTheWriterAtAnyMomentLeavesTheOldOrTheNewContent) {
  testsupport::TempFolder folder;
  auto file = folder.path / "Map.dat";
  const std::string contentA(300000, 'a');
  const std::string contentB = "b" + std::string(5000, 'B');
  ASSERT_TRUE(ReplaceFileAtomically(file, contentA));

  std::random_device seedSource;
  unsigned seed = seedSource();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(0, 10000);
  for (int round = 0; round < 15; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (long i = 1;; ++i)
        if (!ReplaceFileAtomically(file, i % 2 ? contentB : contentA)) ::_exit(3);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writing child stopped on its own: status " << status;
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(file, bytes));
    EXPECT_TRUE(bytes == contentA || bytes == contentB) << bytes.size() << " bytes";
    // The killed save may leave its temporary; the next save removes it before making its own.
    EXPECT_LE(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 2);
  }
}

// Temporaries whose writer is gone are removed; one a living writer holds, and files of
// other names, are not.
TEST(AtomicFile, StaleTemporariesAreRemovedButNotALivingWritersOne) {
  testsupport::TempFolder folder;
  auto file = folder.path / "Map.dat";
  for (const char* name :
       {"Map.dat.tmp-deadbeef", "Map.dat.tmp", "Map.dat.tmpx", "Other.dat.tmp-deadbeef", "Map.dat"})
    folder.Write(name, "x");
  int ready[2], finish[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(finish), 0);
  pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    int fd = ::open((folder.path / "Map.dat.tmp-living00").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(ready[1], "r", 1) != 1) ::_exit(3);
    char c;
    (void)::read(finish[0], &c, 1);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(RemoveStaleTemporaryFiles(file), 2);
  EXPECT_FALSE(fs::exists(folder.path / "Map.dat.tmp-deadbeef"));
  EXPECT_FALSE(fs::exists(folder.path / "Map.dat.tmp"));
  for (const char* kept : {"Map.dat.tmp-living00", "Map.dat.tmpx", "Other.dat.tmp-deadbeef", "Map.dat"})
    EXPECT_TRUE(fs::exists(folder.path / kept)) << kept;
  ASSERT_TRUE(ReplaceFileAtomically(file, "new"));
  EXPECT_TRUE(fs::exists(folder.path / "Map.dat.tmp-living00"));

  ASSERT_EQ(::write(finish[1], "f", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(RemoveStaleTemporaryFiles(file), 1);  // its writer died without renaming it
  for (int fd : {ready[0], ready[1], finish[0], finish[1]}) ::close(fd);
}

// Copies of a program forked after it saved (two game processes started from one parent, the
// writers of the level-file tests) each pick their own temporary names; with the parent's
// generator they walked one sequence and ran into each other's names at every save.
TEST(AtomicFile, ForkedWritersPickTheirOwnTemporaryNames) {
  testsupport::TempFolder folder;
  auto file = folder.path / "Map.dat";
  ASSERT_TRUE(ReplaceFileAtomically(file, "parent"));  // the parent's names are under way
  int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, folder.path.c_str(), IN_CREATE), 0);
  std::vector<std::string> created;
  auto collect = [&] {  // after each save: the kernel folds an unread event into a like one
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
      for (char* p = buffer; p < buffer + n;
           p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
        created.push_back(reinterpret_cast<inotify_event*>(p)->name);
  };
  for (int child = 0; child < 2; ++child) {  // one after the other: no collision can hide it
    pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) ::_exit(ReplaceFileAtomically(file, "child") ? 0 : 3);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    collect();
  }
  ASSERT_TRUE(ReplaceFileAtomically(file, "parent again"));
  collect();
  ::close(watch);
  ASSERT_EQ(created.size(), 3u) << "one temporary per save";
  EXPECT_EQ(std::set<std::string>(created.begin(), created.end()).size(), 3u)
      << created[0] << " " << created[1] << " " << created[2];
}

}  // namespace
}  // namespace platform::storage
