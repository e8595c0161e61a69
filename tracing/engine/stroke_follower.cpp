#include "tracing/engine/stroke_follower.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "tracing/shapes/path.h"
#include "tracing/shapes/shape.h"

namespace jejak {

using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kFillPace = 4;             // the fill's most along the line for the finger's travel
constexpr float kFillSlack = 0.04f;        // and a little more, letter units
constexpr float kOtherPartSeconds = 0.2f;  // on another part this long, the fill standing: gone to it

// How far an arc turns, in degrees, from its centre line's segments.
float Turn(const std::vector<Vec2>& line) {
  float turn = 0;
  for (size_t i = 2; i < line.size(); ++i) {
    const Vec2 a = line[i - 1] - line[i - 2], b = line[i] - line[i - 1];
    turn += std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
  }
  return std::fabs(turn) * 57.29578f;
}

}  // namespace

bool StrokeFollower::UseLetter(Shape& letter, float maxBand) {
  letter_ = &letter;
  band_ = {};
  sweeps_.clear();
  stroke_.reset();
  lifted_.reset();
  frame_ = nullptr;
  std::vector<LetterBand::Stroke> strokes;
  for (const auto& p : letter.paths) {
    if (!p || p->centreLine.empty() || (p->fillMethod != FillMethod::Point && p->centreLine.size() < 2))
      return false;
    if (!frame_) frame_ = p->GetNode().Parent();
    strokes.push_back({p->centreLine, p->halfWidth, p->tolerance,
                       p->combineWithNextPath && !p->isNextCombinePath, p->fillMethod == FillMethod::Radial});
    sweeps_.push_back(p->fillMethod == FillMethod::Radial ? Turn(p->centreLine) : 0);
  }
  if (strokes.empty() || !frame_) return false;
  band_ = LetterBand(std::move(strokes), maxBand);
  return true;
}

std::optional<size_t> StrokeFollower::IndexOf(const Path& path) const {
  if (!letter_) return std::nullopt;
  for (size_t k = 0; k < letter_->paths.size() && k < band_.StrokeCount(); ++k)
    if (letter_->paths[k].Get() == &path) return k;
  return std::nullopt;
}

Vec2 StrokeFollower::ToLetter(Vec3 world) const {
  return frame_ ? frame_->InverseTransformPoint(world.XY()) : world.XY();
}

void StrokeFollower::Begin(const Path& path, Vec3 pointer, float startReach, float from) {
  stroke_ = IndexOf(path);
  if (!stroke_) return;
  const Vec2 p = ToLetter(pointer);
  startReach_ = startReach;
  progress_ = from > 0 ? from : std::max(0.0f, band_.StartAt(*stroke_, p, startReach));
  stalled_ = 0;
  onOtherPart_ = 0;
  last_ = p;
  lifted_.reset();
}

bool StrokeFollower::LandsOnStart(const Path& path, Vec3 pointer, float reach) const {
  auto k = IndexOf(path);
  return k && !band_.IsDot(*k) && band_.StartAt(*k, ToLetter(pointer), reach) >= 0;
}

StrokeFollower::Outcome StrokeFollower::Follow(Vec3 pointer, float seconds) {
  if (!stroke_) return Outcome::Filling;
  const Vec2 p = ToLetter(pointer);
  // The fill goes on no faster than a few times the finger (round the inside of a curve it goes on
  // faster than the finger does).
  const float travel = (p - last_).Length();
  const LetterBand::Step step = band_.Follow(
      *stroke_, progress_, p, progress_ <= startReach_ ? startReach_ : 0, kFillPace * travel + kFillSlack);
  const bool moved = travel > 0.002f, advanced = step.progress > progress_ + 1e-4f;
  progress_ = step.progress;
  if (advanced)
    stalled_ = 0;
  else if (moved)
    stalled_ += seconds;
  last_ = p;
  switch (step.verdict) {
    case LetterBand::Verdict::LeftBand:
      return Outcome::LeftBand;
    case LetterBand::Verdict::OtherPart:
      // A finger that passes over another part while its fill goes on is on its way; one that stays
      // there with the fill standing has gone to it.
      onOtherPart_ = advanced ? 0 : onOtherPart_ + seconds;
      if (onOtherPart_ >= kOtherPartSeconds) return Outcome::OtherPart;
      return Outcome::Filling;
    case LetterBand::Verdict::Inside:
      break;
  }
  onOtherPart_ = 0;
  return Outcome::Filling;
}

float StrokeFollower::FillAmount() const {
  if (!stroke_) return 0;
  const size_t k = *stroke_;
  const float length = band_.Length(k);
  if (band_.IsDot(k) || length <= 0) return 1;
  const float share = std::clamp(progress_ / length, 0.0f, 1.0f);
  return sweeps_[k] > 0 ? share * sweeps_[k] / 360 : share;
}

Vec3 StrokeFollower::WorldPointAhead(float ahead) const {
  if (!stroke_ || !frame_) return {};
  const size_t k = *stroke_;
  const Vec2 p = band_.PointAt(k, std::min(band_.Length(k), progress_ + ahead));
  const Vec2 w = frame_->TransformPoint(p);
  return {w.x, w.y, 0};
}

void StrokeFollower::Lift(Vec3) {
  if (stroke_) lifted_ = Lifted{*stroke_, progress_};
  stroke_.reset();
}

std::optional<float> StrokeFollower::ResumeAt(const Path& path, Vec3 pointer, float reach) const {
  if (!lifted_) return std::nullopt;
  auto k = IndexOf(path);
  if (!k || *k != lifted_->stroke) return std::nullopt;
  if ((ToLetter(pointer) - band_.PointAt(*k, lifted_->progress)).Length() > reach) return std::nullopt;
  return lifted_->progress;
}

void StrokeFollower::End() {
  stroke_.reset();
  stalled_ = 0;
}

}  // namespace jejak
