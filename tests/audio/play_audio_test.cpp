/*
 * Plays sounds through one player in a headless world and reads the outcome from the live
 * temporary sources, before and after stepping the world at 60 frames a second. A sound therefore
 * counts as started when its source appears and as ended when that source is gone. Clip lengths
 * are chosen against the number of steps, so a change to either can turn a count wrong.
 */
#include "audio/play_audio.h"

#include <set>

#include "audio/play_audio_physic_2d.h"
#include "audio_fixture.h"
#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/input/pointer_router.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/random/random.h"
#include "shell/settings/sound_keys.h"

namespace jejak::audiotest {
namespace {

using platform::Vec2;

class PlayAudioTest : public AudioWorldTest {
 protected:
  // Built with the fixture, after the base class has made the world and before SetUp runs. The
  // world owns the component, so the reference is dead once TearDown resets the world.
  PlayAudio& player = world->CreateNode("Player").AddComponent<PlayAudio>();
  void SetUp() override {
    AudioWorldTest::SetUp();
    Settings().SetFloat(keys::kSfxVolume, 0.7f);
  }
};

TEST_F(PlayAudioTest, TwoClipsInOneFrameSoundOnTwoNodesEachRemovedAfterItsOwnLength) {
  player.PlayAudioClip(Clip(0.25, "short"));
  player.PlayAudioClip(Clip(0.5, "long"));
  player.PlayAudioClip(nullptr);  // an absent clip plays nothing
  auto sources = TempSources();
  ASSERT_EQ(sources.size(), 2u);
  for (auto* s : sources) {
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->volume, 0.7f);  // the stored effects volume
    EXPECT_FALSE(s->loop);
  }
  EXPECT_EQ(PlayAudio::instance.Get(), &player);
  // Frames(0.25) is int(15.5) = 15, so 16 steps pass the short clip's end but not the 30 frames of
  // the long one. The next 16 make 32 and pass that too.
  world->StepFrames(Frames(0.25) + 1);
  sources = TempSources();
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_NEAR(sources[0]->clip->Length(), 0.5, 1e-3);
  world->StepFrames(Frames(0.25) + 1);
  EXPECT_TRUE(TempSources().empty());
}

TEST_F(PlayAudioTest, ALoopingSoundStaysUntilItsHolderRemovesIt) {
  platform::AudioSource* loop = player.PlaySound(Clip(0.1, "tick"), {1, 2, 0}, true);
  ASSERT_TRUE(loop);
  // Half a second is five lengths of the clip, so a sound that did not loop would be gone by now.
  world->StepFrames(30);
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_EQ(loop->GetNode().WorldPosition().y, 2);
  world->Destroy(loop->GetNode());
  world->Step();
  EXPECT_TRUE(TempSources().empty());
}

TEST_F(PlayAudioTest, ComplimentsAreChosenAtRandomAmongTheSlots) {
  player.audioCompliment = {Clip(0.1, "bagus"), Clip(0.1, "pandai"), Clip(0.1, "hebat")};
  platform::random::Seed(7);
  std::set<platform::AudioClip*> heard;
  for (int i = 0; i < 30; ++i) {
    player.PlayAudioClipCompliment();
    // No step runs inside the loop, so no source is removed and the last one in scene order is
    // taken as the newest.
    heard.insert(TempSources().back()->clip.get());
  }
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(PlayAudioTest, NumberedClipsFollowTheStoredIdAndANegativeIdSilencesThem) {
  player.audioClipList = {Clip(0.1, "one"), Clip(0.1, "two")};
  Settings().SetInt(keys::kAudioClipId, 1);
  world->Step();  // scene start loads the id
  EXPECT_EQ(player.clipId, 1);
  player.PlayAudioClipId();
  ASSERT_EQ(TempSources().size(), 1u);
  EXPECT_EQ(TempSources()[0]->clip, player.audioClipList[1]);
  player.PlayAudioClipId(5);  // outside the list: that one call fails
  EXPECT_EQ(TempSources().size(), 1u);
  player.SetAudioClipId(-1);
  EXPECT_EQ(Settings().GetInt(keys::kAudioClipId), -1);
  // Id 0 is a valid slot, so only the stored -1 can keep it silent. The one source still counted
  // is the first clip, as no frame has passed since.
  player.PlayAudioClipId(0);
  player.PlayAudioClipId();
  EXPECT_EQ(TempSources().size(), 1u);
}

// A 200 x 100 screen, 10 pixels per world unit; a box of size 2 at the world origin.
TEST_F(PlayAudioTest, ColliderClipsSoundAtThePressOrAtAReleaseOnTheCollider) {
  world->Get<platform::PointerRouter>();
  world->SetScreenSize({200, 100});
  world->CreateNode("camera").AddComponent<platform::Camera>().orthographicSize = 5;
  auto& node = world->CreateNode("Button");
  node.AddComponent<platform::BoxCollider2D>().SetSize({2, 2});
  auto& physic = node.AddComponent<PlayAudioPhysic2d>();
  physic.clip = Clip(1.0, "knock");
  auto& input = world->Get<platform::Input>();
  // The first point is the screen's centre, which is the world origin. The second lies 80 pixels
  // to the right, 8 units away, while the box reaches only 1.
  const Vec2 on{100, 50}, off{180, 50};
  auto press = [&](Vec2 at, Vec2 releaseAt) {
    input.QueuePointerMove(at);
    input.QueuePointerDown(at);
    world->Step();
    // Counted before the release, to tell a sound made by the press from one made by letting go.
    // The clip lasts 1 s, so a press sound is still in the second count.
    const size_t atPress = TempSources().size();
    input.QueuePointerMove(releaseAt);
    world->Step();
    input.QueuePointerUp(releaseAt);
    world->Step();
    return std::pair{atPress, TempSources().size()};
  };
  struct Case {
    MouseType type;
    Vec2 release;
    size_t atPress, afterRelease;
  };
  for (Case c :
       {Case{MouseType::click, off, 0, 0}, Case{MouseType::click, on, 0, 1}, Case{MouseType::down, off, 1, 1},
        Case{MouseType::down, on, 1, 1}, Case{MouseType::up, on, 0, 0}, Case{MouseType::over, on, 0, 0}}) {
    SCOPED_TRACE(int(c.type));
    world->StepFrames(Frames(1.1));  // the last clip has ended
    ASSERT_TRUE(TempSources().empty());
    physic.mouseType = c.type;
    auto [atPress, afterRelease] = press(on, c.release);
    EXPECT_EQ(atPress, c.atPress);
    EXPECT_EQ(afterRelease, c.afterRelease);
  }
}

}  // namespace
}  // namespace jejak::audiotest
