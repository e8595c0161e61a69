/*
 * Turns the raw counters of a settings store into the figures of the report, without writing to
 * the store. The letters come first, because the practice list is picked from them; words, games
 * and days are then read independently. Negative counters never reach the result: they are raised
 * to 0 or, for games, left out.
 */
#include "shell/parents/progress_report.h"

#include <algorithm>

#include "platform/time/calendar.h"
#include "shell/settings/album_keys.h"
#include "shell/settings/parent_keys.h"

namespace jejak {

// These names also form the store keys that Of reads, so changing one cuts the report off from the
// counts kept under the old name.
const std::vector<std::string>& ProgressReport::MiniGames() {
  static const std::vector<std::string> games{"Kumpul Huruf", "Padan Kad", "Siapa Nama Saya", "Siapa Saya",
                                              "Membaca Huruf Jawi"};
  return games;
}

ProgressReport ProgressReport::Of(const SettingsStore& store, const std::vector<std::string>& alphabet,
                                  std::string_view today) {
  ProgressReport report;
  // The position in the alphabet matters: album ids start at 1, so index 0 reads the stars of
  // shape 1.
  for (size_t i = 0; i < alphabet.size(); ++i) {
    const std::string& name = alphabet[i];
    Letter letter{name};
    // The album keeps the stars of the letter's last play; the best of a word or a play is kept apart.
    letter.bestStars = std::clamp(
        std::max(store.GetInt(keys::LetterBestStarsKey(name)), store.GetInt(keys::ShapeStarsKey(int(i) + 1))),
        0, 3);
    letter.traced = std::max(0, store.GetInt(keys::LetterTracedKey(name)));
    letter.errors = std::max(0, store.GetInt(keys::LetterErrorsKey(name)));
    // Stars alone are enough to count a letter, even if its trace counter is 0.
    if (letter.traced > 0 || letter.bestStars > 0) ++report.lettersTraced;
    report.letters.push_back(letter);
  }

  // The pointers refer into report.letters, so that vector must not grow from here until the names
  // are copied out.
  std::vector<const Letter*> byErrors;
  for (const auto& letter : report.letters)
    if (letter.errors > 0) byErrors.push_back(&letter);
  std::stable_sort(byErrors.begin(), byErrors.end(),
                   [](const Letter* a, const Letter* b) { return a->errors > b->errors; });
  for (size_t i = 0; i < byErrors.size() && i < size_t(kPractiseLetters); ++i)
    report.practise.push_back(byErrors[i]->letter);

  std::string list = store.GetString(keys::kWordsTraced);
  // Splits at commas and skips empty pieces: "a,,b" gives a and b.
  for (size_t start = 0; start < list.size();) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::string codes = list.substr(start, end - start);
    if (!codes.empty())
      report.words.emplace_back(codes, std::max(0, store.GetInt(keys::WordTracedKey(codes))));
    start = end + 1;
  }

  for (const auto& game : MiniGames()) {
    // The reading game is played on two scenes, one per way its maps keep their levels.
    int played =
        store.GetInt(keys::MiniGamePlayedKey(game)) + store.GetInt(keys::MiniGamePlayedKey(game + " store"));
    if (played > 0) report.games.emplace_back(game, played);
  }

  // Counts back from 13 to 0, which puts today last. A day whose date comes back empty is kept
  // with 0 seconds, so there are still fourteen entries.
  for (int back = kDays - 1; back >= 0; --back) {
    std::string date = platform::DateDaysBefore(today, back);
    report.days.emplace_back(date,
                             date.empty() ? 0 : std::max(0, store.GetInt(keys::SecondsPlayedKey(date))));
  }
  return report;
}

}  // namespace jejak
