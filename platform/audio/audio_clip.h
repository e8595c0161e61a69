#pragma once
// A sound clip (WAV or OGG). Loading only checks that the file is there and looks like a
// sound; the clip is decoded into the mixer's output format the first time it is played
// or its length is asked (a scene with dozens of clips plays few of them soon), and then
// kept, so any number of sources can play it at the same time.
#include <memory>
#include <string>
#include <vector>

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
  /// (not even the dummy driver) the clip is silent, with length 0, so scenes still open.
  [[nodiscard]] static std::shared_ptr<AudioClip> LoadAsset(const std::string& resolvedPath,
                                                            std::string& error);

  /// Decodes now (a loading screen's wait); later calls cost nothing. False when the file
  /// could not be decoded: the clip then stays silent, and the reason is logged once.
  [[nodiscard]] bool Decode();
  bool IsDecoded() const { return decoded_; }
  /// Seconds of sound: decoded bytes / (sample bytes x channels x rate) of the output format.
  float Length() {
    if (!Decode()) return 0;  // silent
    return length_;
  }
  /// Null for a silent clip.
  Mix_Chunk* Chunk() {
    if (!Decode()) return nullptr;  // silent
    return chunk_;
  }
  /// A voice: while one plays, the sources that duck under speech (the music) play lower. A clip is
  /// a voice when its file lies in one of the folders named here (path pieces such as
  /// "audio/words"); the game names them once, before it loads its clips.
  static void SetSpeechFolders(std::vector<std::string> folders);
  bool IsSpeech() const { return speech_; }
  /// Bytes of decoded sound held in memory (0 before the first decode).
  size_t DecodedBytes() const;
  size_t MemoryBytes() const override { return sizeof(*this) + path_.size() + DecodedBytes(); }

 private:
  AudioClip() = default;
  std::shared_ptr<audio_detail::MixerDevice> device_;  // outlives the chunk
  std::string path_;
  Mix_Chunk* chunk_ = nullptr;
  float length_ = 0;
  bool decoded_ = false;
  bool speech_ = false;
};

}  // namespace platform
