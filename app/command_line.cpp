// The command line read through the table of options (app/option_table.cpp): each option's row reads
// the words after it; what cannot work together is refused at the end.
#include <charconv>
#include <string_view>

#include "app/game_app.h"
#include "app/option_table.h"
#include "platform/core/assert.h"

namespace jejak {

// `at` is the index of the option itself in argv, so its own words begin at at + 1, and read_
// counts how many of them have been taken.
OptionWords::OptionWords(int argc, char** argv, int at, int words, std::string& error)
    : argc_(argc), argv_(argv), at_(at), words_(words), name_(argv[at]), error_(error) {}

bool OptionWords::Left() const {
  // With argc 4 and the option at 2, nothing read gives 3 < 4, so one word is left; once it is
  // read, 4 < 4 ends it.
  return at_ + read_ + 1 < argc_;
}

bool OptionWords::Next(std::string& word, const char* missing) {
  JEJAK_ASSERT(words_ == kEveryWord || read_ < words_, "an option read more words than its row gives it");
  if (!Left()) return Needs(missing);
  word = argv_[at_ + ++read_];
  return true;
}

std::string OptionWords::NextOrEmpty() {
  std::string word;
  return Left() && Next(word) ? word : "";
}

// The whole word must be a number: "12x" stops before its end and is refused, as is an empty word.
// A number too big for long long gets the same "at most" message as one above `max`. `out` may
// already hold the refused value, so callers must use it only after true.
bool OptionWords::Whole(long long& out, long long min, long long max) {
  std::string v;
  if (!Next(v)) return false;
  const char* end = v.data() + v.size();
  auto [stop, failure] = std::from_chars(v.data(), end, out);
  bool tooLarge = failure == std::errc::result_out_of_range || (failure == std::errc() && out > max);
  if (v.empty() || tooLarge || failure != std::errc() || stop != end || out < min)
    return Needs("a whole number of " +
                 (tooLarge ? "at most " + std::to_string(max) : "at least " + std::to_string(min)) +
                 ", not \"" + v + "\"");
  return true;
}

bool OptionWords::Rest(std::vector<std::string>& words, const char* missing) {
  if (!Left()) return Needs(missing);
  words.assign(argv_ + at_ + 1, argv_ + argc_);
  // Counts every remaining word as read, so the parser's loop ends after this option: with argc 5
  // and the option at 2, read_ is 2 and i moves to 4, the last word.
  read_ = argc_ - at_ - 1;
  return true;
}

bool OptionWords::Needs(const std::string& what) {
  return Refuse(name_ + " needs " + what);
}

bool OptionWords::Refuse(std::string message) {
  error_ = std::move(message);
  return false;
}

// "1280x800": both sides whole numbers, at least the window's smallest size and at most 16384.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  // from_chars must use up the whole side, so "1280x800x" fails on its second side, "800x". A side
  // is written before its range is checked, so `width` and `height` mean something only when both
  // pass.
  auto side = [](std::string_view v, int min, int& out) {
    auto [stop, failure] = std::from_chars(v.data(), v.data() + v.size(), out);
    return !v.empty() && failure == std::errc() && stop == v.data() + v.size() && out >= min && out <= 16384;
  };
  std::string_view t = text;
  return side(t.substr(0, x), 480, width) && side(t.substr(x + 1), 270, height);
}

namespace {

// Options that cannot work together are refused rather than ignored.
bool CheckTogether(const AppOptions& o, std::string& error) {
  if (o.soakSeconds > 0 && !o.headless) {
    error = "--soak needs --headless";
    return false;
  }
  // Level 0 counts as a level asked for; only a negative one means none was given.
  if (o.trace.level >= 0 && o.trace.traceWord.empty() && !o.trace.Autotrace()) {
    error = "--level needs a word (--trace WORD or --autotrace WORD)";
    return false;
  }
  return CheckGameAutoplayOptions(o.autoplayGame, error);
}

}  // namespace

bool ParseCommandLine(int argc, char** argv, AppOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const CommandLineOption* option = FindOption(argv[i]);
    if (!option) {
      error = "unknown option \"" + std::string(argv[i]) + "\"";
      return false;
    }
    // The reader holds `error` by reference, so a row that returns false through Needs or Refuse
    // has already left its message there.
    OptionWords words(argc, argv, i, option->words, error);
    if (!option->parse(words, options)) return false;
    JEJAK_ASSERT(option->words == kEveryWord || words.Read() == option->words,
                 "an option read fewer words than its row gives it");
    // Steps over the option's words; otherwise the next turn would look them up as options.
    i += words.Read();
  }
  return CheckTogether(options, error);
}

}  // namespace jejak
