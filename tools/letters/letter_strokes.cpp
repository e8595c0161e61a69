/*
 * Reads the letters' strokes from JSON and answers geometric questions about them. LoadStrokeBook
 * builds each letter from an optional shared body followed by the letter's own strokes, passing
 * each one through ReadStroke, and returns the letters in enumerator order whatever their order in
 * the file. The Stroke methods take t from 0 to 1 along the drawing direction, and their divisions
 * rely on the checks ReadStroke makes.
 */
#include "letter_strokes.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace jejak::letters {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180;

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error("letter_strokes.json: " + where + ": " + what);
}

// Returns exactly `count` numbers or throws, so callers index the result without checking it.
std::vector<double> Numbers(const Json& v, size_t count, const std::string& where, const char* key) {
  if (!v.is_array() || v.size() != count)
    Fail(where, std::string("\"") + key + "\" takes " + std::to_string(count) + " numbers");
  std::vector<double> out;
  for (auto& n : v) {
    if (!n.is_number()) Fail(where, std::string("\"") + key + "\" takes numbers");
    out.push_back(n.get<double>());
  }
  return out;
}

Stroke ReadStroke(const Json& j, double defaultWidth, P2 shift, const std::string& where) {
  if (!j.is_object()) Fail(where, "a stroke is an object");
  Stroke s;
  s.width = defaultWidth;
  // Counts the shape keys: a stroke with both "line" and "dot" reaches 2 and is refused, so fields
  // overwritten by a second shape never leave this function.
  int kinds = 0;
  for (auto& [key, value] : j.items()) {
    if (key == "line") {
      auto n = Numbers(value, 4, where, "line");
      s.kind = StrokeKind::linear;
      s.from = P2{n[0], n[1]} + shift;
      s.to = P2{n[2], n[3]} + shift;
      ++kinds;
    } else if (key == "arc") {
      auto n = Numbers(value, 5, where, "arc");
      s.kind = StrokeKind::radial;
      // The shift moves positions only; radius and angles stay as written, so a shared body is
      // translated without being reshaped.
      s.centre = P2{n[0], n[1]} + shift;
      s.radius = n[2];
      s.startAngle = n[3];
      s.sweep = n[4];
      ++kinds;
    } else if (key == "dot") {
      auto n = Numbers(value, 3, where, "dot");
      s.kind = StrokeKind::point;
      s.centre = P2{n[0], n[1]} + shift;
      s.radius = n[2];
      ++kinds;
    } else if (key == "cw") {
      if (!value.is_boolean()) Fail(where, "\"cw\" is true or false");
      s.clockwise = value.get<bool>();
    } else if (key == "combine") {
      if (!value.is_boolean()) Fail(where, "\"combine\" is true or false");
      s.combine = value.get<bool>();
    } else if (key == "width") {
      if (!value.is_number()) Fail(where, "\"width\" is a number");
      s.width = value.get<double>();
    } else if (key != "note") {
      Fail(where, "unknown key \"" + key + "\"");
    }
  }
  if (kinds != 1) Fail(where, "a stroke has exactly one of \"line\", \"arc\", \"dot\"");
  if (s.kind == StrokeKind::radial) {
    if (!(s.radius > 0)) Fail(where, "an arc needs a positive radius");
    if (!(s.sweep > 0 && s.sweep <= 360)) Fail(where, "an arc sweeps more than 0 and at most 360 degrees");
  } else if (s.kind == StrokeKind::linear) {
    // Tangent and DistanceToCentreLine divide by the line's length, so it must not be zero.
    if ((s.to - s.from).Length() <= 0) Fail(where, "a line needs two different ends");
  } else if (!(s.radius > 0)) {
    Fail(where, "a dot needs a positive radius");
  }
  // A dot is exempt because its band is its radius, not its width.
  if (s.kind != StrokeKind::point && !(s.width > 0)) Fail(where, "a stroke needs a positive width");
  return s;
}

}  // namespace

double P2::Length() const {
  return std::hypot(x, y);
}

P2 Stroke::Start() const {
  return At(0);
}
P2 Stroke::End() const {
  return At(1);
}

double Stroke::Length() const {
  switch (kind) {
    case StrokeKind::radial:
      return radius * sweep * kRad;
    case StrokeKind::linear:
      return (to - from).Length();
    case StrokeKind::point:
      return 0;
  }
  return 0;
}

P2 Stroke::At(double t) const {
  switch (kind) {
    case StrokeKind::radial: {
      // Angles grow counter-clockwise with y up, so a clockwise arc subtracts: start 90, sweep 90
      // and t = 1 give angle 0, the point directly right of the centre.
      double a = (startAngle + (clockwise ? -1 : 1) * sweep * t) * kRad;
      return centre + P2{std::cos(a), std::sin(a)} * radius;
    }
    case StrokeKind::linear:
      return from + (to - from) * t;
    case StrokeKind::point:
      return centre;
  }
  return centre;
}

P2 Stroke::Tangent(double t) const {
  switch (kind) {
    case StrokeKind::radial: {
      double a = (startAngle + (clockwise ? -1 : 1) * sweep * t) * kRad;
      // The derivative of (cos a, sin a), already of unit length; clockwise travel reverses it.
      P2 ccw{-std::sin(a), std::cos(a)};
      return clockwise ? ccw * -1 : ccw;
    }
    case StrokeKind::linear: {
      P2 d = to - from;
      return d * (1 / d.Length());
    }
    case StrokeKind::point:
      // A dot has no direction, so callers get a zero vector rather than a unit one.
      return {};
  }
  return {};
}

double Stroke::DistanceToCentreLine(P2 p) const {
  switch (kind) {
    case StrokeKind::radial: {
      P2 d = p - centre;
      double a = std::atan2(d.y, d.x) / kRad;
      // Angle from the start in the direction of travel, 0..360.
      double along = clockwise ? startAngle - a : a - startAngle;
      // The inner fmod can be negative, so 360 is added before folding again. A counter-clockwise
      // arc starting at 350 with the point at angle 10 gives -340, which becomes 20.
      along = std::fmod(std::fmod(along, 360) + 360, 360);
      // Within the swept angle the nearest point lies straight along the radius; outside it, one
      // of the two ends is nearest.
      if (along <= sweep) return std::fabs(d.Length() - radius);
      return std::min((p - Start()).Length(), (p - End()).Length());
    }
    case StrokeKind::linear: {
      P2 d = to - from;
      // Projects p onto the line as a fraction, clamped so that points beyond an end measure to
      // that end. For a line from (0, 0) to (100, 0) and p = (130, 40), t goes from 1.3 to 1 and
      // the distance is 50.
      double t =
          std::clamp(((p.x - from.x) * d.x + (p.y - from.y) * d.y) / (d.x * d.x + d.y * d.y), 0.0, 1.0);
      return (p - At(t)).Length();
    }
    case StrokeKind::point:
      return (p - centre).Length();
  }
  return 0;
}

// Since distances past an end are taken to the end point, the band has round caps. A width of 90
// reaches 45 units from the centre line, edge included.
bool Stroke::OnBand(P2 p) const {
  if (kind == StrokeKind::point) return (p - centre).Length() <= radius;
  return DistanceToCentreLine(p) <= width / 2;
}

// A new touch begins after each stroke that does not combine with its successor: combine flags
// true, false, false give touches 0, 0, 1. A k past the end yields the last touch.
size_t LetterStrokes::TouchOf(size_t k) const {
  size_t touch = 0;
  for (size_t i = 1; i <= k && i < strokes.size(); ++i)
    if (!strokes[i - 1].combine) ++touch;
  return touch;
}

// Index 0 gives "Path-1-2".
std::string StrokeName(size_t index) {
  return "Path-" + std::to_string(index + 1) + "-" + std::to_string(index + 2);
}

StrokeBook LoadStrokeBook(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  Json j;
  try {
    j = Json::parse(in);
  } catch (const Json::exception& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
  StrokeBook book;
  if (j.contains("unitsPerEm")) book.unitsPerEm = j["unitsPerEm"].get<double>();
  if (j.contains("worldUnitsPerEm")) book.worldUnitsPerEm = j["worldUnitsPerEm"].get<double>();
  if (j.contains("tolerance")) book.tolerance = j["tolerance"].get<double>();
  if (j.contains("startTarget")) book.startTarget = j["startTarget"].get<double>();
  // Width falls back from stroke to letter to file, and finally to 90.
  double defaultWidth = j.value("width", 90.0);
  const Json& bodies = j.contains("bodies") ? j["bodies"] : Json::object();
  if (!j.contains("letters") || !j["letters"].is_array()) Fail("file", "\"letters\" must be a list");

  // Keying by letter exposes duplicates and lets the file list letters in any order.
  std::map<content::JawiLetter, LetterStrokes> found;
  for (auto& entry : j["letters"]) {
    std::string name = entry.value("letter", "");
    auto letter = content::LetterFromEnumerator(name);
    if (!letter) Fail("letter \"" + name + "\"", "not a letter of the alphabet");
    if (found.count(*letter)) Fail("letter \"" + name + "\"", "listed twice");
    LetterStrokes ls;
    ls.letter = *letter;
    ls.enumerator = name;
    double width = entry.value("width", defaultWidth);
    ls.scale = entry.value("scale", 1.0);
    if (!(ls.scale > 0)) Fail("letter \"" + name + "\"", "\"scale\" must be positive");
    if (entry.contains("body")) {
      std::string body = entry["body"].get<std::string>();
      // `bodies` is const, and looking up an absent key in a const JSON object is undefined, so
      // the key is tested first.
      if (!bodies.contains(body)) Fail("letter \"" + name + "\"", "no body \"" + body + "\"");
      P2 shift;
      if (entry.contains("shift")) {
        auto n = Numbers(entry["shift"], 2, "letter \"" + name + "\"", "shift");
        shift = {n[0], n[1]};
      }
      ls.body = body;
      // The body's strokes come first in the list, so this count marks where the letter's own
      // begin.
      ls.bodyStrokes = bodies[body].size();
      size_t k = 0;
      for (auto& s : bodies[body])
        ls.strokes.push_back(
            ReadStroke(s, width, shift, "body \"" + body + "\" stroke " + std::to_string(++k)));
    }
    if (entry.contains("strokes"))
      for (auto& s : entry["strokes"])
        ls.strokes.push_back(ReadStroke(
            s, width, {}, "letter \"" + name + "\" stroke " + std::to_string(ls.strokes.size() + 1)));
    // Rejecting unknown keys keeps a misspelt optional key from silently falling back to its
    // default.
    for (auto& [key, value] : entry.items())
      if (key != "letter" && key != "body" && key != "shift" && key != "strokes" && key != "width" &&
          key != "scale" && key != "note")
        Fail("letter \"" + name + "\"", "unknown key \"" + key + "\"");
    if (ls.strokes.empty()) Fail("letter \"" + name + "\"", "has no strokes");
    // Tested after both lists are joined, so a body's last stroke may still combine with the
    // letter's first own stroke.
    if (ls.strokes.back().combine)
      Fail("letter \"" + name + "\"", "the last stroke cannot combine with a next one");
    found[*letter] = std::move(ls);
  }
  // Walking the enumerator values puts each letter at the index equal to its value, and a gap
  // fails instead of shifting the letters after it.
  for (size_t i = 0; i < size_t(JawiLibrary::kLetterCount); ++i) {
    auto it = found.find(content::JawiLetter(i));
    if (it == found.end())
      Fail("letters", "no strokes for " + std::string(content::EnumeratorName(content::JawiLetter(i))));
    book.letters.push_back(std::move(it->second));
  }
  return book;
}

}  // namespace jejak::letters
