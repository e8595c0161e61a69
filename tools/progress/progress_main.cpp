// jejak-progress: prints or writes a map's progress file (a list of integers).
//   jejak-progress read FILE          elements joined by commas on one line
//   jejak-progress write FILE 0,1,2   an empty list argument writes an empty list
// Exit status: 0 on success, 2 on any failure or misuse (the reason goes to stderr).
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "maps/level_files/int_list_file.h"

namespace {

constexpr int kFailed = 2;

int Usage(std::FILE* to) {
  std::fputs(
      "usage: jejak-progress read FILE\n"
      "       jejak-progress write FILE LIST   (LIST: decimal integers joined by commas, may be empty)\n",
      to);
  return kFailed;
}

bool ParseList(std::string_view text, std::vector<int32_t>& values, std::string& error) {
  values.clear();
  if (text.empty()) return true;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    std::string_view piece =
        text.substr(start, comma == std::string_view::npos ? text.size() - start : comma - start);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) {
      error = "not a 32-bit decimal integer: \"" + std::string(piece) + "\"";
      return false;
    }
    values.push_back(value);
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

int Read(const char* file) {
  std::vector<int32_t> values;
  std::string error;
  if (!jejak::ReadIntListFile(file, values, error)) {
    std::fprintf(stderr, "jejak-progress: %s: %s\n", file, error.c_str());
    return kFailed;
  }
  std::string line;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) line += ',';
    line += std::to_string(values[i]);
  }
  std::printf("%s\n", line.c_str());
  return 0;
}

int Write(const char* file, const char* list) {
  std::vector<int32_t> values;
  std::string error;
  if (!ParseList(list, values, error)) {
    std::fprintf(stderr, "jejak-progress: %s\n", error.c_str());
    return kFailed;
  }
  if (!jejak::WriteIntListFile(file, values, error)) {
    std::fprintf(stderr, "jejak-progress: %s: %s\n", file, error.c_str());
    return kFailed;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "read" && argc == 3) return Read(argv[2]);
  if (command == "write" && argc == 4) return Write(argv[2], argv[3]);
  if ((command == "--help" || command == "-h") && argc == 2) {
    Usage(stdout);
    return 0;
  }
  return Usage(stderr);
}
