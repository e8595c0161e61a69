/*
 * Turns file and parser failures into a false result with a message, so that the content loaders
 * can chain their checks without handling exceptions.
 */
#include "content/json_file.h"

#include <fstream>

namespace jejak::content {

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot open";
    return false;
  }
  try {
    out = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {  // the parser's way to fail; it stops here
    error = file.string() + ": " + e.what();
    return false;
  }
  return true;
}

bool RequireString(const nlohmann::json& object, const char* key, const std::string& where, std::string& out,
                   std::string& error) {
  auto it = object.find(key);
  // The type test must come before the get below, which throws on a value that is not text; on
  // failure the caller's string keeps its old value.
  if (it == object.end() || !it->is_string()) {
    error = where + ": needs a text \"" + key + "\"";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace jejak::content
