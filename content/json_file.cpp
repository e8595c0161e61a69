#include "content/json_file.h"

#include <fstream>

#include "content/content_error.h"

namespace jejak::content {

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file.string() + ": cannot open");
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw ContentError(file.string() + ": " + e.what());
  }
}

std::string RequireString(const nlohmann::json& object, const char* key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) throw ContentError(where + ": needs a text \"" + key + "\"");
  return it->get<std::string>();
}

}  // namespace jejak::content
