#pragma once
// What the report tells a parent about the current child, from the child's settings store: each
// letter's best stars and how often it was traced, the letters with the most errors (to practise),
// the words traced, the mini games played and the minutes played on each of the last fourteen
// days. Figures only; ReportPage shows them.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/settings/settings_store.h"

namespace jejak {

struct ProgressReport {
  static constexpr int kDays = 14;
  static constexpr int kPractiseLetters = 5;
  /// The mini games, by their scene names, in the chooser's order.
  static const std::vector<std::string>& MiniGames();

  struct Letter {
    std::string letter;  ///< the alphabet's name of the letter ("alif")
    int bestStars = 0;   ///< 0..3
    int traced = 0;
    int errors = 0;
  };
  std::vector<Letter> letters;  ///< in alphabet order
  /// Up to five letters with errors, the most first (alphabet order among equals).
  std::vector<std::string> practise;
  std::vector<std::pair<std::string, int>> words;  ///< letter codes, times traced; in the order first traced
  std::vector<std::pair<std::string, int>> games;  ///< scene name, times played; games never played left out
  std::vector<std::pair<std::string, int>> days;   ///< date, seconds played; oldest first, today last
  int lettersTraced = 0;                           ///< letters traced at least once

  /// The report of `store` for the letters named `alphabet` (in album order), with `today` the last day.
  static ProgressReport Of(const SettingsStore& store, const std::vector<std::string>& alphabet,
                           std::string_view today);
};

}  // namespace jejak
