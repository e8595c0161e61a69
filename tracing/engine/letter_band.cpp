#include "tracing/engine/letter_band.h"

#include <algorithm>
#include <cmath>

namespace jejak {

using platform::Vec2;

namespace {

constexpr float kSpacing = 0.02f;  // between samples of a centre line, letter units (2 px at 1080p)
constexpr float kNear = 0.3f;      // of the maximum band: how far behind the fill a finger is still at it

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
    touchAlong_.push_back(k > 0 && touch_[k - 1] == touch ? touchAlong_[k - 1] + Length(k - 1) : 0);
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
  // Where a stroke of another touch touches or crosses stroke k, the finger on k meets it on its way:
  // near there it is part of k's way, not another part of the letter.
  const size_t n = lines_.size();
  ignored_.assign(n, std::vector<std::vector<bool>>(n));
  for (size_t k = 0; k < n; ++k)
    for (size_t q = 0; q < n; ++q) {
      if (touch_[q] == touch_[k]) continue;
      std::vector<Vec2> contacts;
      for (const Sample& x : lines_[q])
        if (DistanceToStroke(k, x.p, k) <= strokes_[k].halfWidth + strokes_[q].halfWidth)
          contacts.push_back(x.p);
      auto& mask = ignored_[k][q];
      mask.assign(lines_[q].size(), false);
      for (size_t i = 0; i < lines_[q].size(); ++i)
        for (Vec2 c : contacts)
          if (Dist(lines_[q][i].p, c) <= maxBand_) {
            mask[i] = true;
            break;
          }
    }
  // The band: up to where another part of the letter begins, within the stroke's tolerance and the
  // scene's maximum.
  for (size_t k = 0; k < n; ++k)
    for (Sample& s : lines_[k]) {
      float nearest = 1e9f;
      for (size_t q = 0; q < n; ++q)
        if (touch_[q] != touch_[k]) nearest = std::min(nearest, DistanceToStroke(q, s.p, k) - Reach(q));
      s.band = std::min(maxBand_, std::max(strokes_[k].tolerance, nearest));
    }
}

float LetterBand::Reach(size_t q) const {
  return strokes_[q].halfWidth;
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

float LetterBand::DistanceToStroke(size_t q, Vec2 p, size_t from) const {
  const auto& s = lines_[q];
  const std::vector<bool>* mask =
      from < ignored_.size() && !ignored_[from][q].empty() ? &ignored_[from][q] : nullptr;
  float best = 1e9f, along = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (i + 1 == s.size() && s.size() > 1) break;
    if (mask && ((*mask)[i] || (i + 1 < s.size() && (*mask)[i + 1]))) continue;
    best = std::min(best, SegmentDistance(q, i, p, along));
  }
  return best;
}

float LetterBand::NearestBetween(size_t q, Vec2 p, float a, float b, float& along) const {
  const auto& s = lines_[q];
  float best = 1e9f;
  for (size_t i = IndexAt(q, a); i + 1 < s.size() && s[i].along <= b; ++i) {
    float at = 0;
    const float d = SegmentDistance(q, i, p, at);
    if (d < best) best = d, along = at;
  }
  return best;
}

float LetterBand::NearestAlong(size_t k, Vec2 p) const {
  float best = 1e9f, where = 0;
  for (size_t i = 0; i + 1 < lines_[k].size(); ++i) {
    float along = 0;
    const float d = SegmentDistance(k, i, p, along);
    if (d < best) best = d, where = along;
  }
  return where;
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
  float foot = 0, distance = 1e9f;
  for (size_t i = j > 0 ? j - 1 : 0; i <= j && i + 1 < s.size(); ++i) {
    float along = 0;
    const float d = SegmentDistance(k, i, p, along);
    if (d < distance) distance = d, foot = along;
  }
  out.progress = std::max(progress, foot);
  float band = BandAt(k, foot);
  // A finger a little behind the fill is still on its line; round a corner it may still be on the end
  // of the stroke before, or already on the start of the next one, in the same touch.
  const float near = kNear * maxBand_;
  float along = 0;
  float d = NearestBetween(k, p, std::max(0.0f, progress - near), progress, along);
  if (d < distance) distance = d, band = BandAt(k, along);
  // Only a finger behind the stroke's start (round the turn from the stroke before) is on that one.
  if (k > 0 && touch_[k - 1] == touch_[k] && lines_[k - 1].size() > 1 && NearestAlong(k, p) <= kSpacing) {
    d = NearestBetween(k - 1, p, Length(k - 1) - near, Length(k - 1), along);
    if (d < distance) distance = d, band = BandAt(k - 1, along);
  }
  if (k + 1 < lines_.size() && touch_[k + 1] == touch_[k] && lines_[k + 1].size() > 1) {
    d = NearestBetween(k + 1, p, 0, maxBand_, along);
    if (d < distance) {
      distance = d, band = BandAt(k + 1, along);
      // Round the turn into the next stroke: this one is done.
      if (out.progress >= Length(k) - maxBand_) out.progress = Length(k);
    }
  }

  for (size_t q = 0; q < lines_.size(); ++q) {
    if (touch_[q] == touch_[k]) continue;
    const float dq = DistanceToStroke(q, p, k);
    if (dq < distance && dq <= Reach(q)) {
      out.verdict = Verdict::OtherPart;
      return out;
    }
  }
  // The band is as wide as the rest of the letter allows in every direction: up to the maximum, where
  // no other part was met on the way.
  const bool atStart = out.progress <= startReach && Dist(p, s[0].p) <= startReach;
  if (!atStart && distance > std::max(maxBand_, band)) out.verdict = Verdict::LeftBand;
  return out;
}

}  // namespace jejak
