#pragma once
// The sound settings: keys of the settings store, part of the one key table (settings_keys.h says how
// to read it). A file includes the part whose keys it reads or writes, so a key added to one part
// rebuilds only the files of that part. The volumes are read through sound_settings.h.
#include <string>
#include <string_view>

namespace jejak::keys {

/// presence (int 1): the first-run sound defaults below were written. SoundController.
inline constexpr std::string_view kFirstTime = "First Time";
/// float 0..1. First value the controller's MusicVolume; SoundController (and its slider).
inline constexpr std::string_view kMusicVolume = "Music Volume";
inline constexpr float kDefaultMusicVolume = 0.8f;
/// float 0..1. First value the controller's SfxVolume; SoundController (and its slider).
/// Read for every clip, through SfxVolume() (sound_settings.h): the default until the first write.
inline constexpr std::string_view kSfxVolume = "Sfx Volume";
inline constexpr float kDefaultSfxVolume = 1.0f;
/// int, first value 1, written once by SoundController; no behaviour depends on it.
inline constexpr std::string_view kMusicStatus = "Music Status";
/// int, first value 1, written once by SoundController; no behaviour depends on it.
inline constexpr std::string_view kSfxStatus = "Sfx Status";
/// int (absent: 0), index of the chosen clip. PlayAudio.SetAudioClipId.
inline constexpr std::string_view kAudioClipId = "Audio Clip Id";

}  // namespace jejak::keys
