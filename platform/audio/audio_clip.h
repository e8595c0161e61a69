#pragma once
// A sound clip (WAV or OGG), decoded once into the mixer's output format so any number
// of sources can play it at the same time.
#include <memory>
#include <string>

#include "platform/assets/asset.h"

struct Mix_Chunk;

namespace platform {

namespace audio_detail {
class MixerDevice;
}

class AudioClip : public Asset {
 public:
  ~AudioClip() override;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// Null with a message when the file is missing or not a sound. With no mixer at all
  /// (not even the dummy driver) the clip loads silent, with length 0, so scenes still open.
  static std::shared_ptr<AudioClip> LoadAsset(const std::string& resolvedPath, std::string& error);

  /// Seconds of sound: decoded bytes / (sample bytes x channels x rate) of the output format.
  float Length() const { return length_; }
  /// Null for a silent clip.
  Mix_Chunk* Chunk() const { return chunk_; }
  /// Bytes of decoded sound held in memory.
  size_t DecodedBytes() const;

 private:
  AudioClip() = default;
  std::shared_ptr<audio_detail::MixerDevice> device_;  // outlives the chunk
  Mix_Chunk* chunk_ = nullptr;
  float length_ = 0;
};

}  // namespace platform
