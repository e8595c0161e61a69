#pragma once
// A headless world on a fresh data folder (real SQLite store, SDL_mixer on the dummy driver) with
// short generated clips of known lengths.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "shell/settings/settings_store.h"
#include "support/temp_folder.h"
#include "support/wav_file.h"

namespace jejak::audiotest {

class AudioWorldTest : public ::testing::Test {
 protected:
  testsupport::TempDataFolder data{"jejak_audio"};  // first: outlives the world's store
  std::unique_ptr<platform::World> world = std::make_unique<platform::World>();

  void SetUp() override {
    platform::log::SetEcho(false);
    world->Get<platform::Audio>();
  }
  void TearDown() override {
    world.reset();
    platform::log::SetEcho(true);
  }

  SettingsStore& Settings() { return world->Get<SettingsStore>(); }

  /// A quiet tone of `seconds`, decoded by the mixer.
  std::shared_ptr<platform::AudioClip> Clip(double seconds, const std::string& name) {
    std::string file = (data.path / (name + ".wav")).string();
    data.Write(name + ".wav", testsupport::WavBytes(seconds, 44100, 1, 16, 440));
    std::string error;
    auto clip = platform::AudioClip::LoadAsset(file, error);
    EXPECT_TRUE(clip) << error;
    return clip;
  }

  /// The live "TempAudio" nodes' sources, in scene order.
  std::vector<platform::AudioSource*> TempSources() {
    std::vector<platform::AudioSource*> out;
    for (platform::Node* root : world->Roots())
      if (root->Name() == "TempAudio" && !root->IsDestroyed())
        if (auto* s = root->GetComponent<platform::AudioSource>()) out.push_back(s);
    return out;
  }

  /// Frames of the fixed step (1/60 s) covering `seconds`.
  static int Frames(double seconds) { return int(seconds * 60 + 0.5); }
};

}  // namespace jejak::audiotest
