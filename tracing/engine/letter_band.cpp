#include "tracing/engine/letter_band.h"

#include <algorithm>
#include <cmath>

namespace jejak {

using platform::Vec2;

namespace {

constexpr float kSpacing = 0.02f;  // between samples of a centre line, letter units (2 px at 1080p)

float Dist(Vec2 a, Vec2 b) {
  return (a - b).Length();
}
float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

}  // namespace

LetterBand::LetterBand(std::vector<Stroke> strokes, float maxBand)
    : strokes_(std::move(strokes)), maxBand_(maxBand) {
  size_t touch = 0;
  for (size_t k = 0; k < strokes_.size(); ++k) {
    touch_.push_back(touch);
    if (!strokes_[k].combineWithNext) ++touch;
    // The line again, a sample every kSpacing along it.
    std::vector<Sample> samples;
    const auto& line = strokes_[k].line;
    if (!line.empty()) samples.push_back({line[0], 0, 0});
    float along = 0;
    for (size_t i = 1; i < line.size(); ++i) {
      const float seg = Dist(line[i - 1], line[i]);
      if (seg <= 0) continue;
      const int n = std::max(1, int(std::ceil(seg / kSpacing)));
      for (int j = 1; j <= n; ++j)
        samples.push_back(
            {line[i - 1] + (line[i] - line[i - 1]) * (float(j) / n), along + seg * float(j) / n, 0});
      along += seg;
    }
    lines_.push_back(std::move(samples));
  }
  // The band: half the way to the nearest part of another touch, within the stroke's tolerance and the
  // scene's maximum.
  for (size_t k = 0; k < lines_.size(); ++k)
    for (Sample& s : lines_[k]) {
      float nearest = 1e9f;
      for (size_t q = 0; q < lines_.size(); ++q)
        if (touch_[q] != touch_[k])
          nearest = std::min(nearest, DistanceToStroke(q, s.p) - strokes_[q].halfWidth);
      s.band = std::min(maxBand_, std::max(strokes_[k].tolerance, nearest / 2));
    }
}

float LetterBand::Length(size_t k) const {
  return lines_[k].empty() ? 0 : lines_[k].back().along;
}

size_t LetterBand::IndexAt(size_t k, float along) const {
  const auto& s = lines_[k];
  auto it = std::upper_bound(s.begin(), s.end(), along, [](float a, const Sample& x) { return a < x.along; });
  return it == s.begin() ? 0 : size_t(it - s.begin()) - 1;
}

Vec2 LetterBand::PointAt(size_t k, float along) const {
  const auto& s = lines_[k];
  if (s.empty()) return {};
  const size_t i = IndexAt(k, along);
  if (i + 1 >= s.size()) return s.back().p;
  const float seg = s[i + 1].along - s[i].along;
  const float t = seg > 0 ? std::clamp((along - s[i].along) / seg, 0.0f, 1.0f) : 0;
  return s[i].p + (s[i + 1].p - s[i].p) * t;
}

float LetterBand::BandAt(size_t k, float along) const {
  const auto& s = lines_[k];
  return s.empty() ? 0 : s[IndexAt(k, along)].band;
}

float LetterBand::SegmentDistance(size_t k, size_t i, Vec2 p, float& along) const {
  const auto& s = lines_[k];
  if (i + 1 >= s.size()) {
    along = s[i].along;
    return Dist(p, s[i].p);
  }
  const Vec2 d = s[i + 1].p - s[i].p;
  const float l2 = Dot(d, d);
  const float t = l2 > 0 ? std::clamp(Dot(p - s[i].p, d) / l2, 0.0f, 1.0f) : 0;
  along = s[i].along + t * (s[i + 1].along - s[i].along);
  return Dist(p, s[i].p + d * t);
}

float LetterBand::DistanceToStroke(size_t k, Vec2 p) const {
  const auto& s = lines_[k];
  float best = 1e9f, along = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (i + 1 == s.size() && s.size() > 1) break;
    best = std::min(best, SegmentDistance(k, i, p, along));
  }
  return best;
}

float LetterBand::StartAt(size_t k, Vec2 p, float reach) const {
  Step step = Follow(k, 0, p);
  const float along = std::min(step.progress, reach);
  return Dist(p, PointAt(k, along)) <= reach ? along : -1;
}

LetterBand::Step LetterBand::Follow(size_t k, float progress, Vec2 p, float startReach) const {
  Step out{Verdict::Inside, progress};
  const auto& s = lines_[k];
  if (s.size() < 2) return out;

  // Along the line from where the fill stands, as long as it comes nearer.
  size_t j = IndexAt(k, progress);
  float dj = Dist(p, s[j].p);
  while (j + 1 < s.size()) {
    const float next = Dist(p, s[j + 1].p);
    if (next >= dj) break;
    j += 1;
    dj = next;
  }
  float foot = 0, distance = 1e9f, nearestAlong = progress;
  for (size_t i = j > 0 ? j - 1 : 0; i <= j && i + 1 < s.size(); ++i) {
    float along = 0;
    const float d = SegmentDistance(k, i, p, along);
    if (d < distance) distance = d, foot = along;
  }
  out.progress = std::max(progress, foot);
  nearestAlong = foot;
  // A finger a little behind the fill is still on its line.
  for (size_t i = IndexAt(k, std::max(0.0f, progress - maxBand_));
       i < IndexAt(k, progress) + 1 && i + 1 < s.size(); ++i) {
    float along = 0;
    const float d = SegmentDistance(k, i, p, along);
    if (d < distance) distance = d, nearestAlong = along;
  }

  for (size_t q = 0; q < lines_.size(); ++q) {
    if (touch_[q] == touch_[k]) continue;
    const float dq = DistanceToStroke(q, p);
    if (dq < distance && dq <= std::max(strokes_[q].halfWidth, 0.5f * strokes_[q].tolerance)) {
      out.verdict = Verdict::OtherPart;
      return out;
    }
  }
  const bool atStart = out.progress <= startReach && Dist(p, s[0].p) <= startReach;
  if (!atStart && distance > BandAt(k, nearestAlong)) out.verdict = Verdict::LeftBand;
  return out;
}

}  // namespace jejak
