#include "platform/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/audio/mixer_device.h"
#include "platform/log/log.h"

namespace platform {

namespace {

// The formats this game ships (OGG and WAV) and the others the mixer reads, by their first bytes.
bool LooksLikeSound(const std::string& path) {
  char head[16] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(head, sizeof head);
  auto n = size_t(in.gcount());
  auto starts = [&](const char* magic, size_t at = 0) {
    size_t len = std::strlen(magic);
    return n >= at + len && std::memcmp(head + at, magic, len) == 0;
  };
  bool mpegFrame = n >= 2 && uint8_t(head[0]) == 0xFF && (uint8_t(head[1]) & 0xE0) == 0xE0;
  return starts("OggS") || (starts("RIFF") && starts("WAVE", 8)) || starts("fLaC") || starts("FORM") ||
         starts("ID3") || starts("Creative Voice") || mpegFrame;
}

}  // namespace

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

size_t AudioClip::DecodedBytes() const {
  return chunk_ ? size_t(chunk_->alen) : 0;
}

namespace {
std::vector<std::string>& SpeechFolders() {
  static std::vector<std::string> folders;
  return folders;
}
}  // namespace

void AudioClip::SetSpeechFolders(std::vector<std::string> folders) {
  SpeechFolders() = std::move(folders);
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& resolvedPath, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(resolvedPath, ec)) {
    error = "no sound file \"" + resolvedPath + "\"";
    return nullptr;
  }
  if (!LooksLikeSound(resolvedPath)) {
    error = "cannot read sound \"" + resolvedPath + "\": not a sound file";
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->device_ = audio_detail::MixerDevice::Acquire();
  clip->path_ = resolvedPath;
  std::string path = resolvedPath;
  std::replace(path.begin(), path.end(), '\\', '/');
  for (const std::string& folder : SpeechFolders())
    if (path.find("/" + folder + "/") != std::string::npos || path.rfind(folder + "/", 0) == 0)
      clip->speech_ = true;
  return clip;
}

bool AudioClip::Decode() {
  if (decoded_) return chunk_ != nullptr || !device_->IsOpen();
  decoded_ = true;
  const auto& device = *device_;
  if (!device.IsOpen()) return true;  // silent by design
  SDL_RWops* file = SDL_RWFromFile(path_.c_str(), "rb");
  if (!file) {
    log::Error("cannot open sound \"" + path_ + "\": " + SDL_GetError());
    return false;
  }
  // We close the file ourselves: on an unrecognised format the mixer leaves it open.
  chunk_ = Mix_LoadWAV_RW(file, 0);
  SDL_RWclose(file);
  if (!chunk_) {
    log::Error("cannot read sound \"" + path_ + "\": " + Mix_GetError());
    return false;
  }
  double bytesPerSecond = double(device.SampleBytes()) * device.OutputChannels() * device.Frequency();
  length_ = float(double(chunk_->alen) / bytesPerSecond);
  return true;
}

}  // namespace platform
