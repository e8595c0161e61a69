#pragma once
namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace jejak {
/// LoadScene, Logo, PreLoaderManager, EscapeEvent, BackButton and Dialog.
void RegisterNavigationComponents(platform::ComponentRegistry& registry);
}  // namespace jejak
