#pragma once
// The JSON library, for the files that read, build or look into JSON values.
#include <nlohmann/json.hpp>

#include "platform/assets/json_fwd.h"
