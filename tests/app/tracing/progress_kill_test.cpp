// A child who finishes a word keeps it, whatever happens next: the game is killed (SIGKILL,
// as a crash, a flat battery or the system reclaiming the app would end it) straight after
// the word is done, and the level is recorded when the store is opened again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/key_value_store.h"
#include "shell/settings/level_keys.h"
#include "shell/settings/scene_keys.h"
#include "tracing_scene_fixture.h"

namespace jejak::tracingscene {
namespace {

TEST_F(TracingSceneTest, AWordFinishedJustBeforeAKillIsRecorded) {
  constexpr int kLevel = 3;
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    world = std::make_unique<platform::World>();
    world->SetBuildList({"tracing"});
    world->SetSceneBuilder(platform::MakeSceneBuilder());
    auto& settings = world->Get<SettingsStore>();
    settings.SetString(keys::kWordToTrace, "ba");
    settings.SetInt(keys::kCurrentLevelId, kLevel);
    if (!world->LoadSceneNow("tracing")) ::_exit(2);
    autotrace::RobotFinger robot(*world, atlas);
    auto runs = robot.TraceWord();
    bool finished = runs.size() == 2 && runs[0].completed && runs[1].completed;
    if (!finished) ::_exit(3);
    char done = 1;
    if (::write(pipeFds[1], &done, 1) != 1) ::_exit(4);
    ::raise(SIGKILL);  // no destructor, no save on the way out
  }
  ::close(pipeFds[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  char done = 0;
  EXPECT_EQ(::read(pipeFds[0], &done, 1), 1);
  ::close(pipeFds[0]);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the child did not finish the word: status " << status;

  auto store = platform::KeyValueStore::Open(dataFolder / SettingsStore::kFileName);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetString(keys::LevelCompletedKey(kLevel)), keys::kCompletedMarker);
  EXPECT_TRUE(store->HasKey(keys::LevelKey(kLevel + 1)));
}

}  // namespace
}  // namespace jejak::tracingscene
