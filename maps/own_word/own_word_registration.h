#pragma once
#include "platform/assets/component_registry.h"

namespace jejak {

/// The own-word map's components and the operations its keys bind.
void RegisterOwnWordComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
