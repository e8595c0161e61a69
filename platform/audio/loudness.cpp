#include "platform/audio/loudness.h"

#include <cmath>
#include <numbers>

namespace platform::loudness {
namespace {

struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double Step(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two stages of the K-weighting at any sample rate: a high shelf of about +4 dB above 1.7 kHz
// (the head), then a high-pass near 38 Hz.
Biquad Shelf(int rate) {
  const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double vh = std::pow(10.0, gain / 20), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad HighPass(int rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double a0 = 1 + k / q + k * k;
  return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

double Lufs(double meanSquare) {
  return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : kSilence;
}

template <class Sample>
double Measure(const Sample* in, size_t frames, int channels, int rate, double scale) {
  if (!in || frames == 0 || channels <= 0 || rate <= 0) return kSilence;
  // K-weighted squares summed over the channels, per 100 ms step.
  const size_t step = size_t(rate) / 10;
  // Whole steps only once there is a block: the samples after the last one count in no block.
  const size_t counted = frames >= 4 * step ? frames / step * step : frames;
  std::vector<double> steps((counted + step - 1) / step, 0.0);
  for (int c = 0; c < channels; ++c) {
    Biquad shelf = Shelf(rate), highPass = HighPass(rate);
    for (size_t i = 0; i < counted; ++i) {
      double y = highPass.Step(shelf.Step(double(in[i * size_t(channels) + size_t(c)]) * scale));
      steps[i / step] += y * y;
    }
  }
  // Blocks of four steps (400 ms) overlapping by three; a stretch shorter than one block is one block.
  std::vector<double> blocks;
  if (steps.size() < 4) {
    double sum = 0;
    for (double s : steps) sum += s;
    blocks.push_back(sum / double(frames));
  } else {
    for (size_t b = 0; b + 4 <= steps.size(); ++b)
      blocks.push_back((steps[b] + steps[b + 1] + steps[b + 2] + steps[b + 3]) / double(4 * step));
  }
  auto gatedMean = [&](double gate) {
    double sum = 0;
    size_t n = 0;
    for (double z : blocks)
      if (Lufs(z) > gate) sum += z, ++n;
    return n ? sum / double(n) : 0.0;
  };
  double absolute = gatedMean(-70);
  if (absolute <= 0) return kSilence;
  return Lufs(gatedMean(Lufs(absolute) - 10));
}

}  // namespace

double Integrated(const float* interleaved, size_t frames, int channels, int rate) {
  return Measure(interleaved, frames, channels, rate, 1.0);
}

double Integrated(const int16_t* interleaved, size_t frames, int channels, int rate) {
  return Measure(interleaved, frames, channels, rate, 1.0 / 32768);
}

}  // namespace platform::loudness
