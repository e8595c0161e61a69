#pragma once
// Every option of the command line with its one-line meaning: what --help prints. The README's table
// of options lists the same names (a test holds the two together); add a row to both.
#include <span>
#include <string>

namespace jejak {

struct OptionHelp {
  const char* name;      ///< "--frames"
  const char* argument;  ///< "N", or "" for a switch
  const char* meaning;   ///< one line
};

std::span<const OptionHelp> OptionTable();
/// The usage line and one line per option.
std::string HelpText();
/// "jejak-jawi 0.1.0"
std::string VersionText();

}  // namespace jejak
