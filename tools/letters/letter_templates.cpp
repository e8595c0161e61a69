#include "letter_templates.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "letter_coverage.h"

namespace jejak::letters {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180;
constexpr double kDefaultComplete = 0.85;
constexpr double kStartLift = -0.1;          // world z of a start point: nearer the viewer than every body
constexpr double kNumberRadiusWorld = 0.32;  // an order number's disc, letter units: 69 px across at 1080p

double Wrap360(double a) {
  a = std::fmod(a, 360);
  return a < 0 ? a + 360 : a;
}
double Wrap180(double a) {
  a = Wrap360(a);
  return a > 180 ? a - 360 : a;
}
double Round(double v, double unit = 1e-4) {
  double r = std::round(v / unit) * unit;
  return r == 0 ? 0 : r;  // no "-0"
}
Json Vec(double x, double y) {
  return Json::array({Round(x), Round(y)});
}
Json Vec3(double x, double y, double z) {
  return Json::array({Round(x), Round(y), Round(z)});
}
P2 Rotate(P2 p, double degrees) {
  double c = std::cos(degrees * kRad), s = std::sin(degrees * kRad);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}
std::string Num(double v) {
  std::ostringstream o;
  o << Round(v, 0.01);
  return o.str();
}

void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}
void WriteJson(const fs::path& file, const Json& j) {
  WriteText(file, j.dump(1) + "\n");
}

double CrossZ(P2 a, P2 b, P2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}
double SegmentDistance(P2 p, P2 a, P2 b) {
  P2 d = b - a;
  double len2 = d.x * d.x + d.y * d.y;
  double t = len2 > 0 ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2, 0.0, 1.0) : 0;
  return (p - (a + d * t)).Length();
}

// ---- the letter's frame -------------------------------------------------------------------------------

struct Frame {
  Box area;      // font units
  P2 centre;     // font units
  double scale;  // letter units per font unit
  P2 Local(P2 fu) const { return (fu - centre) * scale; }
  double Size(double fu) const { return fu * scale; }
};

// The time bands of a letter, in whole seconds. A child of five tracing at a steady pace goes
// about 1.2 letter units a second along a stroke (2.5 world units a second where the
// single-letter scene shows letters 2.1 times their size, about 3 cm a second on a 10-inch
// tablet) and takes 0.8 s from lifting the finger to pressing on the next stroke. Three stars
// allow twice that time and 5 s to listen to the letter and find its first stroke, rounded up
// to 5 s and never below 10; two stars twice the three-star band.
constexpr double kChildLetterUnitsPerSecond = 1.19;
constexpr double kChildSecondsBetweenStrokes = 0.8;

int ThreeStarsSeconds(const std::vector<Stroke>& strokes, double letterUnitsPerFontUnit) {
  double seconds = 0;
  for (size_t k = 0; k < strokes.size(); ++k) {
    seconds += strokes[k].Length() * letterUnitsPerFontUnit / kChildLetterUnitsPerSecond;
    if (k > 0 && !strokes[k - 1].combine) seconds += kChildSecondsBetweenStrokes;
  }
  return std::max(10, 5 * int(std::ceil((2 * seconds + 5) / 5)));
}

// Image lists its own "type" (Simple or Filled) as "imageType": "type" names the component in a file.
const char* kImageTypeKey = "imageType";

const char* kOriginNames[4] = {"Bottom", "Right", "Top", "Left"};
const double kOriginAngles[4] = {-90, 0, 90, 180};

// ---- pictures -----------------------------------------------------------------------------------------

// The letter being traced is the strongest thing on screen: a dark slate band (about 6:1 against the
// skies, where the letters waiting are 3.4:1) with a white rim, its way shown by a light dashed line.
const char* kTrackColour = "#3e4b66";
const char* kOutlineColour = "#ffffff";
const char* kGuideColour = "#dfe6f2";
constexpr double kOutline = 14;  // font units each side of the band

std::string SvgOpen(double x, double y, double w, double h) {
  std::ostringstream o;
  o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Num(w / 4) << "\" height=\"" << Num(h / 4)
    << "\" viewBox=\"" << Num(x) << ' ' << Num(y) << ' ' << Num(w) << ' ' << Num(h) << "\">";
  return o.str();
}

// SVG path data of a stroke's centre line in font units (y down).
std::string CentreLinePath(const Stroke& s) {
  std::ostringstream d;
  P2 a = s.Start();
  d << "M" << Num(a.x) << ' ' << Num(-a.y);
  if (s.kind == StrokeKind::linear) {
    d << " L" << Num(s.to.x) << ' ' << Num(-s.to.y);
  } else {
    // Arcs of at most 180 degrees each, so a full circle draws too.
    int parts = int(std::ceil(s.sweep / 180 - 1e-9));
    for (int i = 1; i <= parts; ++i) {
      P2 p = s.At(double(i) / parts);
      double part = s.sweep / parts;
      d << " A" << Num(s.radius) << ' ' << Num(s.radius) << " 0 " << (part > 180 ? 1 : 0) << ' '
        << (s.clockwise ? 1 : 0) << ' ' << Num(p.x) << ' ' << Num(-p.y);
    }
  }
  return d.str();
}

std::string TrackSvg(const LetterStrokes& l, const Box& area) {
  std::ostringstream o;
  o << SvgOpen(area.x0, -area.y1, area.Width(), area.Height());
  // Outlines first, then the bands over them, so joins between strokes show no seam.
  for (const char* pass : {kOutlineColour, kTrackColour}) {
    double grow = pass == kOutlineColour ? kOutline : 0;
    for (const Stroke& s : l.strokes) {
      if (s.kind == StrokeKind::point)
        o << "<circle cx=\"" << Num(s.centre.x) << "\" cy=\"" << Num(-s.centre.y) << "\" r=\""
          << Num(s.radius + grow) << "\" fill=\"" << pass << "\"/>";
      else
        o << "<path d=\"" << CentreLinePath(s) << "\" fill=\"none\" stroke=\"" << pass << "\" stroke-width=\""
          << Num(s.width + 2 * grow) << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    }
  }
  o << "</svg>\n";
  return o.str();
}

// The dashes of a stroke's centre line as path data of their own, one subpath each, `dash` long with
// `gap` between them from the start. The rasteriser's own dashing (stroke-dasharray) is not used: it
// strokes a path's last dash with directions left over from the dash before (or from memory never
// written), so a spike from the end of a curved guide came and went from one drawing to the next.
std::string DashedCentreLinePath(const Stroke& s, double dash, double gap) {
  std::ostringstream d;
  const double length = s.Length();
  if (length <= 0 || dash <= 0) return d.str();
  for (double from = 0; from < length; from += dash + gap) {
    const double to = std::min(from + dash, length);
    P2 a = s.At(from / length), b = s.At(to / length);
    d << (from > 0 ? " M" : "M") << Num(a.x) << ' ' << Num(-a.y);
    if (s.kind == StrokeKind::linear)
      d << " L" << Num(b.x) << ' ' << Num(-b.y);
    else
      d << " A" << Num(s.radius) << ' ' << Num(s.radius) << " 0 "
        << ((to - from) / length * s.sweep > 180 ? 1 : 0) << ' ' << (s.clockwise ? 1 : 0) << ' ' << Num(b.x)
        << ' ' << Num(-b.y);
  }
  return d.str();
}

std::string GuideSvg(const LetterStrokes& l, const Box& area) {
  std::ostringstream o;
  o << SvgOpen(area.x0, -area.y1, area.Width(), area.Height());
  for (const Stroke& s : l.strokes) {
    if (s.kind == StrokeKind::point) {
      o << "<circle cx=\"" << Num(s.centre.x) << "\" cy=\"" << Num(-s.centre.y) << "\" r=\""
        << Num(s.radius * 0.3) << "\" fill=\"" << kGuideColour << "\"/>";
    } else {
      double w = s.width;
      o << "<path d=\"" << DashedCentreLinePath(s, w * 0.3, w * 0.3) << "\" fill=\"none\" stroke=\""
        << kGuideColour << "\" stroke-width=\"" << Num(w * 0.12) << "\" stroke-linecap=\"round\"/>";
    }
  }
  o << "</svg>\n";
  return o.str();
}

// The fill picture of a stroke, in the fill image's own frame (see StrokeNode).
std::string FillSvg(const Stroke& s, double& sizeFu, double& heightFu) {
  std::ostringstream o;
  if (s.kind == StrokeKind::radial) {
    RadialSetup r = RadialFor(s);
    double R = s.radius + s.width / 2 + 4;
    sizeFu = heightFu = 2 * R;
    // The arc starts at the origin's direction in the image's frame and sweeps the fill's way.
    Stroke local = s;
    local.centre = {0, 0};
    local.startAngle = kOriginAngles[r.origin];
    o << SvgOpen(-R, -R, 2 * R, 2 * R) << "<path d=\"" << CentreLinePath(local)
      << "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"" << Num(s.width) << "\"/></svg>\n";
  } else if (s.kind == StrokeKind::linear) {
    double L = s.Length();
    sizeFu = s.width;
    heightFu = L;
    o << SvgOpen(0, 0, s.width, L) << "<rect x=\"0\" y=\"0\" width=\"" << Num(s.width) << "\" height=\""
      << Num(L) << "\" fill=\"#ffffff\"/></svg>\n";
  } else {
    sizeFu = heightFu = 2 * s.radius;
    o << SvgOpen(-s.radius, -s.radius, 2 * s.radius, 2 * s.radius) << "<circle cx=\"0\" cy=\"0\" r=\""
      << Num(s.radius) << "\" fill=\"#ffffff\"/></svg>\n";
  }
  return o.str();
}

std::string NumberSvg(const GlyphFont& digits, int n) {
  Box ink;
  std::string d = digits.SvgPathLtr(std::to_string(n), ink);
  // A disc of radius 500 around the digits' ink centre (the digits' own units, y down).
  double cx = (ink.x0 + ink.x1) / 2, cy = -(ink.y0 + ink.y1) / 2;
  double scale = std::min(1.0, 560.0 / std::max(ink.Width(), ink.Height()));
  std::ostringstream o;
  o << SvgOpen(-520, -520, 1040, 1040)
    << "<circle cx=\"0\" cy=\"0\" r=\"480\" fill=\"#ffffff\" stroke=\"#f08a24\" "
    << "stroke-width=\"70\"/><path fill=\"#3b2a80\" transform=\"scale(" << Num(scale) << ") translate("
    << Num(-cx) << ' ' << Num(-cy) << ")\" d=\"" << d << "\"/></svg>\n";
  return o.str();
}

// ---- nodes --------------------------------------------------------------------------------------------

Json Rect(double w, double h) {
  return {{"type", "RectTransform"}, {"sizeDelta", Vec(w, h)}};
}
Json Picture(const std::string& sprite, int order) {
  return {{"type", "Image"}, {"sprite", sprite}, {"raycastTarget", false}, {"sortingOrder", order}};
}

constexpr int kTrackOrder = 10, kGuideOrder = 11, kFillOrder = 12, kNumberOrder = 14, kHintOrder = 20;
// Where the fingertip of the hand picture is, from its centre, in letter units (the picture is
// kHandSize wide; the twemoji hand points up with its tip at (13.5, 0.5) of 36).
constexpr double kHandSize = 0.8;
const P2 kFingertip{(13.5 - 18) / 36 * kHandSize, (18 - 0.5) / 36 * kHandSize};

struct LetterContext {
  const GeneratorInput& in;
  const LetterStrokes& letter;
  std::string title, rootName, dir;  // dir: pictures/strokes/<enumerator>
  Frame frame;
  std::vector<ColliderPiece> pieces;
  std::vector<StrokeStart> starts;
};

Json StrokeNode(LetterContext& c, size_t k, const fs::path& outRoot) {
  const Stroke& s = c.letter.strokes[k];
  const Frame& f = c.frame;
  const std::string name = StrokeName(k);
  P2 nodePos;
  double rotation = 0, fillRotation = 0;
  Json path = {{"type", "Path"}};
  double fillW = 0, fillH = 0;
  std::string svg = FillSvg(s, fillW, fillH);
  std::string sprite = c.dir + "/" + name + ".svg";
  WriteText(outRoot / sprite, svg);
  Json image = {{"type", "Image"}, {"sprite", sprite}, {"raycastTarget", false}, {kImageTypeKey, "Filled"}};
  if (s.kind == StrokeKind::radial) {
    RadialSetup r = RadialFor(s);
    nodePos = f.Local(s.centre);
    fillRotation = r.imageRotation;
    path["fillMethod"] = 0;
    path["radialAngleOffset"] = Round(r.angleOffset);
    image["fillMethod"] = "Radial360";
    image["fillOrigin"] = kOriginNames[r.origin];
    image["fillClockwise"] = s.clockwise;
  } else if (s.kind == StrokeKind::linear) {
    nodePos = f.Local((s.from + s.to) * 0.5);
    P2 d = s.to - s.from;
    // With offset 90 the engine runs a Vertical stroke along rotation - 90: the travel direction.
    rotation = Wrap180(std::atan2(d.y, d.x) / kRad + 90);
    path["fillMethod"] = 1;
    image["fillMethod"] = "Vertical";
    image["fillOrigin"] = "Top";  // the node's local top is the stroke's start
  } else {
    nodePos = f.Local(s.centre);
    path["fillMethod"] = 2;
    image["fillMethod"] = "Radial360";
    image["fillOrigin"] = "Top";
    image["fillClockwise"] = true;
  }
  image["fillAmount"] = 0;
  image["sortingOrder"] = kFillOrder;
  Json fillNode = {{"name", "Fill"}, {"tag", "Fill"}};
  if (fillRotation != 0) fillNode["rotation"] = Round(fillRotation);
  fillNode["components"] = Json::array({Rect(f.Size(fillW), f.Size(fillH)), image});

  path["flip"] = false;
  path["offset"] = 90;
  path["completeOffset"] = Round(CompleteOffset(c.in.book, c.letter, k));
  path["quarterRestriction"] = true;
  bool combineBefore = k > 0 && c.letter.strokes[k - 1].combine;
  path["combineWithNextPath"] = s.combine || combineBefore;
  path["isNextCombinePath"] = combineBefore && !s.combine;
  path["audioPath"] = k + 1 == c.letter.strokes.size();
  // The centre line the fill follows, in the letter's frame (the paths container's): a line by its ends,
  // an arc every few degrees, a dot by its centre.
  Json centre = Json::array();
  int parts = s.kind == StrokeKind::linear   ? 1
              : s.kind == StrokeKind::radial ? int(std::ceil(s.sweep / 4))
                                             : 0;
  for (int i = 0; i <= parts; ++i) {
    P2 p = f.Local(s.At(parts ? double(i) / parts : 0));
    centre.push_back(Vec(p.x, p.y));
  }
  path["centreLine"] = centre;
  path["halfWidth"] = Round(f.Size(s.kind == StrokeKind::point ? s.radius : s.width / 2));
  path["tolerance"] = Round(f.Size(ColliderReach(c.in.book, c.letter, s)));

  // Children that keep the letter's axes (colliders, numbers) undo the node's rotation.
  auto toNode = [&](P2 fu) { return Rotate(f.Local(fu) - nodePos, -rotation); };
  auto toAxes = [&](P2 fu) { return f.Local(fu) - nodePos; };

  Json colliders = Json::array();
  int n = 0;
  for (const ColliderPiece& p : c.pieces) {
    if (p.stroke != k) continue;
    Json comp;
    if (p.circle) {
      P2 o = toAxes(p.centre);
      comp = {{"type", "CircleCollider2D"}, {"radius", Round(f.Size(p.radius))}, {"offset", Vec(o.x, o.y)}};
    } else {
      Json pts = Json::array();
      for (P2 q : p.points) {
        P2 o = toAxes(q);
        pts.push_back(Vec(o.x, o.y));
      }
      comp = {{"type", "PolygonCollider2D"}, {"points", pts}};
    }
    colliders.push_back({{"name", "Collider-" + std::to_string(++n)},
                         {"tag", "Collider"},
                         {"components", Json::array({comp})}});
  }
  Json collidersNode = {{"name", "Colliders"}};
  if (rotation != 0) collidersNode["rotation"] = Round(-rotation);
  collidersNode["children"] = colliders;

  const StrokeStart& st = c.starts[k];
  P2 start = toNode(st.target);
  Json startNode = {
      {"name", "Start"},
      {"tag", "Start"},
      // Lifted towards the viewer: a point query at a start finds the start, not the body of a
      // later stroke that crosses it.
      {"position", Vec3(start.x, start.y, kStartLift)},
      {"components",
       Json::array({{{"type", "CircleCollider2D"}, {"radius", Round(f.Size(st.targetRadius))}}})}};

  // A stroke that carries on a touch has a number with nothing to draw: the start collider is switched
  // with the numbers, and the touch already showed its number where it began.
  double numberRadius = NumberRadius(c.in.book, c.letter);
  P2 np = toAxes(st.number);
  Json number = {{"name", "Number"}, {"tag", "Number"}, {"position", Vec(np.x, np.y)}};
  if (st.numbered) {
    std::string numberSprite = "pictures/strokes/number-" + std::to_string(st.touch) + ".svg";
    number["components"] = Json::array(
        {Rect(2 * f.Size(numberRadius), 2 * f.Size(numberRadius)),
         Picture(numberSprite, kNumberOrder),
         {{"type", "TweenAnimation"},
          {"id", "select"},
          {"kind", "Scale"},
          {"from", Vec3(1, 1, 1)},
          {"to", Vec3(1.25, 1.25, 1)},
          {"duration", 0.45},
          {"ease", "InOutSine"},
          {"loops", -1},
          {"loopType", "Yoyo"}},
         // A miss makes the start call: a quick bigger pulse.
         {{"type", "TweenAnimation"},
          {"id", "attention"},
          {"kind", "Scale"},
          {"from", Vec3(1, 1, 1)},
          {"to", Vec3(1.7, 1.7, 1)},
          {"duration", 0.22},
          {"ease", "OutQuad"},
          {"loops", 4},
          {"loopType", "Yoyo"}},
         {{"type", "Animator"},
          {"rules",
           Json::array(
               {{{"parameter", "Select"}, {"kind", "Bool"}, {"value", true}, {"start", "select"}},
                {{"parameter", "Select"}, {"kind", "Bool"}, {"value", false}, {"rewind", "select"}}})}}});
  }
  Json numbers = {{"name", "Numbers"}};
  if (rotation != 0) numbers["rotation"] = Round(-rotation);
  numbers["children"] = Json::array({number});

  Json node = {{"name", name}, {"tag", "Path"}, {"position", Vec(nodePos.x, nodePos.y)}};
  if (rotation != 0) node["rotation"] = Round(rotation);
  double rectW = s.kind == StrokeKind::linear ? f.Size(s.width) : f.Size(fillW);
  double rectH = s.kind == StrokeKind::linear ? f.Size(s.Length()) : f.Size(fillH);
  node["components"] = Json::array({Rect(rectW, rectH), path});
  // Start after the body colliders: the top-most collider at a start point must be the start.
  node["children"] = Json::array({fillNode, collidersNode, startNode, numbers});
  return node;
}

Json HintNode(LetterContext& c, size_t k) {
  const Stroke& s = c.letter.strokes[k];
  const Frame& f = c.frame;
  std::string name = "Hint-" + StrokeName(k).substr(5);
  Json hand = {{"name", "Hand"},
               {"position", Vec(-kFingertip.x, -kFingertip.y)},
               {"components",
                Json::array({Rect(kHandSize, kHandSize), Picture("pictures/strokes/hand.svg", kHintOrder)})}};
  // A finger's pace: about 1.2 letter units a second.
  double seconds = std::max(0.6, f.Size(s.Length()) / 1.2);
  Json tween = {{"type", "TweenAnimation"}, {"id", "hint"}};
  Json node = {{"name", name}, {"active", false}};
  if (s.kind == StrokeKind::linear) {
    P2 a = f.Local(s.from), b = f.Local(s.to);
    node["position"] = Vec(a.x, a.y);
    tween.update({{"kind", "LocalMove"}, {"from", Vec3(a.x, a.y, 0)}, {"to", Vec3(b.x, b.y, 0)}});
    node["children"] = Json::array({hand});
  } else if (s.kind == StrokeKind::radial) {
    P2 o = f.Local(s.centre);
    P2 a = f.Local(s.Start()) - o;
    node["position"] = Vec(o.x, o.y);
    tween.update(
        {{"kind", "Rotate"}, {"from", Vec3(0, 0, 0)}, {"to", Vec3(0, 0, s.clockwise ? -s.sweep : s.sweep)}});
    Json finger = {{"name", "Finger"}, {"position", Vec(a.x, a.y)}, {"children", Json::array({hand})}};
    node["children"] = Json::array({finger});
  } else {
    P2 o = f.Local(s.centre);
    node["position"] = Vec(o.x, o.y);
    tween.update(
        {{"kind", "Scale"}, {"from", Vec3(1, 1, 1)}, {"to", Vec3(1.15, 1.15, 1)}, {"loopType", "Yoyo"}});
    seconds = 0.5;
    node["children"] = Json::array({hand});
  }
  tween.update({{"duration", Round(seconds, 0.01)}, {"delay", 0.2}, {"ease", "InOutSine"}, {"loops", -1}});
  node["components"] = Json::array({tween});
  return node;
}

// The viewBox of a picture made by make_content.sh: x, y (down), width, height in font units.
bool ReadViewBox(const fs::path& file, double v[4]) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::smatch m;
  std::string s = text.str();
  static const std::regex re("viewBox=\"([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)\"");
  if (!std::regex_search(s, m, re)) return false;
  for (int i = 0; i < 4; ++i) v[i] = std::stod(m[i + 1]);
  return true;
}

}  // namespace

// ---- geometry -----------------------------------------------------------------------------------------

bool ColliderPiece::Contains(P2 p) const {
  if (circle) return (p - centre).Length() <= radius;
  // Convex, either winding: the point is on one side of every edge.
  int pos = 0, neg = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    double z = CrossZ(points[i], points[(i + 1) % points.size()], p);
    pos += z > 1e-9;
    neg += z < -1e-9;
  }
  return pos == 0 || neg == 0;
}

double ColliderPiece::DistanceTo(P2 p) const {
  if (circle) return std::max(0.0, (p - centre).Length() - radius);
  if (Contains(p)) return 0;
  double d = 1e18;
  for (size_t i = 0; i < points.size(); ++i)
    d = std::min(d, SegmentDistance(p, points[i], points[(i + 1) % points.size()]));
  return d;
}

double ColliderReach(const StrokeBook& book, const LetterStrokes& letter, const Stroke& s) {
  double tolerance = book.tolerance / letter.scale;
  if (s.kind == StrokeKind::point) return std::max({1.5 * s.radius, 60.0, tolerance});
  return std::max({0.8 * s.width, 60.0, tolerance});
}

double NumberRadius(const StrokeBook& book, const LetterStrokes& letter) {
  return kNumberRadiusWorld / (book.Scale() * letter.scale);
}

std::vector<StrokeStart> PlaceStarts(const StrokeBook& book, const LetterStrokes& letter) {
  const double nr = NumberRadius(book, letter);
  const double gap = 0.15 * nr;
  const double target = book.startTarget / letter.scale;
  std::vector<StrokeStart> out(letter.strokes.size());
  std::vector<P2> placed;  // numbers so far
  auto clearOfDots = [&](P2 c) {
    for (const Stroke& d : letter.strokes)
      if (d.kind == StrokeKind::point && (c - d.centre).Length() < d.radius + nr + gap) return false;
    return true;
  };
  auto clearOfNumbers = [&](P2 c) {
    for (P2 o : placed)
      if ((c - o).Length() < 2 * nr + gap) return false;
    return true;
  };
  // How far a number at c lies off the track: 0 when clear of every band.
  auto onTrack = [&](P2 c) {
    double worst = 0;
    for (const Stroke& t : letter.strokes) {
      if (t.kind == StrokeKind::point) continue;
      worst = std::max(worst, t.width / 2 + nr - t.DistanceToCentreLine(c));
    }
    return worst;
  };
  for (size_t k = 0; k < letter.strokes.size(); ++k) {
    const Stroke& s = letter.strokes[k];
    StrokeStart& st = out[k];
    st.touch = int(letter.TouchOf(k)) + 1;
    st.numbered = letter.StartsTouch(k);
    if (!st.numbered) {
      st.number = st.target = s.Start();
      st.targetRadius = ColliderReach(book, letter, s);
      continue;
    }
    // Candidates on rings about the start, beginning against the direction of travel (a dot: up and
    // to the right) and turning either way. Near the start (the first two rings) the first one off the
    // track wins, else the one least on it; further out, the first one clear of dots and numbers.
    P2 t = s.Tangent(0);
    double base = s.kind == StrokeKind::point ? 45 : std::atan2(-t.y, -t.x) / kRad;
    double first = s.kind == StrokeKind::point ? s.radius + nr + gap : nr + gap;
    bool found = false;
    double bestTrack = 1e18;
    P2 best = s.Start() + P2{std::cos(base * kRad), std::sin(base * kRad)} * first;
    for (int ring = 0; ring < 8 && !found; ++ring) {
      double d = first + ring * 0.5 * nr;
      for (int i = 0; i < 24 && !found; ++i) {
        double a = (base + (i % 2 ? -1 : 1) * ((i + 1) / 2) * 15) * kRad;
        P2 c = s.Start() + P2{std::cos(a), std::sin(a)} * d;
        if (!clearOfDots(c) || !clearOfNumbers(c)) continue;
        double track = ring < 2 ? onTrack(c) : 0;
        if (track <= 0) {
          best = c;
          found = true;
        } else if (track < bestTrack) {
          best = c;
          bestTrack = track;
        }
      }
      if (ring == 1 && bestTrack < 1e17) found = true;
    }
    st.number = best;
    placed.push_back(best);
    // One target for the start point and its number. Before a line or an arc it lies behind the start,
    // against the direction of travel, and reaches as far along the line ahead as the number is wide: a
    // press on the number, on the start or on the first part of the line starts the stroke, and a press
    // farther on (the stroke begun at its wrong end) does not. A dot completes on the touch anyway: its
    // target is about the dot and its number.
    P2 mid = (s.Start() + st.number) * 0.5;
    st.targetRadius = std::max(target, (st.number - s.Start()).Length() / 2 + nr + gap);
    st.target = mid;
    if (s.kind != StrokeKind::point) {
      const double ahead = std::min(1.3 * (nr + gap), 0.4 * s.Length());
      st.targetRadius = std::max(st.targetRadius, (st.number - s.Start()).Length() + nr + gap);
      for (double shift = st.targetRadius - ahead; shift > 0; shift -= 0.05 * nr) {
        P2 c = s.Start() - t * shift;
        if ((st.number - c).Length() + nr <= st.targetRadius) {
          st.target = c;  // as far back as the number still lies inside
          break;
        }
      }
    }
  }
  return out;
}

std::vector<ColliderPiece> BodyColliders(const StrokeBook& book, const LetterStrokes& letter) {
  std::vector<ColliderPiece> all;
  for (size_t k = 0; k < letter.strokes.size(); ++k) {
    const Stroke& s = letter.strokes[k];
    double h = ColliderReach(book, letter, s);
    std::vector<ColliderPiece> mine;
    if (s.kind == StrokeKind::point) {
      mine.push_back({k, true, s.centre, h, {}});
    } else {
      int n = std::max(1, int(std::ceil(s.Length() / (0.8 * s.width))));
      if (s.kind == StrokeKind::radial) n = std::max(n, int(std::ceil(s.sweep / 20)));
      for (int i = 0; i < n; ++i) {
        double t0 = double(i) / n, t1 = double(i + 1) / n;
        ColliderPiece p{k, false, {}, 0, {}};
        if (s.kind == StrokeKind::linear) {
          P2 t = s.Tangent(0), nrm{-t.y, t.x};
          P2 a = s.At(t0), b = s.At(t1);
          p.points = {a + nrm * h, b + nrm * h, b - nrm * h, a - nrm * h};
        } else {
          // An annular piece; its outer edge is pushed out so the chord stays beyond the reach.
          double half = s.sweep / n / 2 * kRad;
          double outer = (s.radius + h) / std::cos(half), inner = s.radius - h;
          P2 u0 = (s.At(t0) - s.centre) * (1 / s.radius), u1 = (s.At(t1) - s.centre) * (1 / s.radius);
          if (inner > 0)
            p.points = {s.centre + u0 * inner, s.centre + u0 * outer, s.centre + u1 * outer,
                        s.centre + u1 * inner};
          else
            p.points = {s.centre, s.centre + u0 * outer, s.centre + u1 * outer};
        }
        mine.push_back(p);
      }
      mine.push_back({k, true, s.Start(), h, {}});
      mine.push_back({k, true, s.End(), h, {}});
    }
    all.insert(all.end(), mine.begin(), mine.end());
  }
  return all;
}

std::vector<P2> ColliderGaps(const StrokeBook& book, const LetterStrokes& letter,
                             const std::vector<ColliderPiece>& pieces, size_t k, double off) {
  const Stroke& s = letter.strokes[k];
  std::vector<P2> gaps;
  if (s.kind == StrokeKind::point) return gaps;  // a dot completes on the touch that starts it
  StrokeStart st = PlaceStarts(book, letter)[k];
  ColliderPiece start{k, true, st.target, st.targetRadius, {}};
  // Just inside the reach; never past an arc's centre, where no finger fills the arc anyway.
  double d = off * 0.97 * ColliderReach(book, letter, s);
  int n = std::max(8, int(std::ceil(s.Length() / (0.2 * s.width))));
  for (int i = 0; i <= n; ++i) {
    double t = double(i) / n;
    P2 c = s.At(t), tan = s.Tangent(t), nrm{-tan.y, tan.x};
    for (double side : {-1.0, 0.0, 1.0}) {
      double along = side * d;
      if (s.kind == StrokeKind::radial) {
        // The normal's side towards the centre is limited by the radius.
        P2 towardCentre = s.centre - c;
        bool inward = (nrm.x * towardCentre.x + nrm.y * towardCentre.y) * side > 0;
        if (inward) along = side * std::min(d, 0.8 * s.radius);
      }
      P2 p = c + nrm * along;
      bool inside = start.Contains(p) || std::any_of(pieces.begin(), pieces.end(),
                                                     [&](const ColliderPiece& q) { return q.Contains(p); });
      if (!inside) gaps.push_back(p);
    }
  }
  return gaps;
}

RadialSetup RadialFor(const Stroke& s) {
  RadialSetup best;
  best.angleOffset = 1e9;
  for (int o = 0; o < 4; ++o) {
    double phi =
        s.clockwise ? Wrap360(kOriginAngles[o] - s.startAngle) : Wrap360(s.startAngle - kOriginAngles[o]);
    if (phi > 359.999) phi = 0;
    if (phi < best.angleOffset) {
      best.origin = o;
      best.angleOffset = phi;
      best.imageRotation = Wrap180(s.startAngle - kOriginAngles[o]);
    }
  }
  return best;
}

double CompleteOffset(const StrokeBook& book, const LetterStrokes& letter, size_t k) {
  const Stroke& s = letter.strokes[k];
  if (s.kind == StrokeKind::point) return kDefaultComplete;
  double along = kDefaultComplete;
  if (s.combine && k + 1 < letter.strokes.size()) {
    // Complete within half the next start's radius of the end.
    double reach = 0.5 * PlaceStarts(book, letter)[k + 1].targetRadius;
    along = std::max(kDefaultComplete, 1 - reach / s.Length());
  }
  if (s.kind == StrokeKind::linear) {
    // A linear fill is the distance to the pointer clamped into the stroke's box: on a slanting stroke a
    // finger a child's wobble off the end reaches less than the whole. It must still complete there.
    double wobble = 0.08 * book.unitsPerEm / letter.scale;
    P2 t = s.Tangent(1), n{-t.y, t.x};
    double L = s.Length();
    for (double side : {-1.0, 1.0}) {
      P2 p = s.to + n * (side * wobble);
      p.x = std::clamp(p.x, std::min(s.from.x, s.to.x), std::max(s.from.x, s.to.x));
      p.y = std::clamp(p.y, std::min(s.from.y, s.to.y), std::max(s.from.y, s.to.y));
      along = std::min(along, 0.97 * (p - s.from).Length() / L);
    }
  }
  // A radial fill measures the swept angle against a full turn.
  return s.kind == StrokeKind::radial ? along * s.sweep / 360 : along;
}

// ---- the whole output ---------------------------------------------------------------------------------

void WriteLetterContent(const GeneratorInput& in, const fs::path& outRoot) {
  const double scale = in.book.Scale();
  int maxStrokes = 0;
  Json index = {{"unitsPerLetterUnit", "world units at template scale 1"},
                {"alphabets", in.codes.alphabets},
                {"shapes", Json::array()},
                {"dummyLetterGO", Json::array()},
                {"letters", Json::object()}};
  for (const LetterStrokes& letter : in.book.letters) {
    const content::AlphabetLetter& info = in.alphabet[letter.letter];
    Box ink;
    in.naskh->SvgPath(info.forms.isolated, ink);
    LetterContext c{in, letter, info.name, info.name + "-letter", "pictures/strokes/" + letter.enumerator,
                    {}, {},     {}};
    c.frame.area = LetterArea(letter, ink, kAreaMargin);
    c.frame.centre = {(c.frame.area.x0 + c.frame.area.x1) / 2, (c.frame.area.y0 + c.frame.area.y1) / 2};
    c.frame.scale = scale * letter.scale;
    c.pieces = BodyColliders(in.book, letter);
    c.starts = PlaceStarts(in.book, letter);
    maxStrokes = std::max(maxStrokes, int(letter.TouchCount()));
    const Frame& f = c.frame;
    const double W = f.Size(f.area.Width()), H = f.Size(f.area.Height());
    const double yPos = Round(f.centre.y * scale + kBaselineInRow);

    // Radial strokes must be reachable under the quarter guard and complete before their sweep ends.
    for (size_t k = 0; k < letter.strokes.size(); ++k) {
      const Stroke& s = letter.strokes[k];
      if (s.kind != StrokeKind::radial) continue;
      RadialSetup r = RadialFor(s);
      if (r.angleOffset + s.sweep > 360.001)
        throw std::runtime_error(letter.enumerator + " stroke " + std::to_string(k + 1) + ": its sweep of " +
                                 Num(s.sweep) +
                                 " degrees passes its fill origin (start it on an axis or split it)");
    }

    WriteText(outRoot / c.dir / "track.svg", TrackSvg(letter, f.area));
    WriteText(outRoot / c.dir / "guide.svg", GuideSvg(letter, f.area));

    Json paths = Json::array(), strokes = Json::array(), hints = Json::array(), rules = Json::array(),
         hintRefs = Json::array();
    for (size_t k = 0; k < letter.strokes.size(); ++k) {
      paths.push_back(c.rootName + "/Paths/" + StrokeName(k));
      strokes.push_back(StrokeNode(c, k, outRoot));
      hints.push_back(HintNode(c, k));
      hintRefs.push_back(c.rootName + "/Hints/" + hints.back()["name"].get<std::string>());
    }
    for (size_t k = 0; k < letter.strokes.size(); ++k) {
      // Hand animation name: the stroke name with "Path" replaced by the title.
      std::string hand = c.title + StrokeName(k).substr(4);
      std::string target = "Hints/" + hints[k]["name"].get<std::string>();
      rules.push_back({{"parameter", hand},
                       {"kind", "Trigger"},
                       {"target", target},
                       {"start", "hint"},
                       {"activate", Json::array({hintRefs[k]})}});
      rules.push_back({{"parameter", hand},
                       {"kind", "Bool"},
                       {"value", false},
                       {"target", target},
                       {"rewind", "hint"},
                       {"deactivate", Json::array({hintRefs[k]})}});
    }
    rules.push_back({{"parameter", c.rootName}, {"kind", "Trigger"}, {"deactivate", hintRefs}});
    rules.push_back(
        {{"parameter", c.rootName}, {"kind", "Bool"}, {"value", false}, {"deactivate", hintRefs}});
    rules.push_back({{"parameter", "Completed"}, {"kind", "Trigger"}, {"deactivate", hintRefs}});

    const int threeStars = ThreeStarsSeconds(letter.strokes, f.scale);
    // What the letter writes, for the word shown joined above the row.
    Json glyph = {
        {"type", "LetterGlyph"}, {"text", info.text}, {"joinsNext", info.joins == content::Joining::both}};
    Json root = {
        {"name", c.rootName},
        {"components",
         Json::array({Rect(W, H),
                      // Stands for the letter in the fit-to-view test; the track child draws it.
                      {{"type", "Image"},
                       {"sprite", c.dir + "/track.svg"},
                       {"color", Json::array({1, 1, 1, 0})},
                       {"raycastTarget", false},
                       {"sortingOrder", kTrackOrder}},
                      {{"type", "Shape"},
                       {"paths", paths},
                       {"clip", content::LetterClipPath(letter.letter)},
                       {"clipInstruction", content::LetterInstructionClipPath(letter.letter)},
                       {"threeStarsTimePeriod", threeStars},
                       {"twoStarsTimePeriod", 2 * threeStars}},
                      {{"type", "LetterOffset"}, {"xPos", 0}, {"yPos", yPos}},
                      glyph,
                      {{"type", "Animator"}, {"rules", rules}}})},
        {"children",
         Json::array({{{"name", "Track"},
                       {"components", Json::array({Rect(W, H), Picture(c.dir + "/track.svg", kTrackOrder)})}},
                      {{"name", "Guide"},
                       {"components", Json::array({Rect(W, H), Picture(c.dir + "/guide.svg", kGuideOrder)})}},
                      {{"name", "Paths"}, {"children", strokes}},
                      {{"name", "Hints"}, {"children", hints}}})}};
    WriteJson(outRoot / "templates/letters" / (letter.enumerator + ".json"),
              Json{{"nodes", Json::array({root})}});

    // The placeholder: the letter's picture from the content pipeline, over the same box.
    double vb[4];
    fs::path picture = in.contentRoot / content::LetterPicturePath(letter.letter);
    if (!ReadViewBox(picture, vb))
      throw std::runtime_error(picture.string() + ": no viewBox (run make_content.sh)");
    P2 pc = f.Local({vb[0] + vb[2] / 2, -(vb[1] + vb[3] / 2)});
    Json pictureRect = Rect(f.Size(vb[2]), f.Size(vb[3]));
    // A letter still waiting is drawn quieter than the one being traced, yet at least 3:1 against the sky.
    Json waiting = Picture(content::LetterPicturePath(letter.letter), kTrackOrder);
    waiting["color"] = Json::array({1, 1, 1, 0.58});
    pictureRect["anchoredPosition"] = Vec(pc.x, pc.y);
    Json placeholder = {
        {"name", c.title + "-placeholder"},
        {"components",
         Json::array({Rect(W, H), {{"type", "LetterOffset"}, {"xPos", 0}, {"yPos", yPos}}, glyph})},
        {"children", Json::array({{{"name", "Picture"},
                                   {"position", Vec(pc.x, pc.y)},
                                   {"components", Json::array({pictureRect, waiting})}}})}};
    WriteJson(outRoot / "templates/letters/placeholders" / (letter.enumerator + ".json"),
              Json{{"nodes", Json::array({placeholder})}});

    // For robot fingers and tests: every stroke's centre line in the letter's local units.
    Json robot = Json::array();
    for (size_t k = 0; k < letter.strokes.size(); ++k) {
      const Stroke& s = letter.strokes[k];
      Json pts = Json::array();
      int m = s.kind == StrokeKind::point ? 0 : std::max(2, int(std::ceil(f.Size(s.Length()) / 0.04)));
      for (int i = 0; i <= m; ++i) {
        P2 p = f.Local(s.At(m ? double(i) / m : 0));
        pts.push_back(Vec(p.x, p.y));
      }
      // A child's wobble: 8% of the em each side, never across an arc's centre.
      double wobble = 0.08 * in.book.worldUnitsPerEm;
      if (s.kind == StrokeKind::radial) wobble = std::min(wobble, 0.7 * f.Size(s.radius));
      robot.push_back({{"name", StrokeName(k)},
                       {"wobble", Round(wobble)},
                       {"kind", s.kind == StrokeKind::radial   ? "radial"
                                : s.kind == StrokeKind::linear ? "linear"
                                                               : "point"},
                       {"width", Round(f.Size(s.kind == StrokeKind::point ? 2 * s.radius : s.width))},
                       {"combineWithNext", s.combine},
                       {"completeOffset", Round(CompleteOffset(in.book, letter, k))},
                       {"points", pts}});
    }
    index["letters"][letter.enumerator] = {
        {"title", c.title},
        {"template", "templates/letters/" + letter.enumerator + ".json"},
        {"placeholder", "templates/letters/placeholders/" + letter.enumerator + ".json"},
        {"rootName", c.rootName},
        {"size", Vec(W, H)},
        {"yPos", yPos},
        {"strokes", robot}};
  }

  for (int k = 1; k <= maxStrokes; ++k)
    WriteText(outRoot / ("pictures/strokes/number-" + std::to_string(k) + ".svg"), NumberSvg(*in.digits, k));
  std::ifstream hand(in.handPicture, std::ios::binary);
  if (!hand) throw std::runtime_error(in.handPicture.string() + ": cannot be read");
  std::stringstream handText;
  handText << hand.rdbuf();
  WriteText(outRoot / "pictures/strokes/hand.svg", handText.str());

  Json shapes = Json::array();
  for (size_t i = 0; i < in.codes.letters.size(); ++i) {
    std::string e(content::EnumeratorName(in.codes.letters[i]));
    shapes.push_back({{"showContents", true}, {"gamePrefab", "templates/letters/" + e + ".json"}});
    index["shapes"].push_back("templates/letters/" + e + ".json");
    index["dummyLetterGO"].push_back("templates/letters/placeholders/" + e + ".json");
  }
  WriteJson(outRoot / "templates/letters/catalogue.json",
            Json{{"nodes",
                  Json::array(
                      {{{"name", "ShapesManager"},
                        {"components", Json::array({{{"type", "ShapesManager"}, {"shapes", shapes}}})}}})}});
  WriteJson(outRoot / "templates/letters/letters.json", index);
}

}  // namespace jejak::letters
