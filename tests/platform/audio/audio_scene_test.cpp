// An audio source as a scene file writes it, read through the registry.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/assets/asset_cache.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/json.h"
#include "platform/assets/scene_loader.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_registration.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "support/wav_file.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

/// A second of 16-bit mono silence at 44.1 kHz.
void WriteSilentWav(const fs::path& path) {
  std::string b = testsupport::WavBytes(1.0);
  // An ofstream does not create missing folders, so the "sounds" folder must exist before the
  // write.
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // the scene is read.
  std::ofstream(path, std::ios::binary) << b;
}

TEST(AudioScene, SourcesReadTheirFieldsAndPlayOnAwake) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  fs::path root = fs::temp_directory_path() / ("jejak-audio-scene-" + std::to_string(getpid()));
  WriteSilentWav(root / "sounds" / "music.wav");
  // The asset roots outlive this test, so they are kept here and put back at the end.
  auto savedRoots = AssetRoots();
  SetAssetRoots({root});

  ComponentRegistry registry;
  RegisterAudioComponents(registry);
  const auto scene = Json::parse(R"({"nodes": [
    {"name": "SoundController", "components": [
      {"type": "AudioSource", "clip": "sounds/music.wav", "volume": 0.5, "loop": true},
      {"type": "AudioSource", "clip": "sounds/music.wav", "playOnAwake": false, "mute": true}]}]})");
  {
    // The world lives in its own block, so its nodes and sources are gone before the cache is
    // cleared and the files are deleted.
    World world;
    std::vector<std::unique_ptr<Node>> roots;
    std::string error;
    ASSERT_TRUE(BuildSceneJson(world, scene, "sound.json", roots, error, registry)) << error;
    // Attaching wakes the node, so the first source already counts as playing below, before any
    // frame has been stepped.
    Node& node = world.Attach(std::move(roots[0]));
    auto sources = node.GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    ASSERT_TRUE(sources[0]->clip);
    EXPECT_NEAR(sources[0]->clip->Length(), 1.0, 1e-3);
    EXPECT_EQ(sources[0]->clip, sources[1]->clip);  // decoded once
    EXPECT_TRUE(sources[0]->IsPlaying());
    EXPECT_TRUE(sources[0]->loop);
    EXPECT_FALSE(sources[1]->IsPlaying());
    EXPECT_TRUE(sources[1]->mute);
    // The clip lasts one second, so without the loop it would have ended halfway through these
    // frames.
    world.StepFrames(120);  // two seconds of game time: the music loops on
    EXPECT_TRUE(sources[0]->IsPlaying());
    EXPECT_TRUE(world.Get<Audio>().IsBusy());
  }
  AssetCache::Global().Clear();
  SetAssetRoots(savedRoots);
  fs::remove_all(root);
}

}  // namespace
