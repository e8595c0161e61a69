#pragma once
#include "platform/assets/component_registry.h"

namespace jejak {
/// LoadScene, Logo, PreLoaderManager, EscapeEvent, BackButton and Dialog.
void RegisterNavigationComponents(platform::ComponentRegistry& registry);
}  // namespace jejak
