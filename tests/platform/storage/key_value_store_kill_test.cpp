// A child writing and saving in a loop is killed with SIGKILL at random moments; every
// reopened store must hold everything saved before the child's last completed Save, and
// nothing from the writes after the last Save that reached the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "platform/storage/key_value_store.h"
#include "support/temp_folder.h"

namespace platform {
namespace {

constexpr int kWritesPerSave = 3;

std::string Key(int i) {
  return "key " + std::to_string(i);
}

// Continues from what the store holds: key i = i for every i up to "count", and saves
// every few writes, reporting each completed Save through the pipe.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int reportFd) {
  auto store = KeyValueStore::Open(file);
  if (!store) ::_exit(2);
  for (int i = store->GetInt("count") + 1;; ++i) {
    store->SetInt(Key(i), i);
    store->SetInt("count", i);
    if (i % kWritesPerSave == 0) {
      if (!store->Save()) ::_exit(3);
      if (::write(reportFd, &i, sizeof i) != sizeof i) ::_exit(4);
    }
  }
}

TEST(KeyValueStoreKill, EverySaveBeforeTheKillSurvives) {
  testsupport::TempFolder folder;
  auto file = folder.path / "settings.db";
  std::random_device seedSource;
  unsigned seed = seedSource();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(0, 15000);

  int lastSaved = 0;  // over all rounds
  for (int round = 0; round < 15; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(report[0]);
      WriteUntilKilled(file, report[1]);
    }
    ::close(report[1]);
    // The kill lands at a random moment after the child's first Save of this round, however slow the
    // machine (a sanitizer build on two loaded cores may take longer than the whole delay to get there).
    char buffer[4096];
    std::string reported;
    for (ssize_t n; reported.size() < sizeof(int) && (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
      reported.append(buffer, size_t(n));
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writing child stopped on its own: status " << status;
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) reported.append(buffer, size_t(n));
    ::close(report[0]);
    if (reported.size() >= sizeof(int))
      std::memcpy(&lastSaved, reported.data() + (reported.size() / sizeof(int) - 1) * sizeof(int),
                  sizeof(int));

    auto store = KeyValueStore::Open(file);
    ASSERT_TRUE(store);
    int count = store->GetInt("count");
    // A Save may complete just before the kill, unreported; never one more than that.
    EXPECT_GE(count, lastSaved);
    EXPECT_LE(count, lastSaved + kWritesPerSave);
    EXPECT_EQ(count % kWritesPerSave, 0) << "a state between two Saves was kept";
    int missing = 0;
    for (int i = 1; i <= count; ++i)
      if (store->GetInt(Key(i)) != i) ++missing;
    EXPECT_EQ(missing, 0) << "of " << count;
    EXPECT_FALSE(store->HasKey(Key(count + 1)));
    lastSaved = count;
  }
  EXPECT_GT(lastSaved, 0) << "no Save completed in any round";
}

}  // namespace
}  // namespace platform
