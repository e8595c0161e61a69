#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace jejak::content {

/// Parses a JSON file; a missing or malformed file is a ContentError naming it.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

/// The string member `key` of `object`; a ContentError naming `where` when it is absent or not text.
std::string RequireString(const nlohmann::json& object, const char* key, const std::string& where);

}  // namespace jejak::content
