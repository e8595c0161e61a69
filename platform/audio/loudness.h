#pragma once
// Loudness as ears hear it: the integrated loudness of a stretch of sound in LUFS (ITU-R BS.1770:
// K-weighted mean square over 400 ms blocks, gated at -70 LUFS and 10 LU below the mean), so clips
// of different kinds (speech, music) can be brought to levels that compare. Plain arithmetic, no
// device: the content tools measure files with it, tests measure what the mixer played.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::loudness {

/// Below every gate: what a silent stretch measures.
constexpr double kSilence = -200;

/// Integrated loudness of interleaved samples in -1..1; every channel counts with weight 1 (a mono
/// clip played on both channels of a stereo output measures 3 LU louder than alone).
double Integrated(const float* interleaved, size_t frames, int channels, int rate);
/// The same for 16-bit samples.
double Integrated(const int16_t* interleaved, size_t frames, int channels, int rate);

}  // namespace platform::loudness
