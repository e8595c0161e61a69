#pragma once
// The JSON value type, declared only: for headers that pass JSON values by reference. A file that
// reads, builds or looks into a value includes platform/assets/json.h.
#include <nlohmann/json_fwd.hpp>

namespace platform {
using Json = nlohmann::json;
}  // namespace platform
