#pragma once
// PCM WAV files made in memory for the audio tests and benchmarks: silence, or a quiet tone.
#include <cmath>
#include <cstdint>
#include <string>

namespace testsupport {

inline void PutLittleEndian(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

/// The bytes of a WAV file; toneHz 0 gives silence, otherwise a sine at a quarter of full scale.
inline std::string WavBytes(double seconds, int rate = 44100, int channels = 1, int bits = 16,
                            double toneHz = 0) {
  uint32_t frames = uint32_t(std::lround(seconds * rate));
  uint32_t blockAlign = uint32_t(channels * bits / 8);
  uint32_t dataBytes = frames * blockAlign;
  std::string b = "RIFF";
  PutLittleEndian(b, 36 + dataBytes, 4);
  b += "WAVEfmt ";
  PutLittleEndian(b, 16, 4);
  PutLittleEndian(b, 1, 2);  // PCM
  PutLittleEndian(b, uint32_t(channels), 2);
  PutLittleEndian(b, uint32_t(rate), 4);
  PutLittleEndian(b, uint32_t(rate) * blockAlign, 4);
  PutLittleEndian(b, blockAlign, 2);
  PutLittleEndian(b, uint32_t(bits), 2);
  b += "data";
  PutLittleEndian(b, dataBytes, 4);
  if (toneHz == 0) {
    // 8-bit PCM is unsigned: its silence is the middle value
    b.append(dataBytes, bits == 8 ? char(128) : '\0');
    return b;
  }
  for (uint32_t f = 0; f < frames; ++f) {
    double s = 0.25 * std::sin(2 * M_PI * toneHz * f / rate);
    for (int c = 0; c < channels; ++c) {
      if (bits == 8)
        PutLittleEndian(b, uint32_t(std::lround(128 + 127 * s)), 1);
      else
        PutLittleEndian(b, uint32_t(int16_t(std::lround(32767 * s))) & 0xffff, 2);
    }
  }
  return b;
}

}  // namespace testsupport
