#pragma once
// The centre lines of every letter's strokes, as the letter generator writes them next to the
// templates (templates/letters/letters.json): the robot finger follows these, in the letter's
// own units, so it traces what the letter was authored to be rather than what the colliders
// happen to allow.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace jejak::autotrace {

enum class StrokeKind { Radial, Linear, Point };

struct RobotStroke {
  std::string name;
  StrokeKind kind = StrokeKind::Linear;
  float width = 0;   ///< the drawn band (a dot: its diameter), letter units
  float wobble = 0;  ///< how far a child's finger wanders off the centre line, letter units
  bool combineWithNext = false;
  std::vector<platform::Vec2> points;  ///< the centre line from its start (one point for a dot)
};

struct RobotLetter {
  std::string enumerator;  ///< "sin"
  std::string title;       ///< what the letter's node name starts with
  std::string rootName;    ///< the letter node's full name
  std::string templatePath;
  std::vector<RobotStroke> strokes;  ///< in tracing order
};

class StrokeAtlas {
 public:
  static constexpr std::string_view kIndexPath = "templates/letters/letters.json";

  /// Reads the index from the asset folders.
  [[nodiscard]] bool Load(std::string& error);
  [[nodiscard]] bool LoadFile(const std::string& resolvedPath, std::string& error);

  const RobotLetter* ForRootName(std::string_view rootName) const;
  const RobotLetter* ForEnumerator(std::string_view enumerator) const;
  const std::string& Alphabets() const { return alphabets_; }
  /// The first code of the code table that picks the letter's template; 0 when none does.
  char CodeOf(const RobotLetter& letter) const;
  const std::vector<RobotLetter>& Letters() const { return letters_; }

 private:
  std::string alphabets_;
  std::vector<std::string> shapes_;  // template path per code
  std::vector<RobotLetter> letters_;
};

}  // namespace jejak::autotrace
