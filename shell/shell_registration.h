#pragma once
namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace jejak {
/// The home screen, prompts, outside links and the parent gate.
void RegisterShellComponents(platform::ComponentRegistry& registry);
}  // namespace jejak
