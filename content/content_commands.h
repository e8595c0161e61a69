#pragma once
#include <filesystem>
#include <ostream>
#include <string_view>

namespace jejak::content {

/// Handles the content listing flags of the game's command line (--list-letters, --list-words), reading
/// the data under AssetsRoot() (exitCode 1 when there is none). Returns false for any other flag. On a content error the message goes to
/// std::cerr and exitCode is 1; otherwise exitCode is 0.
bool HandleCommand(std::string_view flag, std::ostream& out, int& exitCode);

/// The same with an explicit assets folder.
bool HandleCommand(std::string_view flag, std::ostream& out, int& exitCode,
                   const std::filesystem::path& assetsRoot);

}  // namespace jejak::content
