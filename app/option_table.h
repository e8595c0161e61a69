#pragma once
// Every option of the command line in one table: its name, the words that follow it, its one-line
// meaning and the small parser that reads those words into AppOptions. ParseCommandLine and --help
// both go through the table. The README's table of options lists the same names (a test holds the two
// together): a new option is one row here and one row there.
#include <span>
#include <string>
#include <vector>

namespace jejak {

struct AppOptions;

/// How many words follow an option's name: kEveryWord takes all that are left.
inline constexpr int kEveryWord = -1;

/// The words after one option's name, handed to its parser one by one. What is refused is said in
/// `error`, naming the option.
class OptionWords {
 public:
  /// argv[at] is the option's name; it may read `words` words after it (kEveryWord: all of them).
  OptionWords(int argc, char** argv, int at, int words, std::string& error);

  const std::string& Name() const { return name_; }
  /// The next word; false with "NAME needs MISSING" when the command line has ended.
  [[nodiscard]] bool Next(std::string& word, const char* missing = "a value");
  /// The next word, or "" when the command line has ended (the option's own check refuses it).
  std::string NextOrEmpty();
  /// The next word as a whole number from `min` to `max`: digits only, and one that does not fit is
  /// refused, never wrapped.
  [[nodiscard]] bool Whole(long long& out, long long min, long long max);
  /// Every word that is left; false with "NAME needs MISSING" when there is none.
  [[nodiscard]] bool Rest(std::vector<std::string>& words, const char* missing);
  /// false with "NAME needs WHAT".
  bool Needs(const std::string& what);
  /// false with `message` as it stands.
  bool Refuse(std::string message);
  /// Words read so far.
  int Read() const { return read_; }

 private:
  bool Left() const;

  int argc_;
  char** argv_;
  int at_;
  int words_;
  int read_ = 0;
  std::string name_;
  std::string& error_;
};

/// Reads an option's words into the options; false with the error said through `words`.
using OptionParser = bool (*)(OptionWords& words, AppOptions& options);

struct CommandLineOption {
  const char* name;      ///< "--frames"
  const char* argument;  ///< what follows it in --help: "N", "MAP N", "WORD...", or "" for a switch
  int words;             ///< how many words follow it: 0, 1, 2 or kEveryWord
  const char* meaning;   ///< one line
  OptionParser parse;
};

/// Every option, in --help's order.
std::span<const CommandLineOption> OptionTable();
/// The row of `name` (or of its short form, "-h"); nullptr for an unknown option.
const CommandLineOption* FindOption(const std::string& name);
/// The usage line and one line per option.
std::string HelpText();
/// "jejak-jawi 0.1.0"
std::string VersionText();

}  // namespace jejak
