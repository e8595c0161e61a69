/*
 * Reads the letter index from JSON into three members and answers lookups on them by linear
 * search. Load turns the asset path into a file path and hands over to LoadFile, which opens the
 * file, lets ReadAtlas fill the members and turns a thrown JSON error into text. ReadAtlas writes
 * straight into the members, so their contents count only after a load returned true. The lookups
 * return pointers into the letter vector, which a later load invalidates.
 */
#include "app/autotrace/stroke_atlas.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/assets/asset_cache.h"

namespace jejak::autotrace {

using Json = nlohmann::json;

bool StrokeAtlas::Load(std::string& error) {
  std::filesystem::path file = platform::ResolveAssetPath(std::string(kIndexPath), error);
  if (file.empty()) return false;
  return LoadFile(file.string(), error);
}

namespace {

bool ReadKind(const std::string& kind, StrokeKind& out) {
  if (kind == "radial")
    out = StrokeKind::Radial;
  else if (kind == "linear")
    out = StrokeKind::Linear;
  else if (kind == "point")
    out = StrokeKind::Point;
  else
    return false;
  return true;
}

// The atlas is the content tools' output: nlohmann's at() and get() throw on a missing or mistyped
// member, and ReadAtlas lets them; LoadFile catches them where they enter.
bool ReadAtlas(const Json& j, std::string& alphabets, std::vector<std::string>& shapes,
               std::vector<RobotLetter>& letters, std::string& error) {
  alphabets = j.at("alphabets").get<std::string>();
  shapes = j.at("shapes").get<std::vector<std::string>>();
  letters.clear();
  // items() walks a JSON object in key order, so the letters end up sorted by enumerator, whatever
  // their order in the file.
  for (auto& [enumerator, l] : j.at("letters").items()) {
    RobotLetter letter;
    letter.enumerator = enumerator;
    letter.title = l.at("title").get<std::string>();
    letter.rootName = l.at("rootName").get<std::string>();
    letter.templatePath = l.at("template").get<std::string>();
    for (auto& s : l.at("strokes")) {
      RobotStroke stroke;
      stroke.name = s.at("name").get<std::string>();
      std::string kind = s.at("kind").get<std::string>();
      if (!ReadKind(kind, stroke.kind)) {
        error = enumerator + " " + stroke.name + ": unknown kind \"" + kind + "\"";
        return false;
      }
      stroke.width = s.at("width").get<float>();
      // Needs the width read just before: a stroke of width 30 without its own wobble gets 10.
      stroke.wobble = s.value("wobble", stroke.width / 3);
      stroke.combineWithNext = s.value("combineWithNext", false);
      for (auto& p : s.at("points")) stroke.points.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
      // An empty array passes at() without throwing, so it is refused here; every stroke that is
      // kept has at least one point.
      if (stroke.points.empty()) {
        error = enumerator + " " + stroke.name + ": no points";
        return false;
      }
      letter.strokes.push_back(std::move(stroke));
    }
    letters.push_back(std::move(letter));
  }
  return true;
}

}  // namespace

bool StrokeAtlas::LoadFile(const std::string& resolvedPath, std::string& error) {
  std::ifstream in(resolvedPath);
  if (!in) {
    error = resolvedPath + ": cannot be read";
    return false;
  }
  bool read = false;
  try {
    read = ReadAtlas(Json::parse(in), alphabets_, shapes_, letters_, error);
  } catch (const Json::exception& e) {
    error = e.what();
  }
  // Both kinds of failure meet here, ReadAtlas's own message and the exception's text, and get the
  // file's path in front.
  if (!read) error = resolvedPath + ": " + error;
  return read;
}

const RobotLetter* StrokeAtlas::ForRootName(std::string_view rootName) const {
  for (auto& l : letters_)
    if (l.rootName == rootName) return &l;
  return nullptr;
}

const RobotLetter* StrokeAtlas::ForEnumerator(std::string_view enumerator) const {
  for (auto& l : letters_)
    if (l.enumerator == enumerator) return &l;
  return nullptr;
}

char StrokeAtlas::CodeOf(const RobotLetter& letter) const {
  // The two tables run in parallel, and stopping at the shorter one keeps both indexes in range.
  // With shapes {a, b, a} and codes "xyz", a letter using template a gets 'x'.
  for (size_t i = 0; i < shapes_.size() && i < alphabets_.size(); ++i)
    if (shapes_[i] == letter.templatePath) return alphabets_[i];
  return 0;
}

}  // namespace jejak::autotrace
