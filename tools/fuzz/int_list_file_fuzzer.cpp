// libFuzzer target for the progress-file reader: any input must be refused cleanly or
// decode to a list that survives a write/read round trip unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "maps/level_files/int_list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<int32_t> values;
  std::string error;
  if (!jejak::DecodeIntList(bytes, values, error)) {
    if (error.empty()) std::abort();  // every refusal must say why
    return 0;
  }
  // Each element came from four bytes actually present.
  if (values.size() * 4 > size) std::abort();
  std::vector<int32_t> again;
  if (!jejak::DecodeIntList(jejak::EncodeIntList(values), again, error) || again != values) std::abort();
  return 0;
}
