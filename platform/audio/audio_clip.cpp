#include "platform/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

#include "platform/audio/mixer_device.h"

namespace platform {

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

size_t AudioClip::DecodedBytes() const {
  return chunk_ ? size_t(chunk_->alen) : 0;
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& resolvedPath, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(resolvedPath, ec)) {
    error = "no sound file \"" + resolvedPath + "\"";
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->device_ = audio_detail::MixerDevice::Acquire();
  const auto& device = *clip->device_;
  if (!device.IsOpen()) return clip;
  SDL_RWops* file = SDL_RWFromFile(resolvedPath.c_str(), "rb");
  if (!file) {
    error = "cannot open sound \"" + resolvedPath + "\": " + SDL_GetError();
    return nullptr;
  }
  // We close the file ourselves: on an unrecognised format the mixer leaves it open.
  clip->chunk_ = Mix_LoadWAV_RW(file, 0);
  SDL_RWclose(file);
  if (!clip->chunk_) {
    error = "cannot read sound \"" + resolvedPath + "\": " + Mix_GetError();
    return nullptr;
  }
  double bytesPerSecond = double(device.SampleBytes()) * device.OutputChannels() * device.Frequency();
  clip->length_ = float(double(clip->chunk_->alen) / bytesPerSecond);
  return clip;
}

}  // namespace platform
