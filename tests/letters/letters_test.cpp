// The letters: stroke data, code table, the templates made from them and how a finger fills them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/content_paths.h"
#include "letter_codes.h"
#include "letter_coverage.h"
#include "letter_templates.h"
#include "platform/render/picture.h"
#include "support/content_files.h"

namespace jejak::letters {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Both fonts are read from fixed system paths, so the machine that runs the tests needs them
// installed there. The first supplies the glyphs the strokes are measured against; the second is
// handed to WriteLetterContent for the digits.
const char* kNaskh = "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf";
const char* kDigits = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";

fs::path Repo() {
  return JEJAK_SOURCE_DIR;
}

// The book, code table and alphabet are loaded once for a suite and only read by its tests.
// GeneratedLetters shares these same static pointers, which works because GoogleTest runs one
// suite after the other: each suite loads its own data and frees it at its end.
class Letters : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    book = new StrokeBook(LoadStrokeBook(Repo() / "assets/content/letter_strokes.json"));
    codes = new CodeTable(LoadCodeTable(Repo() / "assets/content/letter_codes.json"));
    alphabet = new content::Alphabet(testsupport::LoadedAlphabet(content::AlphabetFile(Repo() / "assets")));
  }
  static void TearDownTestSuite() {
    delete book;
    delete codes;
    delete alphabet;
  }
  static inline StrokeBook* book = nullptr;
  static inline CodeTable* codes = nullptr;
  static inline content::Alphabet* alphabet = nullptr;
};

TEST_F(Letters, EveryLetterHasStrokesWithTheBodyBeforeItsDots) {
  ASSERT_EQ(book->letters.size(), size_t(JawiLibrary::kLetterCount));
  for (const LetterStrokes& l : book->letters) {
    SCOPED_TRACE(l.enumerator);
    ASSERT_FALSE(l.strokes.empty());
    EXPECT_NE(l.strokes.front().kind, StrokeKind::point) << "the body comes first";
    bool dots = false;
    for (const Stroke& s : l.strokes) {
      // The flag is updated after this check, so the first dot passes and every stroke after it
      // must be a dot too.
      if (dots) {
        EXPECT_EQ(s.kind, StrokeKind::point) << "dots come last";
      }
      dots = dots || s.kind == StrokeKind::point;
      EXPECT_FALSE(s.kind == StrokeKind::point && s.combine) << "each dot is its own touch";
    }
    // The last stroke has no successor to combine with. Other tests read stroke k + 1 wherever
    // combine is set, so a combining last stroke would send them past the end of the list.
    EXPECT_FALSE(l.strokes.back().combine);
  }
}

TEST_F(Letters, CombinedStrokesJoinAndArcsStayClearOfTheirCentre) {
  for (const LetterStrokes& l : book->letters)
    for (size_t k = 0; k < l.strokes.size(); ++k) {
      const Stroke& s = l.strokes[k];
      SCOPED_TRACE(l.enumerator + " stroke " + std::to_string(k + 1));
      if (s.combine) {
        EXPECT_LT((s.End() - l.strokes[k + 1].Start()).Length(), 2.0);
      }
      // A finger a third of the width inside the arc must not pass its centre.
      if (s.kind == StrokeKind::radial) {
        // Half the width is a stricter bound than the third named above: a stroke 60 wide needs a
        // radius over 30, so a finger 20 inside the arc still keeps more than 10 from the centre.
        EXPECT_GT(s.radius, s.width / 2);
      }
    }
}

TEST_F(Letters, TheCodeTableReachesEveryLetterAndSpellsRumiWords) {
  ASSERT_EQ(codes->alphabets, kCodeTable);
  // Several codes may give the same letter, as i and y both give ya below. The set drops these
  // repeats, so its size counts distinct letters and falls short if one has no code.
  std::set<content::JawiLetter> reached(codes->letters.begin(), codes->letters.end());
  EXPECT_EQ(reached.size(), size_t(JawiLibrary::kLetterCount));
  using L = content::JawiLetter;
  // Each character of a word is one code for one letter, so the words here are typed in codes and
  // not in Rumi spelling: NyOL is four codes for four letters.
  const std::map<std::string, std::vector<L>> words{
      {"sai", {L::sin, L::alif, L::ya}},  // saya
      {"buku", {L::ba, L::wau, L::kaf, L::wau}},
      {"NyOL", {L::nga, L::ya, L::taMarbutah, L::lamAlif}},
  };
  for (auto& [word, letters] : words) EXPECT_EQ(codes->Spell(word), letters) << word;
  // A character without a code must throw and not be passed over, or a word would silently lose a
  // letter.
  EXPECT_THROW(codes->Spell("sa-ya"), std::out_of_range);
}

TEST_F(Letters, TracksLieOnTheirGlyphs) {
  GlyphFont naskh(kNaskh);
  for (const LetterStrokes& l : book->letters) {
    const std::string& text = (*alphabet)[l.letter].forms.isolated;
    Box ink;
    // Called for the ink box it fills in, which LetterArea needs next; the returned path is not
    // used.
    naskh.SvgPath(text, ink);
    // Measured as the report measures them (.cache/letters-report/report.md).
    Coverage c = Measure(l, naskh.Rasterise(text, LetterArea(l, ink, 60), 0.5));
    // The two shares guard against opposite mistakes. A missing stroke leaves glyph uncovered
    // though the rest of the track lies well, while a track that is too wide or strays covers the
    // glyph but runs outside it.
    EXPECT_GE(c.GlyphCovered(), 0.80) << l.enumerator;
    EXPECT_GE(c.TrackOnGlyph(), 0.80) << l.enumerator;
  }
}

TEST_F(Letters, AFingerWithinTheToleranceStaysOnTheLetterAndOneLeavingItIsCaught) {
  // The tolerance: at least 8% of the letter's height (the em) each side of the centre line.
  EXPECT_GE(book->tolerance, 0.08 * book->unitsPerEm);
  for (const LetterStrokes& l : book->letters) {
    auto pieces = BodyColliders(*book, l);
    for (size_t k = 0; k < l.strokes.size(); ++k)
      EXPECT_TRUE(ColliderGaps(*book, l, pieces, k).empty()) << l.enumerator << " " << k + 1;
    // Leaving the letter by a quarter of its height is an error: there nothing collides.
    const double quarter = 0.25 * book->unitsPerEm / l.scale;
    for (const Stroke& s : l.strokes) {
      // A dot has no line to step away from, so only lines and arcs are probed.
      if (s.kind == StrokeKind::point) continue;
      for (double t : {0.25, 0.5, 0.75}) {
        // Turning the tangent by 90 degrees gives the normal: (1, 0) becomes (0, 1). With side at
        // -1 and 1, the probe p lies on either side of the centre line, a quarter away for a
        // tangent of length one.
        P2 tan = s.Tangent(t), n{-tan.y, tan.x};
        for (double side : {-1.0, 1.0}) {
          P2 p = s.At(t) + n * (side * quarter);
          // A probe that leaves one stroke may land on another, where a collider is right, so it
          // is skipped. The probe's own stroke is about `quarter` away; the 1 taken off keeps
          // rounding from counting it as near, which would skip every probe and leave nothing
          // tested.
          bool nearAStroke = std::any_of(l.strokes.begin(), l.strokes.end(), [&](const Stroke& o) {
            return o.DistanceToCentreLine(p) < quarter - 1;
          });
          if (nearAStroke) continue;
          for (const ColliderPiece& c : pieces) EXPECT_FALSE(c.Contains(p)) << l.enumerator;
        }
      }
    }
  }
}

// One number per touch, where a child can press it: clear of every dot and every other number, and
// inside the target the touch starts on.
TEST_F(Letters, EveryTouchHasOneNumberClearOfDotsAndNumbers) {
  for (const LetterStrokes& l : book->letters) {
    SCOPED_TRACE(l.enumerator);
    std::vector<StrokeStart> starts = PlaceStarts(*book, l);
    const double nr = NumberRadius(*book, l);
    std::vector<const StrokeStart*> numbered;
    // These pointers lead into starts, so starts must not be resized while they are in use.
    for (size_t k = 0; k < starts.size(); ++k) {
      EXPECT_EQ(starts[k].numbered, l.StartsTouch(k));
      if (!starts[k].numbered) continue;
      numbered.push_back(&starts[k]);
      // Touches are numbered from 1 without gaps, in stroke order: the list already holds this
      // start, so its size is the number expected.
      EXPECT_EQ(starts[k].touch, int(numbered.size()));
      // The start point and the number are one target.
      EXPECT_LE((l.strokes[k].Start() - starts[k].target).Length(), starts[k].targetRadius);
      // The whole number disc must fit in the target, not just its middle: with a target radius of
      // 50 and a number radius of 20, the number's centre may be at most 30 from the target's. The
      // small allowance is for a disc that touches the rim.
      EXPECT_LE((starts[k].number - starts[k].target).Length() + nr, starts[k].targetRadius + 1e-6);
      // Dividing by the letter's scale brings the book's size into the letter's own units: a start
      // target of 90 at scale 1.5 is 60 here.
      EXPECT_GE(starts[k].targetRadius, book->startTarget / l.scale);
      for (const Stroke& d : l.strokes) {
        if (d.kind != StrokeKind::point) continue;
        // Two discs stay apart when their centres are at least the sum of their radii from each
        // other; the check between two numbers below uses the same rule with 2 * nr.
        EXPECT_GE((starts[k].number - d.centre).Length(), d.radius + nr) << "number " << starts[k].touch;
      }
    }
    EXPECT_EQ(numbered.size(), l.TouchCount());
    for (size_t i = 0; i < numbered.size(); ++i)
      for (size_t j = i + 1; j < numbered.size(); ++j)
        EXPECT_GE((numbered[i]->number - numbered[j]->number).Length(), 2 * nr)
            << "numbers " << i + 1 << " and " << j + 1;
  }
}

// Letters are taught as they are written: the jim family's bar and bowl in one motion, sin's teeth and
// bowl in one, tho's base from right to left after its loop.
TEST_F(Letters, TouchesFollowTheWayTheLetterIsWritten) {
  using L = content::JawiLetter;
  // Dots add one touch each to the body they sit on: jim and kho are hah's 1 plus one dot, ca is
  // that plus three, syin is sin's 1 plus three, and dzho is tho's 2 plus one.
  const std::map<L, size_t> touches{{L::jim, 2},  {L::hah, 1}, {L::kho, 2}, {L::ca, 4},   {L::sin, 1},
                                    {L::syin, 4}, {L::sod, 1}, {L::tho, 2}, {L::dzho, 3}, {L::mim, 1}};
  for (auto [letter, count] : touches) EXPECT_EQ((*book)[letter].TouchCount(), count) << int(letter);
  for (L letter : {L::tho, L::dzho}) {
    const LetterStrokes& l = (*book)[letter];
    EXPECT_EQ(l.strokes[0].kind, StrokeKind::radial) << "the loop comes first";
    // Every long, level line of the body runs right to left.
    for (size_t k = 0; k < l.bodyStrokes; ++k) {
      const Stroke& s = l.strokes[k];
      // Arcs and lines steeper than 45 degrees have no right-to-left rule and are passed over: a
      // line that moves 10 across and 30 down is skipped, one that moves 30 across and 10 down is
      // checked.
      if (s.kind != StrokeKind::linear || std::fabs(s.to.y - s.from.y) > std::fabs(s.to.x - s.from.x))
        continue;
      EXPECT_LT(s.to.x, s.from.x) << l.enumerator << " stroke " << k + 1;
    }
  }
}

// ---- the generated templates ----------------------------------------------------------------------------

class GeneratedLetters : public Letters {
 protected:
  // This hides the base's static function of the same name, so it has to call it to get the shared
  // data. It then writes all the letter content once into a temporary folder, and the tests read
  // the files back. If it returns early, `out` stays null and SetUp skips each test.
  static void SetUpTestSuite() {
    Letters::SetUpTestSuite();
    fs::path content = content::GeneratedRoot();
    fs::path hand = content / "pictures/strokes/hand.svg";  // the hint hand, copied there unchanged
    if (!fs::exists(content / content::LetterPicturePath(content::JawiLetter::ba)) || !fs::exists(hand))
      return;
    // The process id in the name keeps two test runs at the same time from writing into one
    // folder.
    out = new fs::path(fs::temp_directory_path() / ("letters_test_" + std::to_string(::getpid())));
    GlyphFont naskh(kNaskh), digits(kDigits);
    WriteLetterContent({*book, *alphabet, *codes, &naskh, &digits, content, hand}, *out);
  }
  static void TearDownTestSuite() {
    // `out` is null when the media were not there, so only the folder removal needs the check. The
    // base teardown runs in both cases, since the base data was loaded before the early return.
    if (out) fs::remove_all(*out);
    delete out;
    out = nullptr;
    Letters::TearDownTestSuite();
  }
  void SetUp() override {
    if (!out) GTEST_SKIP() << "the media of tools/content/make_content.sh are missing";
  }
  static Json Read(const std::string& relative) {
    std::ifstream in(*out / relative);
    // A missing or malformed file makes the parser throw, which fails the test that asked for it.
    return Json::parse(in);
  }
  // Finds the first component of the given type, or null when the node has none. The pointer leads
  // into the node passed in, so that node must outlive it; a node straight from a temporary would
  // leave it dangling.
  static const Json* Component(const Json& node, const std::string& type) {
    auto list = node.find("components");
    if (list == node.end()) return nullptr;
    for (auto& c : *list)
      if (c["type"] == type) return &c;
    return nullptr;
  }
  static inline fs::path* out = nullptr;
};

TEST_F(GeneratedLetters, TemplatesFollowTheLetterContract) {
  for (const LetterStrokes& l : book->letters) {
    SCOPED_TRACE(l.enumerator);
    // Copied out of the parsed file, which is a temporary; a reference to the inner node would
    // dangle after this line.
    Json root = Read("templates/letters/" + l.enumerator + ".json")["nodes"][0];
    const std::string title = (*alphabet)[l.letter].name;
    EXPECT_EQ(root["name"], title + "-letter");
    for (const char* type : {"Shape", "RectTransform", "Image", "LetterOffset", "LetterGlyph", "Animator"})
      EXPECT_TRUE(Component(root, type)) << type;
    // What it writes, for the word shown joined above the row.
    EXPECT_EQ((*Component(root, "LetterGlyph"))["text"], (*alphabet)[l.letter].text);
    EXPECT_EQ((*Component(root, "LetterGlyph"))["joinsNext"],
              (*alphabet)[l.letter].joins == content::Joining::both);
    EXPECT_EQ((*Component(root, "Shape"))["clipInstruction"], content::LetterInstructionClipPath(l.letter));
    // The size checks here and below are ASSERTs because fixed positions are read next, and
    // indexing a const Json array past its end is undefined.
    ASSERT_GE(root["children"].size(), 3u);
    const Json& paths = root["children"][2];
    EXPECT_EQ(paths["name"], "Paths");
    ASSERT_EQ(paths["children"].size(), l.strokes.size());
    const Json& listed = (*Component(root, "Shape"))["paths"];
    ASSERT_EQ(listed.size(), l.strokes.size());
    std::set<std::string> animatorNames;
    for (auto& rule : (*Component(root, "Animator"))["rules"]) animatorNames.insert(rule["parameter"]);
    EXPECT_TRUE(animatorNames.count(title + "-letter") && animatorNames.count("Completed"));
    for (size_t k = 0; k < l.strokes.size(); ++k) {
      const Json& stroke = paths["children"][k];
      // A path is named after its number and the one after it, so the first stroke is Path-1-2 and
      // the second Path-2-3. The Shape's list and the Animator's parameters are built on the same
      // pair and must change together with it.
      std::string name = "Path-" + std::to_string(k + 1) + "-" + std::to_string(k + 2);
      EXPECT_EQ(stroke["name"], name);
      EXPECT_EQ(stroke["tag"], "Path");
      EXPECT_EQ(listed[k], title + "-letter/Paths/" + name);
      EXPECT_TRUE(animatorNames.count(title + "-" + std::to_string(k + 1) + "-" + std::to_string(k + 2)));
      const Json* path = Component(stroke, "Path");
      ASSERT_TRUE(path);
      // The numbers are 0 for an arc, 1 for a line and 2 for a dot; RunFinger below picks its fill
      // rule by the same values.
      EXPECT_EQ((*path)["fillMethod"], int(l.strokes[k].kind == StrokeKind::radial   ? 0
                                           : l.strokes[k].kind == StrokeKind::linear ? 1
                                                                                     : 2));
      const Json& children = stroke["children"];
      ASSERT_EQ(children.size(), 4u);
      EXPECT_EQ(children[0]["tag"], "Fill");
      EXPECT_EQ((*Component(children[0], "Image"))["fillAmount"], 0);
      EXPECT_EQ(children[1]["name"], "Colliders");
      EXPECT_FALSE(children[1]["children"].empty());
      for (auto& c : children[1]["children"]) EXPECT_EQ(c["tag"], "Collider");
      // The start comes after the body colliders: it is the top-most collider at the start point.
      EXPECT_EQ(children[2]["name"], "Start");
      EXPECT_EQ(children[2]["tag"], "Start");
      EXPECT_TRUE(Component(children[2], "CircleCollider2D"));
      EXPECT_EQ(children[3]["name"], "Numbers");
      ASSERT_EQ(children[3]["children"].size(), 1u);
      const Json& number = children[3]["children"][0];
      EXPECT_EQ(number["tag"], "Number");
      // Only a touch's first stroke draws its number; the others carry the switch of the start.
      EXPECT_EQ(Component(number, "Image") && Component(number, "Animator"), l.StartsTouch(k));
      // Combinations: every stroke of a run combines, the last one closes it.
      bool before = k > 0 && l.strokes[k - 1].combine;
      // For a run of three strokes whose combine flags are true, true, false, combineWithNextPath
      // is true for all three and isNextCombinePath only for the third. A stroke outside any run
      // has both false.
      EXPECT_EQ((*path)["combineWithNextPath"], l.strokes[k].combine || before);
      EXPECT_EQ((*path)["isNextCombinePath"], before && !l.strokes[k].combine);
    }
    Json placeholder = Read("templates/letters/placeholders/" + l.enumerator + ".json")["nodes"][0];
    EXPECT_EQ((*Component(placeholder, "RectTransform"))["sizeDelta"],
              (*Component(root, "RectTransform"))["sizeDelta"]);
    EXPECT_EQ((*Component(placeholder, "LetterOffset"))["yPos"], (*Component(root, "LetterOffset"))["yPos"]);
  }
}

TEST_F(GeneratedLetters, TheCatalogueHoldsTheCodeTableInOrder) {
  Json manager = Read("templates/letters/catalogue.json")["nodes"][0];
  const Json& shapes = (*Component(manager, "ShapesManager"))["shapes"];
  // The position in these lists is the position in the code table, so the order matters as much as
  // the content. Codes that share a letter repeat its template.
  ASSERT_EQ(shapes.size(), 52u);
  Json index = Read("templates/letters/letters.json");
  for (size_t i = 0; i < 52; ++i) {
    std::string e(content::EnumeratorName(codes->letters[i]));
    EXPECT_EQ(shapes[i]["gamePrefab"], "templates/letters/" + e + ".json");
    EXPECT_EQ(index["dummyLetterGO"][i], "templates/letters/placeholders/" + e + ".json");
    EXPECT_TRUE(fs::exists(*out / shapes[i]["gamePrefab"].get<std::string>()));
  }
}

// A robot finger runs along every stroke's centre line (from the index) through the fill rules of the
// tracing engine, with the values the template gives the stroke: every stroke completes, and a stroke
// combined with the next completes where the finger is already on the next start.
struct Fill {
  double amount = 0;
  bool complete = false;
  double completeAt = -1;  // fraction of the centre line where completion came
};

double Deg(double rad) {
  return rad * 57.29578;
}

// Feeds the points of a centre line one by one to the fill rule of the stroke's node and stops at
// the first that reaches completeOffset. The node must have a Path component and a fill child with
// an Image, as the results of the searches are used unchecked.
Fill RunFinger(const Json& node, const Json& points, double wobble) {
  const Json& path = *std::find_if(node["components"].begin(), node["components"].end(),
                                   [](const Json& c) { return c["type"] == "Path"; });
  const Json& fill = node["children"][0];
  const Json& image = *std::find_if(fill["components"].begin(), fill["components"].end(),
                                    [](const Json& c) { return c["type"] == "Image"; });
  // The size is read from the first component, so the templates must list the one with sizeDelta
  // first.
  const Json& rect = node["components"][0]["sizeDelta"];
  double cx = node["position"][0], cy = node["position"][1];
  double rotation = node.value("rotation", 0.0);
  double complete = path["completeOffset"];
  Fill f;
  // The furthest angle an arc accepts at the moment. It opens a quarter at a time, so the fill
  // cannot jump ahead to a part the finger has not come near.
  double targetQuarter = 90;
  size_t n = points.size();
  for (size_t i = 0; i < n && !f.complete; ++i) {
    double px = points[i][0], py = points[i][1];
    // The wobble pushes the finger sideways, alternating.
    if (i > 0 && wobble > 0) {
      // The step from the previous point, turned by 90 degrees and brought to length `wobble`, is
      // the push: moving along +x, odd points shift to +y and even ones to -y. Neighbouring points
      // must differ, since the step's length is a divisor.
      double dx = px - double(points[i - 1][0]), dy = py - double(points[i - 1][1]), len = std::hypot(dx, dy);
      double side = (i % 2 ? 1 : -1) * wobble;
      px += -dy / len * side, py += dx / len * side;
    }
    int method = path["fillMethod"];
    if (method == 2) {
      f.amount = 1;
    } else if (method == 0) {
      double s = image.value("fillClockwise", true) ? 1 : -1;
      std::string origin = image["fillOrigin"];
      // Turns the angle so that zero lies on the side where the fill begins, for either direction
      // of filling.
      double offset = origin == "Bottom" ? 0 : origin == "Right" ? 90 * s : origin == "Top" ? -180 : -90 * s;
      double dx = px - cx, dy = py - cy;
      // Filling clockwise from Top, a finger right of the centre gives -90, less 180 is -270, and
      // the 360 added below makes it 90. A finger straight below the centre gives 180, and one to
      // the left 270.
      double angle = Deg(std::atan2(-s * dx, -dy)) + offset;
      if (angle < 0) angle += 360;
      angle = std::clamp(angle, 0.0, 360.0) - double(path["radialAngleOffset"]);
      // A point outside the open part changes nothing. A finger slightly behind the origin
      // measures about 358 degrees and would otherwise complete the arc at its very start.
      if (angle < 0 || angle > targetQuarter) continue;
      // Passing half of the open part opens the next quarter: 50 degrees opens 180, 95 opens 270
      // and 140 opens 360. A point below 45 that opens nothing closes the arc back to 90. The
      // clamp holds the 450 reached past 180 at 360.
      if (angle >= targetQuarter / 2)
        targetQuarter += 90;
      else if (angle < 45)
        targetQuarter = 90;
      targetQuarter = std::clamp(targetQuarter, 90.0, 360.0);
      f.amount = std::fabs(angle / 360);
    } else {
      // The line runs through the node's centre in the direction theta, half its height H to each
      // side, from a to b. With centre (100, 50), H 80 and theta 0, a is (60, 50) and b is (140,
      // 50); a finger at (120, 58) is clamped to (120, 50) and fills 60 / 80 = 0.75.
      double theta = (rotation - double(path["offset"])) * 0.017453292;
      double H = rect[1];
      double hx = std::cos(theta) * H / 2, hy = std::sin(theta) * H / 2;
      double ax = cx - hx, ay = cy - hy, bx = cx + hx, by = cy + hy;
      px = std::clamp(px, std::min(ax, bx), std::max(ax, bx));
      py = std::clamp(py, std::min(ay, by), std::max(ay, by));
      f.amount = std::hypot(px - ax, py - ay) / std::hypot(bx - ax, by - ay);
    }
    // The place is kept as a fraction of the point list, 0 at the first point and 1 at the last. A
    // list of one point would divide by zero, so it counts as 0.
    if (f.amount >= complete) f.complete = true, f.completeAt = n > 1 ? double(i) / double(n - 1) : 0;
  }
  return f;
}

TEST_F(GeneratedLetters, ARobotFingerFillsEveryStrokeAlongItsGeometry) {
  Json index = Read("templates/letters/letters.json");
  for (const LetterStrokes& l : book->letters) {
    Json root = Read("templates/letters/" + l.enumerator + ".json")["nodes"][0];
    const Json& strokes = index["letters"][l.enumerator]["strokes"];
    for (size_t k = 0; k < l.strokes.size(); ++k) {
      SCOPED_TRACE(l.enumerator + " stroke " + std::to_string(k + 1));
      const Json& node = root["children"][2]["children"][k];
      double width = strokes[k]["width"];
      // Each stroke is run three times: on the centre line, a third of its width to the sides, and
      // with the wobble the index records for it.
      for (double wobble : {0.0, width / 3, double(strokes[k]["wobble"])}) {
        Fill f = RunFinger(node, strokes[k]["points"], wobble);
        EXPECT_TRUE(f.complete) << "wobble " << wobble << ": reached " << f.amount;
        if (!f.complete || !l.strokes[k].combine) continue;
        // Where it completed, the finger is inside the next stroke's start collider.
        const Json& pts = strokes[k]["points"];
        // Turns the fraction back into the point's index; rounding matters because a product such
        // as 6.9999 would otherwise be cut to 6 instead of 7.
        const Json& at = pts[size_t(std::lround(f.completeAt * double(pts.size() - 1)))];
        const Json& next = root["children"][2]["children"][k + 1];
        const Json& start = next["children"][2];
        double rot = next.value("rotation", 0.0) * 0.017453292;
        // The start is placed relative to its stroke, so it is turned by the stroke's rotation and
        // then moved by its position. With a rotation of 90, a start at (0, -40) lies 40 along +x
        // from the stroke's centre.
        double sx = start["position"][0], sy = start["position"][1];
        double wx = double(next["position"][0]) + sx * std::cos(rot) - sy * std::sin(rot);
        double wy = double(next["position"][1]) + sx * std::sin(rot) + sy * std::cos(rot);
        double radius = start["components"][0]["radius"];
        // `at` is the point on the centre line, while the finger was pushed up to `wobble` to its
        // side, so the bound is the collider's radius widened by that much.
        EXPECT_LT(std::hypot(double(at[0]) - wx, double(at[1]) - wy), radius + wobble);
      }
    }
  }
}

// Drawn into memory that held other bytes before, a stroke picture comes out the same: the row
// draws its letters again at each new size, so a picture whose pixels hang on leftover memory shows
// a spike that comes and goes (the rasteriser's own dashing did this at the end of curved guides).
TEST_F(GeneratedLetters, EveryStrokePictureDrawsTheSameWhateverTheMemoryHeldBefore) {
  // Fills eight blocks of each size from 16 bytes to 128 KB, doubling each time, and frees them
  // all on return. The freeing is what counts: the allocator can then hand the same bytes to the
  // rasteriser that runs next.
  auto dirtyHeap = [](unsigned char byte) {
    std::vector<std::unique_ptr<unsigned char[]>> blocks;
    for (size_t n = 16; n <= (128u << 10); n *= 2)
      for (int k = 0; k < 8; ++k) {  // more than the allocator keeps at hand for a size
        blocks.emplace_back(new unsigned char[n]);
        std::memset(blocks.back().get(), byte, n);
        asm volatile("" : : "r"(blocks.back().get()) : "memory");  // the bytes are written, not optimised out
      }
  };
  size_t pictures = 0;
  for (const LetterStrokes& l : book->letters)
    for (const auto& file : fs::directory_iterator(*out / "pictures/strokes" / l.enumerator)) {
      std::ifstream in(file.path());
      std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::string error;
      auto picture = platform::Picture::FromSvg(svg, error);
      ASSERT_TRUE(picture) << file.path() << ": " << error;
      ++pictures;
      for (double scale : {1.0, 1.7, 2.3}) {
        const int w = int(picture->Width() * scale), h = int(picture->Height() * scale);
        std::vector<std::vector<Uint32>> drawn;
        // One drawing follows memory full of zeros and the other memory full of ones, so a pixel
        // that depends on unset bytes has two different values to show.
        for (unsigned char byte : {0x00, 0xFF}) {
          dirtyHeap(byte);
          SDL_Surface* s = picture->Rasterise(w, h);
          ASSERT_TRUE(s) << file.path();
          drawn.emplace_back();
          // Copied row by row because the pitch, in bytes, may be larger than the pixels of a row;
          // padding at a row's end is not part of the picture and must not enter the comparison.
          for (int y = 0; y < s->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            drawn.back().insert(drawn.back().end(), row, row + s->w);
          }
          SDL_FreeSurface(s);
        }
        EXPECT_TRUE(drawn[0] == drawn[1])
            << l.enumerator << "/" << file.path().filename().string() << " at " << w << " x " << h;
      }
    }
  // Also guards the loops above: with empty folders they would compare nothing and the test would
  // pass.
  EXPECT_GT(pictures, 3 * book->letters.size()) << "a track, a guide and a fill for each letter at least";
}

}  // namespace
}  // namespace jejak::letters
