#pragma once
// The measures of how the tracing scene forgives a child's finger, for every letter, with the tests'
// own finger: on the line at a child's speeds, held off the line, wobbling, pressed at points of the
// start target, lifted and put down again, leaving the stroke by a quarter of the letter's height,
// jumping to another stroke, tapping between two dots. Each measure is a count of tries and of those
// that went as a child needs them to; Table() prints them as a table.
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/tracing_trials.h"

namespace testsupport::finger {

struct Tally {
  std::string finger;  ///< the row's name
  int tries = 0, good = 0;
  std::vector<std::string> failed;  ///< letters (with what went wrong) that did not go well, first few
  double Share() const { return tries ? double(good) / tries : 0; }
  void Add(bool ok, const std::string& what) {
    ++tries;
    good += ok;
    if (!ok && failed.size() < 12) failed.push_back(what);
  }
};

struct Measures {
  std::vector<double> wobblePeaks{30, 40, 46, 52, 70, 87};
  std::vector<double> heldOffsets{30, 40, 46, 52, 60};
  std::vector<double> speeds{120, 240, 360};
  int wobbleRuns = 4;  ///< per letter and peak, each with its own wave
  uint32_t seed = 29;
  /// Only these letters (empty: every letter).
  std::vector<std::string> letters;
};

class TableMeasure {
 public:
  explicit TableMeasure(Trials& trials) : t_(trials) {}

  /// Runs every measure; false with the reason when a letter cannot be set up.
  bool Run(const Measures& m, std::string& error) {
    std::mt19937 random(m.seed);
    std::uniform_real_distribution<double> unit(0, 1);
    auto row = [&](const std::string& name) -> Tally& {
      for (Tally& r : rows)
        if (r.finger == name) return r;
      rows.push_back({name});
      return rows.back();
    };
    auto fmt = [](double v) {
      std::ostringstream o;
      o << v;
      return o.str();
    };
    for (const DataLetter& letter : t_.data.letters) {
      if (!m.letters.empty() && std::find(m.letters.begin(), m.letters.end(), letter.name) == m.letters.end())
        continue;
      const auto touches = letter.Touches();
      // A whole letter followed one way.
      auto whole = [&](Follow f, Outcome* o = nullptr) -> bool {
        if (!t_.Start(letter, error)) return false;
        Gesture g;
        for (size_t k = 0; k < touches.size(); ++k) t_.AppendTouch(g, k, f);
        Outcome out = t_.Run(g);
        stalls.Add(!out.silentStall, letter.name);
        if (o) *o = out;
        return true;
      };
      Outcome out;
      for (double v : m.speeds) {
        if (!whole({.speed = v}, &out)) return false;
        row("on the line, " + fmt(v) + " px/s").Add(out.Clean(), letter.name);
      }
      for (double peak : m.wobblePeaks)
        for (int r = 0; r < m.wobbleRuns; ++r) {
          Follow f{.speed = 120 + 240 * unit(random),
                   .wobble = peak,
                   .wave = 200 + 120 * unit(random),
                   .phase = 2 * kPi * unit(random)};
          if (!whole(f, &out)) return false;
          row("wobbling, peak " + fmt(peak) + " px")
              .Add(out.Clean(), letter.name + (out.errors      ? "e"
                                               : out.completed ? ""
                                                               : "i"));
        }
      for (double d : m.heldOffsets)
        for (double side : {1.0, -1.0}) {
          if (!whole({.offset = side * d}, &out)) return false;
          row("held " + fmt(d) + " px off the line")
              .Add(out.Clean(), letter.name + (side > 0 ? " left" : " right"));
        }

      for (size_t k = 0; k < touches.size(); ++k) {
        const DataStroke& first = letter.strokes[touches[k].first];
        const bool dot = first.kind == DataStroke::Dot;
        // Presses about the start: on it, ahead of it along the line, behind it, beside it, on its badge.
        if (!t_.Start(letter, error)) return false;
        const Line line = t_.TouchLine(k);
        const P start = line.At(0), ahead = line.Tangent(0, 10);
        struct Press {
          std::string name;
          P at;
        };
        std::vector<Press> presses = {{"on the start", start}};
        if (!dot)
          for (double d : {10.0, 25.0, 40.0})
            presses.push_back({fmt(d) + " px ahead on the line", line.At(d)});
        for (double d : {20.0, 30.0}) {
          presses.push_back({fmt(d) + " px behind", start - ahead * d});
          presses.push_back({fmt(d) + " px beside", start + ahead.Left() * d});
        }
        if (auto badge = Badge(touches[k].first)) presses.push_back({"on the number", *badge});
        for (const Press& p : presses) {
          if (!t_.Start(letter, error)) return false;
          Gesture g = t_.Before(k);
          if (dot) {
            AppendTap(g, p.at);
          } else {
            double at = 0;
            line.Distance(p.at, &at);
            g.push_back({Frame::Move, p.at});
            g.push_back({Frame::Down, p.at});
            AppendFollow(g, line, letter, t_.Screen(), {.from = at / line.Length()}, false);
            AppendUp(g);
          }
          AppendStill(g, 12);
          for (size_t j = k + 1; j < touches.size(); ++j) t_.AppendTouch(g, j, {});
          Outcome o = t_.Run(g);
          row("press: " + p.name).Add(o.Clean(), letter.name + " " + std::to_string(k + 1));
          stalls.Add(!o.silentStall, letter.name);
        }
        if (dot) {
          // The next dot of the letter, if this touch is a dot followed by another.
          if (k + 1 < touches.size() && letter.strokes[touches[k + 1].first].kind == DataStroke::Dot) {
            if (!t_.Start(letter, error)) return false;
            Gesture g = t_.Before(k);
            P a = t_.Screen().Screen(first.centre),
              b = t_.Screen().Screen(letter.strokes[touches[k + 1].first].centre);
            AppendTap(g, (a + b) * 0.5);
            Outcome o = t_.Run(g, true);
            dotTaps.Add(o.dotsByOneTap <= 1, letter.name + " " + std::to_string(k + 1));
            // And the other dot tapped first: not this dot's turn, so it must not be placed.
            if (!t_.Start(letter, error)) return false;
            Gesture h = t_.Before(k);
            AppendTap(h, b);
            t_.Run(h, true);
            dotOrder.Add(!t_.StrokeDone(touches[k + 1].first), letter.name + " " + std::to_string(k + 2));
          }
          continue;
        }
        // Lifted halfway and put down again where it was.
        {
          if (!t_.Start(letter, error)) return false;
          Gesture g = t_.Before(k);
          AppendFollow(g, line, letter, t_.Screen(), {.from = 0, .to = 0.5}, true);
          AppendUp(g);
          AppendStill(g, 24);
          P at = g.back().at + P{3, 2};
          g.push_back({Frame::Move, at});
          g.push_back({Frame::Down, at});
          AppendFollow(g, line, letter, t_.Screen(), {.from = 0.5, .to = 1}, false);
          AppendUp(g);
          AppendStill(g, 12);
          for (size_t j = k + 1; j < touches.size(); ++j) t_.AppendTouch(g, j, {});
          Outcome o = t_.Run(g);
          lifts.Add(o.Clean(), letter.name + " " + std::to_string(k + 1));
        }
        // Leaving the stroke by a quarter of the letter's height, either side, at two places.
        for (double f : {0.35, 0.7})
          for (double side : {1.0, -1.0}) {
            if (!t_.Start(letter, error)) return false;
            Gesture g = t_.Before(k);
            AppendFollow(g, line, letter, t_.Screen(), {.from = 0, .to = f}, true);
            const double s = f * line.Length();
            const size_t stroke = line.stroke[line.IndexAt(s)];
            const Line own = t_.StrokeLine(stroke);
            const P base = line.At(s), n = line.Tangent(s, 10).Left() * side;
            const double quarter = t_.Em() / 4;
            double away = 0;
            while (away < 3 * quarter && own.Distance(base + n * away) < quarter) away += 2;
            AppendMoveTo(g, base + n * away, 240);
            AppendStill(g, 6);
            AppendMoveTo(g, base, 240);
            AppendFollow(g, line, letter, t_.Screen(), {.from = f, .to = 1}, false);
            AppendUp(g);
            Outcome o = t_.Run(g);
            departures.Add(o.errors > 0,
                           letter.name + " " + std::to_string(k + 1) + "@" + fmt(f) + (side > 0 ? "L" : "R"));
          }
        // Jumping halfway to every other stroke that is not this one's neighbour in the touch: to its
        // middle, or where the middle lies on this stroke's way (a touch may run back beside itself), to
        // the point of it farthest from the way. A stroke that lies all along the way is not another part.
        const size_t here = line.stroke[line.IndexAt(line.Length() / 2)];
        const double pxPerFu = t_.Screen().PxPerFu();
        auto halfWidth = [&](const DataStroke& d) {
          return d.kind == DataStroke::Dot ? d.radius : d.width / 2;
        };
        for (size_t other = 0; other < letter.strokes.size(); ++other) {
          if (other + 1 >= here && other <= here + 1) continue;  // itself, and the strokes it joins
          const DataStroke& to = letter.strokes[other];
          // How far a point of the other stroke is clear of the way's drawn bands.
          auto clearance = [&](double at) {
            double clear = 1e18;
            for (size_t w = here > 0 ? here - 1 : 0; w <= here + 1 && w < letter.strokes.size(); ++w) {
              if (w < touches[k].first || w > touches[k].second) continue;
              const double d = t_.StrokeLine(w).Distance(t_.Screen().Screen(to.At(at))) -
                               (halfWidth(letter.strokes[w]) + halfWidth(to)) * pxPerFu;
              clear = std::min(clear, d);
            }
            return clear;
          };
          double target = 0.5;
          if (clearance(target) < 0)
            for (double at = 0; at <= 1.0001; at += 0.05)
              if (clearance(at) > clearance(target)) target = at;
          if (clearance(target) < 0) continue;
          if (!t_.Start(letter, error)) return false;
          Gesture g = t_.Before(k);
          AppendFollow(g, line, letter, t_.Screen(), {.from = 0, .to = 0.5}, true);
          AppendMoveTo(g, t_.Screen().Screen(to.At(target)), 240);
          AppendStill(g, 6);
          AppendUp(g);
          Outcome o = t_.Run(g);
          jumps.Add(o.errors > 0,
                    letter.name + " " + std::to_string(k + 1) + "->" + std::to_string(other + 1));
        }
      }
    }
    return true;
  }

  /// The table, one row a line, with the first letters that did not go well (on the wobbling rows a
  /// name ends in "e" when an error was answered, in "i" when the finger came to the end without the
  /// letter done).
  std::string Table() const {
    std::ostringstream o;
    auto line = [&](const Tally& t, const char* what) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "%5.1f %% (%d / %d)", 100 * t.Share(), t.good, t.tries);
      o << "| " << t.finger << " | " << what << buf << " |";
      if (!t.failed.empty()) {
        o << "  not:";
        for (const std::string& f : t.failed) o << ' ' << f;
      }
      o << '\n';
    };
    o << "| finger | how it went |\n|---|---|\n";
    for (const Tally& t : rows) line(t, "done without error ");
    line(lifts, "done without error ");
    line(departures, "answered as an error ");
    line(jumps, "answered as an error ");
    line(dotTaps, "at most one dot ");
    line(dotOrder, "not placed ");
    line(stalls, "never stalled silently ");
    return o.str();
  }

  const Tally* Row(const std::string& name) const {
    for (const Tally& r : rows)
      if (r.finger == name) return &r;
    return nullptr;
  }

  std::vector<Tally> rows;
  Tally lifts{"lifted halfway, put down again within 0.4 s"};
  Tally departures{"leaving the stroke by a quarter of the letter's height"};
  Tally jumps{"jumping to another stroke"};
  Tally dotTaps{"a tap between two dots"};
  Tally dotOrder{"a tap on the next dot before this one"};
  Tally stalls{"runs"};

 private:
  /// The centre of stroke k's drawn number on the screen, when it has one.
  std::optional<P> Badge(size_t k) {
    auto* manager = t_.World().FindComponent<jejak::GameManagerSukuKata>();
    if (!manager || !manager->shape) return std::nullopt;
    platform::Node* paths = manager->shape->GetNode().Find("Paths");
    platform::Node* number =
        paths && k < paths->ChildCount() ? paths->Child(k)->Find("Numbers/Number") : nullptr;
    if (!number || !number->GetComponent<platform::Image>()) return std::nullopt;
    platform::Vec2 s = platform::Camera::Main(t_.World())->WorldToScreen(number->WorldPosition());
    return P{s.x, s.y};
  }
  Trials& t_;
};

}  // namespace testsupport::finger
