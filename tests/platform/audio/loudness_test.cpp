// The loudness meter against the figures every BS.1770 meter gives: a full-scale 1 kHz tone on one
// channel reads -3.01 LUFS, and silence around a sound does not change what the sound measures.
#include "platform/audio/loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace platform {
namespace {

std::vector<float> Tone(double seconds, double amplitude, int channels, int rate, double hz = 1000) {
  std::vector<float> out(size_t(seconds * rate) * size_t(channels));
  for (size_t i = 0; i < out.size() / size_t(channels); ++i)
    for (int c = 0; c < channels; ++c)
      out[i * size_t(channels) + size_t(c)] =
          float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
  return out;
}

TEST(LoudnessTest, TonesReadAsTheStandardSays) {
  struct Case {
    double amplitude;
    int channels;
    int rate;
    double lufs;
  } cases[] = {{1.0, 1, 48000, -3.01},
               {0.1, 1, 48000, -23.01},
               {0.1, 2, 48000, -20.0},
               {0.1, 1, 44100, -23.01},
               {0.1, 2, 22050, -20.0}};
  for (auto c : cases) {
    auto tone = Tone(3, c.amplitude, c.channels, c.rate);
    EXPECT_NEAR(loudness::Integrated(tone.data(), tone.size() / size_t(c.channels), c.channels, c.rate),
                c.lufs, 0.1)
        << c.amplitude << " on " << c.channels << " at " << c.rate;
  }
}

TEST(LoudnessTest, SilenceAndQuietStretchesAreGatedOut) {
  const int rate = 44100;
  auto tone = Tone(10, 0.1, 1, rate);  // long enough that the blocks across its edges hardly count
  double alone = loudness::Integrated(tone.data(), tone.size(), 1, rate);
  std::vector<float> padded(size_t(rate) * 2, 0.0f);
  padded.insert(padded.end(), tone.begin(), tone.end());
  auto whisper = Tone(2, 0.001, 1, rate);  // 40 dB below: under the relative gate
  padded.insert(padded.end(), whisper.begin(), whisper.end());
  EXPECT_NEAR(loudness::Integrated(padded.data(), padded.size(), 1, rate), alone, 0.2);
  std::vector<float> silence(size_t(rate), 0.0f);
  EXPECT_EQ(loudness::Integrated(silence.data(), silence.size(), 1, rate), loudness::kSilence);
  EXPECT_EQ(loudness::Integrated(static_cast<const float*>(nullptr), 0, 1, rate), loudness::kSilence);
}

}  // namespace
}  // namespace platform
