#pragma once
// A sound clip (WAV or OGG). Loading checks that the file is there and looks like a sound, and
// reads its length from the file's header; the clip is decoded into the mixer's output format the
// first time it is played (a scene with dozens of clips plays few of them soon), and then kept, so
// any number of sources can play it at the same time.
//
// Decoding ahead (DecodeAhead, the game turns it on): every clip a scene or template names in a
// field is decoded as the scene is built, on one helper thread, so by the time the scene plays it
// the sound is ready, and a decode never runs in a frame. A clip loaded on demand (a catalogue's
// word, a game's name cards) is decoded there when it is first played, so the many a scene could
// play but does not cost no memory. A clip played while it is still decoding reports Decoding from Poll, and
// its source starts it in the first frame after it is ready: the frame never waits for a decoder. The helper
// only decodes (the file read and the mixer's format conversion of one clip at a time); the clip's state, its
// errors and every mixer call stay on the main thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/asset.h"

struct Mix_Chunk;

namespace platform {

namespace audio_detail {
class MixerDevice;
}

class AudioClip : public Asset, public std::enable_shared_from_this<AudioClip> {
 public:
  ~AudioClip() override;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// Null with a message when the file is missing or not a sound. With no mixer at all
  /// (not even the dummy driver) the clip is silent, with length 0, so scenes still open.
  [[nodiscard]] static std::shared_ptr<AudioClip> LoadAsset(const std::string& resolvedPath,
                                                            std::string& error);

  /// From now on clips are decoded ahead on the helper thread (see above); off, a clip decodes on
  /// the main thread when first played (the default: tests see every step in order).
  static void DecodeAhead(bool on);
  static bool DecodingAhead();
  /// Called by the sound service at the start of every frame: clips named while the sound device
  /// was still opening go to the helper once it is open, and the clips the helper has decoded are
  /// handed back (the last hold on one may be the helper's). Main thread.
  static void HandOverWaitingClips();
  /// Tests: called on the helper thread before each clip it decodes (to make a decode slow).
  static void SetDecodeHookForTests(std::function<void()> hook);

  /// Decodes now (a loading screen's wait; a clip the helper is decoding is waited for); later
  /// calls cost nothing. False when the file could not be decoded: the clip then stays silent,
  /// and the reason is logged once.
  [[nodiscard]] bool Decode();
  /// Decoded soon: on the helper thread when decoding ahead, else now.
  void Prepare();
  /// Named by a scene being built: decoded ahead when decoding ahead (see above).
  void Prefetch() override;
  enum class Readiness { Ready, Decoding, Silent };
  /// Never waits: Ready (Chunk() is the sound), Decoding (on the helper thread: ask again in a
  /// later frame), Silent (nothing to play). Without decoding ahead a clip not yet decoded is
  /// decoded now.
  Readiness Poll();
  bool IsDecoded() const { return decoded_; }
  /// Seconds of sound, from the file's header (frames / rate), so a clip not yet decoded knows it;
  /// for a format whose header does not tell, decoded bytes / (sample bytes x channels x rate) of
  /// the output format. 0 for a silent clip.
  float Length();
  /// Null for a silent clip; decodes now when it was not decoded.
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
  /// The mixer's output format, which a decoded clip is converted to.
  struct OutputFormat {
    uint16_t format = 0;
    int channels = 0, rate = 0;
  };

 private:
  friend class ClipDecoder;
  AudioClip() = default;
  /// Where the decode stands: kIdle (never asked), kWaiting (loaded while the device opened),
  /// kQueued (for the helper), kDecoding (on the helper or here), kDecoded (chunk_ and error_ set).
  enum State : int { kIdle, kWaiting, kQueued, kDecoding, kDecoded };
  /// Reads and converts the file into chunk_ / error_, then marks the clip decoded. Any thread;
  /// touches nothing of the clip but those.
  void DecodeFile();
  /// On the main thread once decoded: the length, and the error logged once.
  bool Settle();
  void Request();
  /// Before a decode, on the main thread: the format to convert to.
  void CaptureOutputFormat();
  OutputFormat output_;
  std::shared_ptr<audio_detail::MixerDevice> device_;  // outlives the chunk
  std::string path_;
  Mix_Chunk* chunk_ = nullptr;
  std::string error_;
  std::atomic<int> state_{kIdle};
  float length_ = 0;
  float headerLength_ = -1;  // -1: the header does not tell
  bool decoded_ = false;     // settled on the main thread
  bool speech_ = false;
};

}  // namespace platform
