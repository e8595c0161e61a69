#include "app/autotrace/stroke_atlas.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/assets/asset_cache.h"

namespace jejak::autotrace {

using Json = nlohmann::json;

bool StrokeAtlas::Load(std::string& error) {
  std::filesystem::path file = platform::ResolveAssetPath(std::string(kIndexPath), error);
  if (file.empty()) return false;
  return LoadFile(file.string(), error);
}

bool StrokeAtlas::LoadFile(const std::string& resolvedPath, std::string& error) {
  std::ifstream in(resolvedPath);
  if (!in) {
    error = resolvedPath + ": cannot be read";
    return false;
  }
  try {
    Json j = Json::parse(in);
    alphabets_ = j.at("alphabets").get<std::string>();
    shapes_ = j.at("shapes").get<std::vector<std::string>>();
    letters_.clear();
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
        if (kind == "radial")
          stroke.kind = StrokeKind::Radial;
        else if (kind == "linear")
          stroke.kind = StrokeKind::Linear;
        else if (kind == "point")
          stroke.kind = StrokeKind::Point;
        else
          throw std::runtime_error(enumerator + " " + stroke.name + ": unknown kind \"" + kind + "\"");
        stroke.width = s.at("width").get<float>();
        stroke.wobble = s.value("wobble", stroke.width / 3);
        stroke.combineWithNext = s.value("combineWithNext", false);
        for (auto& p : s.at("points")) stroke.points.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
        if (stroke.points.empty()) throw std::runtime_error(enumerator + " " + stroke.name + ": no points");
        letter.strokes.push_back(std::move(stroke));
      }
      letters_.push_back(std::move(letter));
    }
  } catch (const std::exception& e) {
    error = resolvedPath + ": " + e.what();
    return false;
  }
  return true;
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
  for (size_t i = 0; i < shapes_.size() && i < alphabets_.size(); ++i)
    if (shapes_[i] == letter.templatePath) return alphabets_[i];
  return 0;
}

}  // namespace jejak::autotrace
