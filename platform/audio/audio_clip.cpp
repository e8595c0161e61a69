#include "platform/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/audio/mixer_device.h"
#include "platform/log/log.h"

namespace platform {

namespace {

// The formats this game ships (OGG and WAV) and the others the mixer reads, by their first bytes.
bool LooksLikeSound(const std::string& path) {
  // A file under 16 bytes ends the read early, but gcount still tells how much came, and a magic
  // reaching past that never matches.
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

uint32_t Le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Seconds of a PCM WAV: its data chunk's frames over its rate; -1 when the chunks do not say.
float WavSeconds(std::ifstream& in) {
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12)) return -1;
  uint32_t rate = 0, blockAlign = 0;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    uint32_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      unsigned char fmt[16];
      if (!in.read(reinterpret_cast<char*>(fmt), 16)) return -1;
      if (fmt[0] != 1 || fmt[1] != 0) return -1;  // compressed WAV: the decoder knows
      rate = Le32(fmt + 4);
      blockAlign = uint32_t(fmt[12]) | uint32_t(fmt[13]) << 8;
      in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!rate || !blockAlign) return -1;
      return float(double(size / blockAlign) / rate);
    } else {
      in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
    }
  }
  return -1;
}

// Seconds of an Ogg Vorbis file: the last page's granule position (its last sample) over the rate
// of the identification header; -1 for other Ogg streams or a file that does not end in a page.
float OggVorbisSeconds(std::ifstream& in) {
  unsigned char first[64];
  in.read(reinterpret_cast<char*>(first), sizeof first);
  auto n = size_t(in.gcount());
  if (n < 28) return -1;
  size_t packet = 27 + first[26];  // after the page header and its segment table
  if (packet + 16 > n || first[packet] != 1 || std::memcmp(first + packet + 1, "vorbis", 6) != 0) return -1;
  uint32_t rate = Le32(first + packet + 12);
  if (!rate) return -1;
  in.clear();
  in.seekg(0, std::ios::end);
  auto size = std::streamoff(in.tellg());
  std::streamoff tail = std::min<std::streamoff>(size, 65536);
  std::vector<char> end(size_t(tail), 0);
  in.seekg(size - tail);
  if (!in.read(end.data(), tail)) return -1;
  for (size_t at = end.size() >= 27 ? end.size() - 27 : 0; at-- > 0;) {
    if (std::memcmp(end.data() + at, "OggS", 4) != 0) continue;
    auto* page = reinterpret_cast<const unsigned char*>(end.data() + at);
    uint64_t granule = 0;
    for (int b = 7; b >= 0; --b) granule = granule << 8 | page[6 + b];
    if (granule == ~uint64_t(0)) continue;  // a page on which no packet ends
    return float(double(granule) / rate);
  }
  return -1;
}

float HeaderSeconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  if (!in.read(magic, 4)) return -1;
  in.seekg(0);
  if (std::memcmp(magic, "RIFF", 4) == 0) return WavSeconds(in);
  if (std::memcmp(magic, "OggS", 4) == 0) return OggVorbisSeconds(in);
  return -1;
}

bool& DecodeAheadFlag() {
  static bool on = false;
  return on;
}

// Clips loaded while the sound device opens in the background: the helper may decode only for an
// open device (the mixer's output format), and asking the device now would wait for it.
std::vector<AudioClip*>& WaitingClips() {
  static std::vector<AudioClip*> waiting;
  return waiting;
}

}  // namespace

// The helper thread and its queue, kept for the life of the process; the thread itself is made
// when a clip is queued and ends after a second with nothing to do. The queue holds the clips it
// has, so a scene left before its clips were decoded never waits for the helper (the asset cache
// sees them held and keeps them); once decoded, a clip is handed back and let go on the main
// thread (Collect, every frame), where every clip ends.
class ClipDecoder {
 public:
  static ClipDecoder& Get() {
    static ClipDecoder* decoder = new ClipDecoder();  // never destroyed: its thread may still wait
    return *decoder;
  }

  /// False when there is no helper (its thread could not be made): decode on the main thread.
  bool Push(std::shared_ptr<AudioClip> clip) {
    std::lock_guard lock(mutex_);
    if (!started_) {
      started_ = true;
      SDL_Thread* thread = SDL_CreateThread(&ClipDecoder::Run, "clip decoder", this);
      running_ = thread != nullptr;
      if (thread) SDL_DetachThread(thread);
    }
    if (!running_) return false;
    clip->state_.store(AudioClip::kQueued, std::memory_order_release);
    queue_.push_back(std::move(clip));
    wake_.notify_one();
    return true;
  }

  void SetHook(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
  }

  /// The clip is needed now: out of the queue, and true when the caller is to decode it; false
  /// once the helper's decode of it has ended.
  bool TakeBack(AudioClip* clip) {
    std::shared_ptr<AudioClip> taken;  // let go after the lock
    std::unique_lock lock(mutex_);
    auto it = std::find_if(queue_.begin(), queue_.end(), [&](auto& queued) { return queued.get() == clip; });
    if (it != queue_.end()) {
      taken = std::move(*it);
      queue_.erase(it);
      clip->state_.store(AudioClip::kDecoding, std::memory_order_release);
      return true;
    }
    done_.wait(lock, [&] { return current_ != clip; });
    return false;
  }

  /// The clips decoded since the last call, let go here. Main thread.
  void Collect() {
    std::vector<std::shared_ptr<AudioClip>> decoded;
    {
      std::lock_guard lock(mutex_);
      if (decoded_.empty()) return;
      decoded.swap(decoded_);
    }
  }

 private:
  static int Run(void* self) {
    auto& d = *static_cast<ClipDecoder*>(self);
    std::unique_lock lock(d.mutex_);
    for (;;) {
      // A game at rest keeps no helper: it ends a second after its last clip, the next one starts it again.
      if (!d.wake_.wait_for(lock, std::chrono::seconds(1), [&] { return !d.queue_.empty(); })) {
        d.started_ = false;
        return 0;
      }
      std::shared_ptr<AudioClip> clip = std::move(d.queue_.front());
      d.queue_.pop_front();
      d.current_ = clip.get();
      clip->state_.store(AudioClip::kDecoding, std::memory_order_release);
      std::function<void()> hook = d.hook_;
      lock.unlock();
      if (hook) hook();
      clip->DecodeFile();
      lock.lock();
      d.current_ = nullptr;
      d.decoded_.push_back(std::move(clip));
      d.done_.notify_all();
    }
    return 0;
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::shared_ptr<AudioClip>> queue_;
  std::vector<std::shared_ptr<AudioClip>> decoded_;  // for the main thread to let go
  AudioClip* current_ = nullptr;
  bool started_ = false, running_ = false;
  std::function<void()> hook_;
};

void AudioClip::SetDecodeHookForTests(std::function<void()> hook) {
  ClipDecoder::Get().SetHook(std::move(hook));
}

void AudioClip::DecodeAhead(bool on) {
  DecodeAheadFlag() = on;
}

bool AudioClip::DecodingAhead() {
  return DecodeAheadFlag();
}

void AudioClip::HandOverWaitingClips() {
  ClipDecoder::Get().Collect();
  auto& waiting = WaitingClips();
  if (waiting.empty() || waiting.front()->device_->StillOpening()) return;
  std::vector<AudioClip*> clips;
  clips.swap(waiting);
  for (AudioClip* clip : clips) {
    clip->state_.store(kIdle, std::memory_order_relaxed);
    clip->Request();
  }
}

AudioClip::~AudioClip() {
  // A queued clip is held by the queue, so it never ends here before its decode has.
  if (state_.load(std::memory_order_acquire) == kWaiting) std::erase(WaitingClips(), this);
  if (chunk_) Mix_FreeChunk(chunk_);
}

size_t AudioClip::DecodedBytes() const {
  // Decoded by the helper counts as soon as it is done (the asset cache weighs what it keeps by it).
  return state_.load(std::memory_order_acquire) == kDecoded && chunk_ ? size_t(chunk_->alen) : 0;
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
  clip->headerLength_ = HeaderSeconds(resolvedPath);
  std::string path = resolvedPath;
  std::replace(path.begin(), path.end(), '\\', '/');
  for (const std::string& folder : SpeechFolders())
    if (path.find("/" + folder + "/") != std::string::npos || path.rfind(folder + "/", 0) == 0)
      clip->speech_ = true;
  return clip;
}

void AudioClip::Request() {
  if (state_.load(std::memory_order_acquire) != kIdle) return;
  if (device_->StillOpening()) {
    state_.store(kWaiting, std::memory_order_release);
    WaitingClips().push_back(this);
    return;
  }
  if (!device_->IsOpen()) return;  // silent: Decode settles it without a file
  CaptureOutputFormat();
  if (!ClipDecoder::Get().Push(shared_from_this()) && !Decode())
    return;  // no helper: now, silent when it fails
}

void AudioClip::Prefetch() {
  if (DecodingAhead()) Request();
}

void AudioClip::Prepare() {
  if (DecodingAhead())
    Request();
  else if (!Decode())
    return;  // it stays silent; the reason is logged
}

namespace {

// The decoded sound in the mixer's output format, as a chunk the mixer frees as its own.
Mix_Chunk* ConvertedChunk(const Uint8* data, Uint32 bytes, SDL_AudioFormat format, int channels, int rate,
                          const AudioClip::OutputFormat& out, std::string& error) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, Uint8(channels), rate, out.format, Uint8(out.channels), out.rate) < 0) {
    error = SDL_GetError();
    return nullptr;
  }
  cvt.len = int(bytes);
  cvt.buf = static_cast<Uint8*>(SDL_malloc(size_t(bytes) * size_t(std::max(1, cvt.len_mult))));
  if (!cvt.buf) {
    error = "out of memory";
    return nullptr;
  }
  std::memcpy(cvt.buf, data, bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    error = SDL_GetError();
    SDL_free(cvt.buf);
    return nullptr;
  }
  const Uint32 length = Uint32(cvt.needed ? cvt.len_cvt : int(bytes));
  // The conversion's buffer has room for its widest step: keep only the sound.
  if (Uint8* fitted = static_cast<Uint8*>(SDL_realloc(cvt.buf, std::max<Uint32>(length, 1))))
    cvt.buf = fitted;
  auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
  if (!chunk) {
    SDL_free(cvt.buf);
    error = "out of memory";
    return nullptr;
  }
  chunk->allocated = 1;  // the mixer frees abuf with the chunk
  chunk->abuf = cvt.buf;
  chunk->alen = length;
  chunk->volume = MIX_MAX_VOLUME;
  return chunk;
}

bool StartsWith(const std::string& path, const char* magic, size_t at = 0) {
  char head[12] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(head, sizeof head);
  size_t len = std::strlen(magic);
  return size_t(in.gcount()) >= at + len && std::memcmp(head + at, magic, len) == 0;
}

}  // namespace

void AudioClip::CaptureOutputFormat() {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels)) output_ = {format, channels, rate};
}

// WAV (SDL's reader) and Ogg Vorbis (stb_vorbis) are read here and converted by SDL, holding no lock:
// the mixer's own loader holds the mixer's audio lock through the whole decode, so the sound thread
// and every mixer call of the main thread (halting a sound, freeing a clip) would wait for it. Other
// formats go through the mixer's loader.
void AudioClip::DecodeFile() {
  const bool wav = StartsWith(path_, "RIFF") && StartsWith(path_, "WAVE", 8);
  const bool vorbis = !wav && headerLength_ >= 0 && StartsWith(path_, "OggS");
  std::string why;
  if (output_.rate > 0 && wav) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV_RW(SDL_RWFromFile(path_.c_str(), "rb"), 1, &spec, &data, &bytes)) {
      chunk_ = ConvertedChunk(data, bytes, spec.format, spec.channels, spec.freq, output_, why);
      SDL_FreeWAV(data);
    } else {
      why = SDL_GetError();
    }
  } else if (output_.rate > 0 && vorbis) {
    int channels = 0, rate = 0;
    short* samples = nullptr;
    int frames = stb_vorbis_decode_filename(path_.c_str(), &channels, &rate, &samples);
    if (frames >= 0 && samples && channels > 0) {
      chunk_ = ConvertedChunk(reinterpret_cast<const Uint8*>(samples), Uint32(frames) * Uint32(channels) * 2,
                              AUDIO_S16SYS, channels, rate, output_, why);
    } else {
      why = "not an Ogg Vorbis stream that can be decoded";
    }
    std::free(samples);
  } else {
    SDL_RWops* file = SDL_RWFromFile(path_.c_str(), "rb");
    if (!file) {
      error_ = "cannot open sound \"" + path_ + "\": " + SDL_GetError();
    } else {
      // We close the file ourselves: on an unrecognised format the mixer leaves it open.
      chunk_ = Mix_LoadWAV_RW(file, 0);
      SDL_RWclose(file);
      if (!chunk_) why = Mix_GetError();
    }
  }
  if (!chunk_ && error_.empty()) error_ = "cannot read sound \"" + path_ + "\": " + why;
  state_.store(kDecoded, std::memory_order_release);
}

bool AudioClip::Settle() {
  if (!decoded_) {
    decoded_ = true;
    if (!error_.empty()) log::Error(error_);
    if (chunk_) {
      const auto& device = *device_;
      double bytesPerSecond = double(device.SampleBytes()) * device.OutputChannels() * device.Frequency();
      length_ = float(double(chunk_->alen) / bytesPerSecond);
    }
  }
  return chunk_ != nullptr;
}

bool AudioClip::Decode() {
  switch (state_.load(std::memory_order_acquire)) {
    case kDecoded:
      return Settle() || !device_->IsOpen();
    case kWaiting:
      std::erase(WaitingClips(), this);
      [[fallthrough]];
    case kIdle:
      if (!device_->IsOpen()) {  // silent by design
        state_.store(kDecoded, std::memory_order_release);
        decoded_ = true;
        return true;
      }
      state_.store(kDecoding, std::memory_order_release);
      CaptureOutputFormat();
      DecodeFile();
      break;
    default:
      if (ClipDecoder::Get().TakeBack(this)) DecodeFile();
      break;
  }
  return Settle();
}

AudioClip::Readiness AudioClip::Poll() {
  switch (state_.load(std::memory_order_acquire)) {
    case kDecoded:
      return Settle() ? Readiness::Ready : Readiness::Silent;
    case kIdle:
      if (!DecodingAhead()) return Decode() && chunk_ ? Readiness::Ready : Readiness::Silent;
      if (!device_->StillOpening() && !device_->IsOpen()) return Readiness::Silent;
      Request();
      if (state_.load(std::memory_order_acquire) != kDecoded) return Readiness::Decoding;
      return Settle() ? Readiness::Ready : Readiness::Silent;  // decoded here: no helper
    default:
      return Readiness::Decoding;
  }
}

float AudioClip::Length() {
  if (device_->StillOpening()) return std::max(headerLength_, 0.0f);
  if (!device_->IsOpen()) return 0;                                               // silent
  if (state_.load(std::memory_order_acquire) == kDecoded && !Settle()) return 0;  // could not be decoded
  if (headerLength_ >= 0) return headerLength_;
  if (!Decode()) return 0;
  return length_;
}

}  // namespace platform
