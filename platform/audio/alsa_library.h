#pragma once
// The little the game needs of ALSA's own library, loaded at run time only where it is
// installed (the game does not link it; SDL loads it the same way when it tries ALSA).
//
// alsa-lib writes its errors straight to stderr ("ALSA lib pcm.c:... Unknown PCM default",
// eight lines at every start on a machine without a sound card). Once Load() has run, they
// are queued here instead, for the main thread to put into the debug log (TakeMessages):
// the handler may be called on any thread (SDL's audio threads), so it only queues.
// The library stays loaded for the rest of the process: SDL gets the same copy, handler
// included, and must never find it unloaded under it.
#include <string>
#include <vector>

namespace platform::audio_detail {

class AlsaLibrary {
 public:
  /// Loads libasound once per process and installs the message handler; null when the
  /// library is not there (nothing can print ALSA messages then). Main thread.
  static AlsaLibrary* Load();

  /// Whether ALSA sees at least one sound card (it looks for the cards' control devices).
  bool HasCard() const;
  /// Opens and closes a playback device by its ALSA name: whether it opened. For tests
  /// (a name that does not exist makes ALSA report an error).
  bool TryOpenPlayback(const char* name) const;

  /// ALSA's messages since the last call, oldest first; at most kMaxQueued are kept.
  static std::vector<std::string> TakeMessages();
  static constexpr size_t kMaxQueued = 64;

 private:
  AlsaLibrary() = default;
  using CardNext = int (*)(int*);
  using PcmOpen = int (*)(void**, const char*, int, int);
  using PcmClose = int (*)(void*);
  CardNext cardNext_ = nullptr;
  PcmOpen pcmOpen_ = nullptr;
  PcmClose pcmClose_ = nullptr;
};

}  // namespace platform::audio_detail
