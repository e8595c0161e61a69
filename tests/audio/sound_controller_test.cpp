/*
 * Runs the sound controller against a real settings store and checks that stored values, sliders
 * and source volumes agree. Each test fills the store or leaves it empty, adds a controller on an
 * inactive node, activates it and steps the world so that it loads. The controller's static
 * instance is shared between worlds, so it has to be cleared whenever a world is replaced or torn
 * down.
 */
#include "audio/sound_controller.h"

#include "audio/play_audio.h"
#include "audio_fixture.h"
#include "platform/ui/slider.h"
#include "shell/settings/sound_keys.h"

namespace jejak::audiotest {
namespace {

using platform::AudioSource;
using platform::Node;
using platform::Slider;

class SoundControllerTest : public AudioWorldTest {
 protected:
  // Plain pointers to objects the world owns, valid only while that world lives. Those for parts
  // that were not asked for are null.
  struct Rig {
    SoundController* controller;
    Slider* music;
    Slider* sfx;
    AudioSource* musicSource;
    AudioSource* sfxSource;
  };
  /// A controller node with sliders and sources (each optional).
  Rig Add(const std::string& name, bool sliders = true, bool sources = true) {
    Node& node = world->CreateNode(name);
    node.SetActive(false);  // fields are set before the controller loads, as a scene file sets them
    Rig rig{};
    if (sliders) {
      rig.music = &world->CreateNode("Music Slider", &node).AddComponent<Slider>();
      rig.sfx = &world->CreateNode("Sfx Slider", &node).AddComponent<Slider>();
    }
    if (sources) {
      rig.musicSource = &node.AddComponent<AudioSource>();
      rig.sfxSource = &node.AddComponent<AudioSource>();
    }
    // The controller is given null for each slider or source left out, which is how the tests
    // cover a scene without them.
    auto& controller = node.AddComponent<SoundController>();
    controller.sliderMusic = rig.music;
    controller.sliderSfx = rig.sfx;
    controller.audioSourceMusic = rig.musicSource;
    controller.audioSourceSfx = rig.sfxSource;
    rig.controller = &controller;
    node.SetActive(true);
    return rig;
  }
  void TearDown() override {
    // Cleared while the world still exists, because the static would otherwise carry this test's
    // controller into the next one.
    SoundController::instance.Reset();
    AudioWorldTest::TearDown();
  }
};

TEST_F(SoundControllerTest, FirstRunWritesTheDefaultsAndShowsThem) {
  Rig rig = Add("Sound");
  world->Step();
  auto& s = Settings();
  EXPECT_EQ(s.GetInt(keys::kFirstTime), 1);
  EXPECT_FLOAT_EQ(s.GetFloat(keys::kMusicVolume), 0.8f);
  EXPECT_FLOAT_EQ(s.GetFloat(keys::kSfxVolume), 1.0f);
  EXPECT_EQ(s.GetInt(keys::kMusicStatus), 1);
  EXPECT_EQ(s.GetInt(keys::kSfxStatus), 1);
  EXPECT_FLOAT_EQ(rig.music->value, 0.8f);
  EXPECT_FLOAT_EQ(rig.sfx->value, 1.0f);
  EXPECT_FLOAT_EQ(rig.musicSource->volume, 0.8f);
  EXPECT_FLOAT_EQ(rig.sfxSource->volume, 1.0f);
  EXPECT_TRUE(rig.controller->MusicOn);
  EXPECT_TRUE(rig.controller->SfxOn);
}

TEST_F(SoundControllerTest, LaterRunsLoadTheStoredVolumesAndWithoutSlidersStoreNothing) {
  auto& s = Settings();
  // Marks the first run as done. The music status is left out of the store on purpose, so that its
  // absence at the end shows no defaults were written.
  s.SetInt(keys::kFirstTime, 1);
  s.SetFloat(keys::kMusicVolume, 0.25f);
  s.SetFloat(keys::kSfxVolume, 0.5f);
  s.SetInt(keys::kSfxStatus, 0);
  Rig rig = Add("Sound", /*sliders=*/false);
  world->Step();
  EXPECT_FLOAT_EQ(rig.musicSource->volume, 0.25f);
  EXPECT_FLOAT_EQ(rig.sfxSource->volume, 0.5f);
  EXPECT_FALSE(rig.controller->SfxOn);
  EXPECT_FALSE(s.HasKey(keys::kMusicStatus));  // the defaults are written on a first run only
  rig.controller->SetSfxVolume();              // no slider: a no-op
  EXPECT_FLOAT_EQ(s.GetFloat(keys::kSfxVolume), 0.5f);
}

TEST_F(SoundControllerTest, AMovedSliderAppliesFromTheNextClipOn) {
  Rig rig = Add("Sound");
  auto& player = world->CreateNode("Player").AddComponent<PlayAudio>();
  world->Step();
  // Two seconds outlast the single step below, so both plays are still there to compare.
  auto longClip = Clip(2.0, "long");
  player.PlayAudioClip(longClip);
  // No step follows before the checks: the store and the controller's own source must change
  // within this call.
  rig.sfx->SetValue(0.3f);  // the child drags the effects slider
  EXPECT_FLOAT_EQ(Settings().GetFloat(keys::kSfxVolume), 0.3f);
  EXPECT_FLOAT_EQ(rig.sfxSource->volume, 0.3f);
  player.PlayAudioClip(longClip);
  world->Step();
  auto sources = TempSources();
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_FLOAT_EQ(sources[0]->volume, 1.0f);  // already playing: keeps its volume
  EXPECT_FLOAT_EQ(sources[1]->volume, 0.3f);
  rig.music->SetValue(0.1f);
  EXPECT_FLOAT_EQ(Settings().GetFloat(keys::kMusicVolume), 0.1f);
  EXPECT_FLOAT_EQ(rig.musicSource->volume, 0.1f);
}

TEST_F(SoundControllerTest, ASecondControllerGoesOrReplacesByItsFlag) {
  struct Case {
    bool destroyOther;
    bool firstSurvives;
  };
  // With the flag off the newcomer goes and the first stays; with it on the first goes and the
  // newcomer takes over the instance.
  for (Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.destroyOther ? "destroy other" : "neither flag");
    // Each case needs a world of its own, and the instance must let go of the old controller
    // before that world is destroyed by the assignment.
    SoundController::instance.Reset();
    world = std::make_unique<platform::World>();
    Rig first = Add("First");
    first.controller->flagDontDestroy = true;  // set after loading: only the second one's flags count
    world->Step();
    Settings().SetFloat(keys::kSfxVolume, 0.6f);
    Node& firstNode = first.controller->GetNode();
    // Weak references can be tested after their target is destroyed, which the plain reference
    // above cannot.
    platform::Ref<Node> firstRef(&firstNode);

    auto& secondNode = world->CreateNode("Second");
    secondNode.SetActive(false);
    auto& second = secondNode.AddComponent<SoundController>();
    second.flagDestroyOtherWhenExist = c.destroyOther;
    platform::Ref<SoundController> secondRef(&second);
    secondNode.SetActive(true);
    world->Step();
    world->Step();
    EXPECT_EQ(bool(firstRef), c.firstSurvives);
    EXPECT_EQ(bool(secondRef), !c.firstSurvives);
    ASSERT_TRUE(SoundController::instance);
    EXPECT_EQ(SoundController::instance->GetNode().Name(), c.firstSurvives ? "First" : "Second");
  }
}

}  // namespace
}  // namespace jejak::audiotest
