#pragma once

namespace platform {
class ComponentRegistry;
}

namespace jejak {

/// Registers the scene helpers (SetActive, Destroyer, ButtonScaling, DontDestroy, ...) for scene files.
void RegisterSceneHelperComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
