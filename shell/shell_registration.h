#pragma once
#include "platform/assets/component_registry.h"

namespace jejak {
/// The home screen, prompts, outside links and the parent gate.
void RegisterShellComponents(platform::ComponentRegistry& registry);
}  // namespace jejak
