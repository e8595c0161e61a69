#pragma once
// The report's page in the parents' corner, for a parent to read at a glance: the 38 letters as a
// grid coloured by their best stars (grey, then light to strong) with how often each was traced, a
// bar for each of the last fourteen days, the letters to practise, the words and games; and the
// page saved as a picture a parent can send to a teacher (nothing leaves the device by itself).
//
// `goLetters` holds one tile per letter named "Letter " + its alphabet name, with a "Glyph" and a
// "Count" text; `goDays` one node per day with a "Bar" (its height the minutes) and a "Label".
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"
#include "shell/parents/progress_report.h"

namespace jejak {

class ReportPage : public platform::Component {
 public:
  static constexpr float kBarHeight = 200;  ///< canvas units of the tallest bar
  platform::Ref<platform::Text> textTitle, textDate, textMinutes, textPractise, textWords, textWordsJawi,
      textGames, textSaved;
  platform::Ref<platform::Node> goLetters, goDays;
  /// The tile's colour for 0, 1, 2 and 3 stars.
  std::vector<platform::Color> colorStars;
  platform::Color colorPractise{0.85f, 0.3f, 0.25f, 1};

  template <class F>
  void Fields(F& f) {
    f("textTitle", textTitle);
    f("textDate", textDate);
    f("textMinutes", textMinutes);
    f("textPractise", textPractise);
    f("textWords", textWords);
    f("textWordsJawi", textWordsJawi);
    f("textGames", textGames);
    f("textSaved", textSaved);
    f("goLetters", goLetters);
    f("goDays", goDays);
    f("colorStars", colorStars);
    f("colorPractise", colorPractise);
  }

  /// Fills the page with `report` of the child named `childName` (empty: "the child").
  void Show(const ProgressReport& report, const std::string& childName, const std::string& today);
  /// Draws the screen as it is (the page open over the corner) into `file` as a PNG; false with the
  /// reason in `error`.
  [[nodiscard]] bool SaveAs(const std::filesystem::path& file, std::string& error);
};

}  // namespace jejak
