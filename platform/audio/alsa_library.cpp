#include "platform/audio/alsa_library.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace platform::audio_detail {

namespace {

std::mutex& QueueLock() {
  static std::mutex lock;
  return lock;
}

std::vector<std::string>& Queue() {
  static std::vector<std::string> queue;
  return queue;
}

std::atomic<bool> queued{false};

// The shape of alsa-lib's error handler: where it was raised, the error number, a printf format.
void QueueMessage(const char* file, int line, const char* function, int err, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format ? format : "", args);
  va_end(args);
  char message[800];
  std::snprintf(message, sizeof message, "ALSA %s:%d (%s): %s", file ? file : "?", line,
                function ? function : "?", text);
  std::string kept = message;
  if (err) kept += " (error " + std::to_string(err) + ")";
  std::lock_guard<std::mutex> hold(QueueLock());
  if (Queue().size() < AlsaLibrary::kMaxQueued) Queue().push_back(std::move(kept));
  queued.store(true, std::memory_order_release);
}

using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetHandler = int (*)(Handler);

}  // namespace

AlsaLibrary* AlsaLibrary::Load() {
  static AlsaLibrary* library = []() -> AlsaLibrary* {
    // The name SDL asks for too, so both get one copy of the library.
    void* handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    auto setHandler = reinterpret_cast<SetHandler>(dlsym(handle, "snd_lib_error_set_handler"));
    if (!setHandler) return nullptr;  // not an alsa-lib we know: left loaded, as SDL would leave it
    setHandler(QueueMessage);
    auto* alsa = new AlsaLibrary();
    alsa->cardNext_ = reinterpret_cast<CardNext>(dlsym(handle, "snd_card_next"));
    alsa->pcmOpen_ = reinterpret_cast<PcmOpen>(dlsym(handle, "snd_pcm_open"));
    alsa->pcmClose_ = reinterpret_cast<PcmClose>(dlsym(handle, "snd_pcm_close"));
    return alsa;
  }();
  return library;
}

bool AlsaLibrary::HasCard() const {
  // Without the call, assume a card: ALSA is then tried as it always was.
  if (!cardNext_) return true;
  int card = -1;
  return cardNext_(&card) == 0 && card >= 0;
}

bool AlsaLibrary::TryOpenPlayback(const char* name) const {
  if (!pcmOpen_ || !pcmClose_) return false;
  void* pcm = nullptr;
  constexpr int kPlayback = 0, kNonBlocking = 1;
  if (pcmOpen_(&pcm, name, kPlayback, kNonBlocking) != 0) return false;
  pcmClose_(pcm);
  return true;
}

std::vector<std::string> AlsaLibrary::TakeMessages() {
  if (!queued.load(std::memory_order_acquire)) return {};
  std::lock_guard<std::mutex> hold(QueueLock());
  queued.store(false, std::memory_order_relaxed);
  std::vector<std::string> out;
  out.swap(Queue());
  return out;
}

}  // namespace platform::audio_detail
