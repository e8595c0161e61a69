#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace jejak::content {

/// Handles the content listing flags of the game's command line (--list-letters, --list-words), reading
/// the data under AssetsRoot() (exitCode 1 when there is none). Returns false for any other flag. On a
/// content error the message goes to std::cerr and exitCode is 1; otherwise exitCode is 0.
bool HandleCommand(std::string_view flag, std::ostream& out, int& exitCode);

/// The same with an explicit assets folder.
bool HandleCommand(std::string_view flag, std::ostream& out, int& exitCode,
                   const std::filesystem::path& assetsRoot);

/// --to-jawi [--explain] WORD...: one line per word (or quoted phrase of up to three words), the word, a
/// tab and its Jawi spelling (content/rumi_to_jawi.h); with --explain, then a tab and the source or the
/// rules that gave it, for each word of a phrase. A word that cannot be spelled is named on err and makes
/// the exit code 1; a content error makes it 1 too.
int PrintJawiSpellings(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);
int PrintJawiSpellings(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
                       const std::filesystem::path& assetsRoot);

}  // namespace jejak::content
