#include "tracing/engine/letter_band.h"

#include <algorithm>
#include <cmath>

namespace jejak {

using platform::Vec2;

namespace {

constexpr float kSpacing = 0.02f;  // between samples of a centre line, letter units (2 px at 1080p)
constexpr float kNear = 0.3f;
constexpr float kCorner = 1.5f;       // the walk passes a corner no farther than this from the finger
constexpr float kDeepInside = 0.75f;  // of an arc's radius: deeper inside, a finger does not fill it
constexpr float kDotMiddle = 0.5f;  // of a dot's radius: its middle, where a finger that goes to it lands //
                                    // of the maximum band: how far behind the fill a finger is still at it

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
    for (Sample& x : samples) x.stroke = k;
    lines_.push_back(std::move(samples));
  }
  // An arc's centre: the one circle through its ends and its middle.
  for (const Stroke& k : strokes_) {
    Arc arc;
    if (k.arc && k.line.size() >= 3) {
      const Vec2 a = k.line.front(), b = k.line[k.line.size() / 2], c = k.line.back();
      const float d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
      if (std::fabs(d) > 1e-6f) {
        const float a2 = Dot(a, a), b2 = Dot(b, b), c2 = Dot(c, c);
        arc.centre = {(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                      (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
        arc.radius = Dist(arc.centre, a);
      }
    }
    arcs_.push_back(arc);
  }
  // Each touch as one line, along the touch.
  touchLines_.assign(touch, {});
  for (size_t k = 0; k < lines_.size(); ++k)
    for (Sample x : lines_[k]) {
      auto& t = touchLines_[touch_[k]];
      if (!t.empty() && Dist(t.back().p, x.p) < 1e-5f) continue;  // where one stroke joins the next
      x.along += touchAlong_[k];
      t.push_back(x);
    }
  // Where another part touches or crosses stroke k, the finger on k meets it on its way: near there it
  // is part of k's way, not another part of the letter. A dot is a part of its own wherever it is.
  const size_t n = lines_.size();
  ignored_.assign(n, std::vector<std::vector<bool>>(n));
  for (size_t k = 0; k < n; ++k)
    for (size_t q = 0; q < n; ++q) {
      if (!IsOtherPart(k, q, k, k) || IsDot(q)) continue;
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
        if (touch_[q] != touch_[k])
          nearest = std::min(nearest, DistanceToStroke(q, s.p, k) - strokes_[q].halfWidth);
      s.band = std::min(maxBand_, std::max(strokes_[k].tolerance, nearest));
    }
}

float LetterBand::Reach(size_t q) const {
  // A finger that brushes a dot's edge on its way along the body has not gone to the dot.
  return IsDot(q) ? kDotMiddle * strokes_[q].halfWidth : strokes_[q].halfWidth;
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

float LetterBand::SegmentDistance(const std::vector<Sample>& s, size_t i, Vec2 p, float& along) {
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
    best = std::min(best, SegmentDistance(s, i, p, along));
  }
  return best;
}

size_t LetterBand::TouchIndexAt(size_t t, float along) const {
  const auto& s = touchLines_[t];
  auto it = std::upper_bound(s.begin(), s.end(), along, [](float a, const Sample& x) { return a < x.along; });
  return it == s.begin() ? 0 : size_t(it - s.begin()) - 1;
}

float LetterBand::TouchNearestBetween(size_t t, Vec2 p, float a, float b, float& along) const {
  const auto& s = touchLines_[t];
  float best = 1e9f;
  for (size_t i = TouchIndexAt(t, a); i + 1 < s.size() && s[i].along <= b; ++i) {
    float at = 0;
    const float d = SegmentDistance(s, i, p, at);
    if (d < best) best = d, along = at;
  }
  return best;
}

bool LetterBand::FillsArc(size_t q, Vec2 p) const {
  const Arc& arc = arcs_[q];
  if (arc.radius <= 0) return true;
  const Vec2 r = p - arc.centre;
  if (r.Length() < (1 - kDeepInside) * arc.radius) return false;
  // Within the arc's turn about its centre: between its ends, seen from the centre.
  const Vec2 a = strokes_[q].line.front() - arc.centre, b = strokes_[q].line.back() - arc.centre,
             m = strokes_[q].line[strokes_[q].line.size() / 2] - arc.centre;
  auto angle = [](Vec2 u, Vec2 v) { return std::atan2(u.x * v.y - u.y * v.x, Dot(u, v)); };
  const float sweep = angle(a, m) * 2, at = angle(a, r);
  // The margin: a finger a little past either end is still at it.
  const float margin = 0.35f;
  float turn = sweep > 0 ? at : -at;
  if (turn < -margin) turn += 6.2831853f;
  (void)b;
  return turn <= std::fabs(sweep) + margin;
}

bool LetterBand::IsOtherPart(size_t k, size_t q, size_t first, size_t last) const {
  if (touch_[q] != touch_[k]) return true;
  return q + 1 < first || q > last + 1;
}

float LetterBand::StartAt(size_t k, Vec2 p, float reach) const {
  Step step = Follow(k, 0, p);
  const float along = std::min(step.progress, reach);
  return Dist(p, PointAt(k, along)) <= reach ? along : -1;
}

LetterBand::Step LetterBand::Follow(size_t k, float progress, Vec2 p, float startReach,
                                    float maxAdvance) const {
  Step out{Verdict::Inside, progress};
  if (lines_[k].size() < 2) return out;
  const size_t t = touch_[k];
  const auto& s = touchLines_[t];
  const float begins = touchAlong_[k], at = begins + progress;

  // Along the touch's line from where the fill stands, as long as it comes nearer. Where it turns away
  // from the finger (round the inside of a corner), it goes on to a point nearer still a little way
  // ahead: no farther than twice the finger's distance, so a part the finger has not gone round stays
  // ahead of it, and the line on to there within the band about the finger.
  size_t j = TouchIndexAt(t, at);
  float dj = Dist(p, s[j].p);
  while (true) {
    while (j + 1 < s.size()) {
      const float next = Dist(p, s[j + 1].p);
      if (next >= dj) break;
      j += 1;
      dj = next;
    }
    const float ahead = s[j].along + 2 * dj;
    size_t nearer = j;
    for (size_t i = j + 1; i < s.size() && s[i].along <= ahead; ++i) {
      const float d = Dist(p, s[i].p);
      if (d > std::min(maxBand_, kCorner * dj)) break;  // the way there goes too far from the finger
      if (d < dj) nearer = i, dj = d;
    }
    if (nearer == j) break;
    j = nearer;
  }
  float foot = at, distance = 1e9f;
  for (size_t i = j > 0 ? j - 1 : 0; i <= j && i + 1 < s.size(); ++i) {
    float along = 0;
    const float d = SegmentDistance(s, i, p, along);
    if (d < distance) distance = d, foot = along;
  }
  float reached = std::clamp(foot, at, at + maxAdvance);
  if (reached > at && !FillsArc(s[std::min(j, s.size() - 1)].stroke, p)) reached = at;
  out.progress = std::clamp(reached - begins, progress, Length(k));
  // A finger a little behind the fill is still on its line, round a corner too.
  float along = 0;
  const float d = TouchNearestBetween(t, p, std::max(0.0f, at - kNear * maxBand_), at, along);
  distance = std::min(distance, d);

  const size_t last = std::max(k, s[TouchIndexAt(t, reached)].stroke);
  for (size_t q = 0; q < lines_.size(); ++q) {
    if (!IsOtherPart(k, q, k, last)) continue;
    const float dq = DistanceToStroke(q, p, k);
    // A stroke of the same touch is reached only when the finger is nearer to it than to the strokes
    // its way runs over, all of them: the touch may pass close by itself.
    float own = distance;
    if (touch_[q] == t)
      for (size_t w = k > 0 ? k - 1 : 0; w <= std::min(last + 1, lines_.size() - 1); ++w)
        if (touch_[w] == t) own = std::min(own, DistanceToStroke(w, p, k));
    if (dq < own && dq <= Reach(q)) {
      out.verdict = Verdict::OtherPart;
      return out;
    }
  }
  const bool atStart = out.progress <= startReach && Dist(p, lines_[k][0].p) <= startReach;
  if (!atStart && distance > maxBand_) out.verdict = Verdict::LeftBand;
  return out;
}

}  // namespace jejak
