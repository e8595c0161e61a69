#include "app/autotrace/robot_finger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "tracing/engine/game_manager_suku_kata.h"
#include "tracing/shapes/shape.h"

namespace jejak::autotrace {

using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kTwoPi = 6.2831853f;

Vec2 Perpendicular(Vec2 v) {
  float l = v.Length();
  return l > 0 ? Vec2{-v.y / l, v.x / l} : Vec2{0, 0};
}

}  // namespace

RobotFinger::RobotFinger(platform::World& world, const StrokeAtlas& atlas, RobotOptions options)
    : world_(world), atlas_(atlas), options_(options), straysLeft_(options.stray), random_(options.seed) {}

TracingManager* RobotFinger::Tracing() const {
  TracingManager* manager = manager_.Get();
  if (manager && manager->IsLive()) return manager;
  manager = TracingManager::Find(world_);
  manager_ = manager;
  return manager;
}

GameManagerSukuKata* RobotFinger::Manager() const {
  return dynamic_cast<GameManagerSukuKata*>(Tracing());
}

Vec2 RobotFinger::ToScreen(Vec3 world) const {
  platform::Camera* camera = platform::Camera::Main(world_);
  return camera ? camera->WorldToScreen(world) : world.XY();
}

void RobotFinger::Step() {
  world_.Step();
  if (options_.afterFrame) options_.afterFrame();
}

void RobotFinger::Press(Vec3 world) {
  world_.Get<platform::Input>().QueuePointerDown(ToScreen(world));
  Step();
}

void RobotFinger::Move(Vec3 world) {
  world_.Get<platform::Input>().QueuePointerMove(ToScreen(world));
  Step();
}

void RobotFinger::Release(Vec3 world) {
  world_.Get<platform::Input>().QueuePointerUp(ToScreen(world));
  Step();
}

void RobotFinger::Idle(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

std::vector<Vec3> RobotFinger::StrokeFrames(const platform::Node& letter, const RobotStroke& stroke) {
  const platform::Affine2& toWorld = letter.LocalToWorld();
  const float scale = std::sqrt(std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c));
  const float amplitude = options_.sloppy ? stroke.width * scale / 3 : 0;

  std::vector<Vec2> line;
  for (Vec2 p : stroke.points) line.push_back(toWorld.Apply(p));
  if (options_.child) return ChildFrames(line, stroke, scale);
  if (line.size() == 1) {
    // A dot: tapped where it is, or a third of its width off its centre.
    Vec2 p = line[0] + Vec2{0.7071f, -0.7071f} * amplitude;
    return {Vec3(p)};
  }

  std::vector<float> along{0};
  for (size_t i = 1; i < line.size(); ++i) along.push_back(along.back() + (line[i] - line[i - 1]).Length());
  const float length = along.back();
  const float step = options_.speed / 60.0f;  // one frame of the fixed step
  const int count = std::max(1, int(std::ceil(length / step)));
  // The wobble: a few waves along the stroke, faded in and out so the finger presses on
  // the start point and ends on the end point.
  const float wave = std::max(0.6f, 3 * stroke.width * scale);
  const float fade = std::min(0.25f, length / 4);

  std::vector<Vec3> frames;
  size_t seg = 1;
  for (int k = 0; k <= count; ++k) {
    float s = std::min(length, k * length / count);
    while (seg + 1 < line.size() && along[seg] < s) ++seg;
    float segLength = along[seg] - along[seg - 1];
    float t = segLength > 0 ? (s - along[seg - 1]) / segLength : 0;
    Vec2 p = line[seg - 1] + (line[seg] - line[seg - 1]) * t;
    if (amplitude > 0) {
      float envelope = fade > 0 ? std::min({1.0f, s / fade, (length - s) / fade}) : 0;
      p = p + Perpendicular(line[seg] - line[seg - 1]) * (amplitude * envelope * std::sin(kTwoPi * s / wave));
    }
    frames.push_back(Vec3(p));
  }
  return frames;
}

std::vector<Vec3> RobotFinger::ChildFrames(const std::vector<Vec2>& line, const RobotStroke& stroke,
                                           float scale) {
  std::uniform_real_distribution<float> unit(0, 1);
  liftAt_ = 0;
  if (line.size() == 1) {
    // A dot: tapped somewhere on it, up to the wobble off its centre.
    const float amplitude = stroke.wobble * scale;
    float a = kTwoPi * unit(random_), r = amplitude * std::sqrt(unit(random_));
    return {Vec3(line[0] + Vec2{std::cos(a), std::sin(a)} * r)};
  }
  std::vector<float> along{0};
  for (size_t i = 1; i < line.size(); ++i) along.push_back(along.back() + (line[i] - line[i - 1]).Length());
  const float length = along.back();
  // How far off the line this stroke goes: a peak between a third of a child's widest and the widest,
  // part of it held to one side and the rest a wave about that; calmer on each try again.
  const float peak = calm_ * scale * kChildWidestWobble * (0.35f + 0.65f * unit(random_));
  const float held = peak * (unit(random_) - 0.5f) * 0.7f, amplitude = peak - std::fabs(held);
  const float wave = std::max(0.5f, (0.8f + 0.8f * unit(random_)) * 8 * std::max(amplitude, 0.04f * scale));
  const float phase = kTwoPi * unit(random_), pacePhase = kTwoPi * unit(random_);
  const float paceWave = 0.8f + 1.2f * unit(random_);
  const float pace = kChildSlowest + (kChildFastest - kChildSlowest) * unit(random_);
  const float fade = std::min(0.1f, length / 8);
  // On the inside of an arc a finger keeps clear of its centre.
  float inside = 1e9f;
  int turn = 0;
  if (stroke.kind == StrokeKind::Radial && line.size() >= 3) {
    const Vec2 a = line.front(), b = line[line.size() / 2], c = line.back();
    const float d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::fabs(d) > 1e-6f) {
      const float a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
      const Vec2 centre{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                        (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
      inside = 0.7f * (centre - a).Length();
      const Vec2 u = line[1] - line[0], v = line[2] - line[1];
      turn = u.x * v.y - u.y * v.x > 0 ? 1 : -1;  // the centre on the left of travel, or on the right
    }
  }

  std::vector<Vec3> frames;
  // A hesitation on the start: the finger is down and still for a moment before it moves. Now and then
  // it comes down a little way along the line instead of on the start.
  const int hesitate = 12 + int(unit(random_) * 24);
  float s = unit(random_) < 0.5f ? std::min(length / 4, 0.2f * unit(random_)) : 0;
  size_t seg = 1;
  auto point = [&](float at) {
    while (seg + 1 < line.size() && along[seg] < at) ++seg;
    float segLength = along[seg] - along[seg - 1];
    float t = segLength > 0 ? (at - along[seg - 1]) / segLength : 0;
    Vec2 p = line[seg - 1] + (line[seg] - line[seg - 1]) * t;
    float envelope = fade > 0 ? std::min(1.0f, at / fade) : 1;
    float off = envelope * (held + amplitude * std::sin(phase + kTwoPi * at / wave));
    if (turn != 0 && off * float(turn) > inside) off = inside * float(turn);
    return Vec3(p + Perpendicular(line[seg] - line[seg - 1]) * off);
  };
  for (int i = 0; i <= hesitate; ++i) frames.push_back(point(s));
  // Now and then the finger lifts half way and comes down again where it was.
  const float liftAt = unit(random_) < kChildLiftShare ? length * (0.3f + 0.4f * unit(random_)) : -1;
  while (s < length) {
    float now = pace * (1 + 0.3f * std::sin(pacePhase + kTwoPi * s / paceWave));
    const float before = s;
    s = std::min(length, s + now / 60.0f);  // one frame of the fixed step
    frames.push_back(point(s));
    if (liftAt > 0 && before < liftAt && s >= liftAt) liftAt_ = frames.size() - 1;
    // Now and then a short pause, the finger resting where it is.
    if (s < length && unit(random_) < 1.0f / 90) {
      int still = 4 + int(unit(random_) * 12);
      for (int i = 0; i < still; ++i) frames.push_back(frames.back());
    }
  }
  return frames;
}

LetterRun RobotFinger::TraceCurrentLetter() {
  TracingManager* manager = Tracing();
  if (!manager || !manager->shape) return {};
  const int errorsBefore = manager->totalError;
  LetterRun run = TraceLetter(manager->shape);
  if (TracingManager* m = Tracing()) run.errors = m->totalError - errorsBefore;
  Idle(options_.settleFrames);
  return run;
}

LetterRun RobotFinger::TraceLetter(platform::Ref<Shape> letter) {
  LetterRun run;
  if (!letter) return run;
  run.title = letter->GetTitle();
  const RobotLetter* strokes = atlas_.ForRootName(letter->GetNode().Name());
  if (!strokes) {
    run.title += " (no stroke data)";
    return run;
  }
  const uint64_t firstFrame = world_.GetTime().frameCount;
  bool down = false;
  Vec3 last;
  // This letter's share of the strays left, the rest going to the letters after it.
  TracingManager* tracing = Tracing();
  const int lettersLeft = tracing ? std::max(1, tracing->LettersLeft()) : 1;
  int strays = (straysLeft_ + lettersLeft - 1) / lettersLeft;
  straysLeft_ -= strays;
  calm_ = 1;
  int triesAgain = 0;
  size_t touchStart = 0;
  for (size_t k = 0; k < strokes->strokes.size() && letter && !letter->completed; ++k) {
    const RobotStroke& stroke = strokes->strokes[k];
    std::vector<Vec3> path = StrokeFrames(letter->GetNode(), stroke);
    if (path.empty()) break;
    for (; strays > 0 && !down && letter; --strays) Stray(letter->GetNode(), stroke);
    if (!letter) break;
    size_t i = 0;
    if (!down) {
      if (k > 0) Idle(options_.pauseFrames);
      touchStart = k;
      Move(path[0]);  // hover first, as a finger comes down where it was aimed
      Press(path[0]);
      down = true;
      i = 1;
    }
    const size_t liftAt = options_.child ? liftAt_ : 0;
    for (; i < path.size(); ++i) {
      Move(path[i]);
      if (i == liftAt && liftAt > 0) {
        Release(path[i]);
        Idle(10 + int(std::uniform_real_distribution<float>(0, 1)(random_) * 20));
        Move(path[i]);
        Press(path[i]);
      }
    }
    last = path.back();
    const bool carryOn = stroke.combineWithNext && k + 1 < strokes->strokes.size();
    if (!carryOn) {
      Release(last);
      down = false;
      // A child whose stroke was undone (it left the letter) tries the touch again, calmer each time.
      if (options_.child && letter && !letter->completed && letter->paths.size() == strokes->strokes.size() &&
          triesAgain < kChildTriesAgain) {
        bool undone = false;
        for (size_t j = touchStart; j <= k; ++j) undone |= letter->paths[j] && !letter->paths[j]->completed;
        if (undone) {
          ++triesAgain;
          calm_ *= 0.5f;
          Idle(12);
          k = touchStart - 1;  // the loop's step brings it back to the touch's first stroke
          if (touchStart == 0) k = size_t(-1);
        }
      }
    }
  }
  if (down) Release(last);
  if (letter) run.completed = letter->completed;
  run.frames = int(world_.GetTime().frameCount - firstFrame);
  return run;
}

void RobotFinger::Stray(const platform::Node& letter, const RobotStroke& stroke) {
  std::vector<Vec3> path = StrokeFrames(letter, stroke);
  if (path.empty()) return;
  Move(path[0]);
  Press(path[0]);
  for (size_t i = 1; i < path.size() && i < 4; ++i) Move(path[i]);
  // Off the letter: the bottom corner of the view, where no letter ever stands.
  platform::Camera* camera = platform::Camera::Main(world_);
  const platform::Vec2 size = world_.ScreenSize();
  const Vec3 away = camera ? camera->ScreenToWorld({size.x * 0.02f, size.y * 0.98f}) : Vec3(-100, -100, 0);
  Move(away);
  Release(away);
  Idle(2);
}

bool RobotFinger::WaitForCelebration() {
  for (int f = 0; f < 60 * 60; ++f) {
    if (options_.stop && options_.stop()) return false;  // a watched window closed meanwhile
    GameManagerSukuKata* manager = Manager();
    if (!manager || manager->completionCount == 0) return false;
    if (manager->flagCelebrationDone) return true;
    Step();
  }
  return false;
}

std::vector<LetterRun> RobotFinger::TraceWord() {
  std::vector<LetterRun> runs;
  Idle(options_.settleFrames);
  for (;;) {
    if (options_.stop && options_.stop()) break;
    TracingManager* manager = Tracing();
    if (!manager || !manager->shape || manager->shape->completed) break;
    runs.push_back(TraceCurrentLetter());
    if (!runs.back().completed) break;
  }
  return runs;
}

std::string FormatRun(const LetterRun& run) {
  char line[160];
  std::snprintf(line, sizeof line, "%-12s %-14s errors %d  frames %d", run.title.c_str(),
                run.completed ? "completed" : "NOT completed", run.errors, run.frames);
  return line;
}

}  // namespace jejak::autotrace
