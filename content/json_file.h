#pragma once
// Reading the content's JSON files. Every reader here returns false with `error` naming the file
// and the entry when a file is missing or does not say what the game needs; the JSON parser's own
// exceptions are caught where they enter, in ReadJsonFile.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace jejak::content {

/// Parses a JSON file into `out`; false when it cannot be read or is not JSON.
[[nodiscard]] bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

/// The string member `key` of `object` into `out`; false (naming `where`) when it is absent or not text.
[[nodiscard]] bool RequireString(const nlohmann::json& object, const char* key, const std::string& where,
                                 std::string& out, std::string& error);

}  // namespace jejak::content
