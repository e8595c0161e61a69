#pragma once
// A finger of the tests' own for measuring how the tracing scene forgives a child's finger. It reads
// the strokes straight from assets/content/letter_strokes.json (never the generated templates, the
// robot's index or the tracing code), finds where the letter stands on the screen from its stroke
// nodes, and plays gestures one frame at a time through the engine's pointer events, in screen
// pixels, at a child's speed. What it may do to a stroke is described in pixels of the screen: held
// off the line, wobbling, lifted and put down again, leaving the stroke, jumping to another one.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace testsupport::finger {

constexpr double kPi = 3.14159265358979323846;

struct P {
  double x = 0, y = 0;
  P operator+(P o) const { return {x + o.x, y + o.y}; }
  P operator-(P o) const { return {x - o.x, y - o.y}; }
  P operator*(double s) const { return {x * s, y * s}; }
  double Length() const { return std::hypot(x, y); }
  P Unit() const {
    double l = Length();
    return l > 0 ? P{x / l, y / l} : P{0, 0};
  }
  P Left() const { return {-y, x}; }  // a quarter turn counter-clockwise
};
inline double Dot(P a, P b) {
  return a.x * b.x + a.y * b.y;
}

/// One stroke as the data describes it, in the font units of its letter (y up).
struct DataStroke {
  enum Kind { Line, Arc, Dot } kind = Line;
  P from, to;                                    // a line
  P centre;                                      // an arc or a dot
  double radius = 0, startAngle = 0, sweep = 0;  // degrees counter-clockwise from +x
  bool clockwise = false;
  double width = 0;
  bool combine = false;  // one touch with the next stroke

  double Length() const {
    return kind == Line ? (to - from).Length() : kind == Arc ? radius * sweep * kPi / 180 : 0;
  }
  P At(double t) const {
    if (kind == Line) return from + (to - from) * t;
    if (kind == Dot) return centre;
    double a = (startAngle + (clockwise ? -1 : 1) * sweep * t) * kPi / 180;
    return centre + P{std::cos(a), std::sin(a)} * radius;
  }
  /// The point about which the letter's template places the stroke's node.
  P Anchor() const { return kind == Line ? (from + to) * 0.5 : centre; }
};

struct DataLetter {
  std::string name;  // "sin": the enumerator, as the templates are named
  double scale = 1;
  std::vector<DataStroke> strokes;

  /// The touches: runs of strokes joined by combine, as [first, last] stroke indices.
  std::vector<std::pair<size_t, size_t>> Touches() const {
    std::vector<std::pair<size_t, size_t>> out;
    for (size_t k = 0; k < strokes.size(); ++k) {
      if (k == 0 || !strokes[k - 1].combine) out.push_back({k, k});
      out.back().second = k;
    }
    return out;
  }
};

struct StrokeData {
  double unitsPerEm = 1000, worldUnitsPerEm = 4, tolerance = 0, startTarget = 0;
  std::vector<DataLetter> letters;

  const DataLetter* Find(const std::string& name) const {
    for (const DataLetter& l : letters)
      if (l.name == name) return &l;
    return nullptr;
  }

  /// Reads the stroke file; false with the reason when it cannot.
  bool Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
      error = "cannot read " + file.string();
      return false;
    }
    try {
      nlohmann::json j = nlohmann::json::parse(in);
      unitsPerEm = j.value("unitsPerEm", 1000.0);
      worldUnitsPerEm = j.value("worldUnitsPerEm", 4.0);
      tolerance = j.value("tolerance", 0.0);
      startTarget = j.value("startTarget", 0.0);
      const double bookWidth = j.value("width", 80.0);
      auto read = [](const nlohmann::json& s, double width, P shift) {
        DataStroke d;
        d.width = s.value("width", width);
        d.combine = s.value("combine", false);
        if (s.contains("line")) {
          auto v = s["line"].get<std::vector<double>>();
          d.kind = DataStroke::Line;
          d.from = P{v.at(0), v.at(1)} + shift;
          d.to = P{v.at(2), v.at(3)} + shift;
        } else if (s.contains("arc")) {
          auto v = s["arc"].get<std::vector<double>>();
          d.kind = DataStroke::Arc;
          d.centre = P{v.at(0), v.at(1)} + shift;
          d.radius = v.at(2);
          d.startAngle = v.at(3);
          d.sweep = v.at(4);
          d.clockwise = s.value("cw", false);
        } else {
          auto v = s.at("dot").get<std::vector<double>>();
          d.kind = DataStroke::Dot;
          d.centre = P{v.at(0), v.at(1)} + shift;
          d.radius = v.at(2);
        }
        return d;
      };
      letters.clear();
      for (const auto& entry : j.at("letters")) {
        DataLetter l;
        l.name = entry.at("letter").get<std::string>();
        l.scale = entry.value("scale", 1.0);
        const double width = entry.value("width", bookWidth);
        if (entry.contains("body")) {
          P shift;
          if (entry.contains("shift")) {
            auto v = entry["shift"].get<std::vector<double>>();
            shift = {v.at(0), v.at(1)};
          }
          for (const auto& s : j.at("bodies").at(entry["body"].get<std::string>()))
            l.strokes.push_back(read(s, width, shift));
        }
        if (entry.contains("strokes"))
          for (const auto& s : entry["strokes"]) l.strokes.push_back(read(s, width, {}));
        letters.push_back(std::move(l));
      }
    } catch (const std::exception& e) {
      error = file.string() + ": " + e.what();
      return false;
    }
    return true;
  }
};

/// A centre line sampled densely, with its length so far at every sample.
struct Line {
  std::vector<P> points;
  std::vector<double> along;
  std::vector<size_t> stroke;  // which stroke of the letter each sample lies on

  double Length() const { return along.empty() ? 0 : along.back(); }
  size_t IndexAt(double s) const {
    auto it = std::lower_bound(along.begin(), along.end(), s);
    return std::min(points.size() - 1, size_t(it - along.begin()));
  }
  P At(double s) const {
    if (points.size() < 2) return points.empty() ? P{} : points[0];
    s = std::clamp(s, 0.0, Length());
    size_t i = std::max<size_t>(1, IndexAt(s));
    double seg = along[i] - along[i - 1];
    double t = seg > 0 ? (s - along[i - 1]) / seg : 0;
    return points[i - 1] + (points[i] - points[i - 1]) * t;
  }
  /// Unit direction of travel averaged over `window` of length either side: a finger rounds corners.
  /// Past either end the line goes on straight, so at its ends the finger is off the end's own line.
  P Tangent(double s, double window) const {
    auto at = [&](double x) {
      if (points.size() < 2) return At(x);
      if (x < 0) return points.front() + (At(1) - points.front()).Unit() * x;
      if (x > Length()) return points.back() + (points.back() - At(Length() - 1)).Unit() * (x - Length());
      return At(x);
    };
    return (at(s + window) - at(s - window)).Unit();
  }
  /// Distance from p to the line and the length along it of its nearest point.
  double Distance(P p, double* at = nullptr) const {
    double best = 1e18, where = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      P d = points[i + 1] - points[i];
      double l2 = Dot(d, d), t = l2 > 0 ? std::clamp(Dot(p - points[i], d) / l2, 0.0, 1.0) : 0;
      double dist = (p - (points[i] + d * t)).Length();
      if (dist < best) best = dist, where = along[i] + t * (along[i + 1] - along[i]);
    }
    if (points.size() == 1) best = (p - points[0]).Length();
    if (at) *at = where;
    return best;
  }
};

/// Where a letter of the scene stands on the screen: font units of its data to screen pixels.
class LetterOnScreen {
 public:
  /// Locates `data` on the letter node `letter` (its strokes under the child "Paths", in data order).
  /// False with the reason when the nodes and the data do not agree to within a pixel.
  bool Locate(platform::World& world, platform::Node& letter, const DataLetter& data, double worldUnitsPerFu,
              std::string& error) {
    world_ = &world;
    letter_ = &letter;
    unitScale_ = worldUnitsPerFu * data.scale;
    platform::Node* paths = letter.Find("Paths");
    if (!paths || paths->ChildCount() != data.strokes.size()) {
      error = letter.Name() + ": its strokes are not the data's " + std::to_string(data.strokes.size());
      return false;
    }
    // The letter's own frame centres its box on the origin: find that centre from the first stroke,
    // then check every other stroke lands where the data puts it.
    auto local = [&](size_t k) {
      platform::Vec2 l = letter.InverseTransformPoint(paths->Child(k)->WorldPosition().XY());
      return P{l.x, l.y};
    };
    centre_ = data.strokes[0].Anchor() - local(0) * (1 / unitScale_);
    pxPerFu_ = (Screen({centre_.x + 100, centre_.y}) - Screen(centre_)).Length() / 100;
    for (size_t k = 1; k < data.strokes.size(); ++k) {
      P want = Screen(data.strokes[k].Anchor());
      P got = ScreenOfLocal(local(k));
      if ((want - got).Length() > 1) {
        error = letter.Name() + " stroke " + std::to_string(k + 1) + " stands " +
                std::to_string((want - got).Length()) + " px from where the data puts it";
        return false;
      }
    }
    return true;
  }

  /// Screen pixels (y down) of a point in the letter's font units.
  P Screen(P fu) const { return ScreenOfLocal((fu - centre_) * unitScale_); }
  double PxPerFu() const { return pxPerFu_; }

 private:
  P ScreenOfLocal(P local) const {
    platform::Vec2 w = letter_->TransformPoint({float(local.x), float(local.y)});
    platform::Camera* camera = platform::Camera::Main(*world_);
    platform::Vec2 s = camera ? camera->WorldToScreen({w.x, w.y, 0}) : w;
    return {s.x, s.y};
  }
  platform::World* world_ = nullptr;
  platform::Node* letter_ = nullptr;
  P centre_;
  double unitScale_ = 1, pxPerFu_ = 1;
};

/// A touch's centre line in screen pixels, sampled about every pixel.
inline Line TouchLine(const DataLetter& l, const LetterOnScreen& screen, size_t first, size_t last) {
  Line line;
  for (size_t k = first; k <= last; ++k) {
    const DataStroke& s = l.strokes[k];
    int n = s.kind == DataStroke::Dot ? 0 : std::max(2, int(std::ceil(s.Length() * screen.PxPerFu())));
    for (int i = (k == first ? 0 : 1); i <= n; ++i) {
      P p = screen.Screen(s.At(n ? double(i) / n : 0));
      line.along.push_back(line.points.empty() ? 0 : line.along.back() + (p - line.points.back()).Length());
      line.points.push_back(p);
      line.stroke.push_back(k);
    }
  }
  return line;
}

/// One frame of a gesture: where the finger is and what it does there.
struct Frame {
  enum Kind { Move, Down, Up, Still } kind = Move;
  P at;
};
using Gesture = std::vector<Frame>;

/// How a finger follows a touch. Distances in screen pixels, speed in pixels a second.
struct Follow {
  double speed = 240;
  double offset = 0;        ///< held this far off the line, to the left of travel (negative: right)
  double wobble = 0;        ///< the peak of a smooth wave across the line
  double wave = 260;        ///< its length along the line
  double phase = 0;         ///< radians
  double from = 0, to = 1;  ///< the part of the touch followed, as fractions of its length
};

/// The finger's point at length s of a touch. Away from the line it keeps to the touch's turns the
/// way a finger does: the direction is averaged over the finger's distance from the line, and on the
/// inside of an arc it never passes the arc's centre.
inline P FingerAt(const Line& line, const DataLetter& l, const LetterOnScreen& screen, const Follow& f,
                  double s, double fadeIn) {
  double across = f.offset + f.wobble * std::sin(f.phase + 2 * kPi * s / f.wave);
  if (fadeIn > 0) across *= std::min(1.0, s / fadeIn);
  P c = line.At(s);
  P n = line.Tangent(s, std::max(2.0, 0.8 * std::fabs(across))).Left();
  const DataStroke& st = l.strokes[line.stroke[line.IndexAt(s)]];
  if (st.kind == DataStroke::Arc) {
    P inward = (screen.Screen(st.centre) - c).Unit();
    double limit = 0.7 * st.radius * screen.PxPerFu();
    if (Dot(n, inward) * across > 0 && std::fabs(across) > limit) across = across > 0 ? limit : -limit;
  }
  return c + n * across;
}

/// Follows part of a touch frame by frame; the first frame is the press when `press` is set.
inline void AppendFollow(Gesture& g, const Line& line, const DataLetter& l, const LetterOnScreen& screen,
                         const Follow& f, bool press, double fadeIn = 0) {
  const double a = f.from * line.Length(), b = f.to * line.Length();
  const double step = f.speed / 60;
  const int n = std::max(1, int(std::ceil((b - a) / step)));
  for (int i = 0; i <= n; ++i) {
    P p = FingerAt(line, l, screen, f, a + (b - a) * i / n, fadeIn);
    if (i == 0 && press) {
      g.push_back({Frame::Move, p});
      g.push_back({Frame::Down, p});
    } else {
      g.push_back({Frame::Move, p});
    }
  }
}

/// Moves in a straight line at `speed` to `to`.
inline void AppendMoveTo(Gesture& g, P to, double speed) {
  P from = g.empty() ? to : g.back().at;
  int n = std::max(1, int(std::ceil((to - from).Length() / (speed / 60))));
  for (int i = 1; i <= n; ++i) g.push_back({Frame::Move, from + (to - from) * (double(i) / n)});
}
inline void AppendStill(Gesture& g, int frames) {
  P at = g.empty() ? P{} : g.back().at;
  for (int i = 0; i < frames; ++i) g.push_back({Frame::Still, at});
}
inline void AppendUp(Gesture& g) {
  g.push_back({Frame::Up, g.empty() ? P{} : g.back().at});
}
/// A child's tap: down for a tenth of a second.
inline void AppendTap(Gesture& g, P at) {
  g.push_back({Frame::Move, at});
  g.push_back({Frame::Down, at});
  for (int i = 0; i < 6; ++i) g.push_back({Frame::Still, at});
  g.push_back({Frame::Up, at});
}

/// Plays one frame of a gesture into the world.
inline void Play(platform::World& world, const Frame& f) {
  auto& input = world.Get<platform::Input>();
  platform::Vec2 at{float(f.at.x), float(f.at.y)};
  switch (f.kind) {
    case Frame::Move:
      input.QueuePointerMove(at);
      break;
    case Frame::Down:
      input.QueuePointerDown(at);
      break;
    case Frame::Up:
      input.QueuePointerUp(at);
      break;
    case Frame::Still:
      break;
  }
  world.Step();
}

}  // namespace testsupport::finger
