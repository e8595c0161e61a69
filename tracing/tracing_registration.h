#pragma once
namespace platform {
class ComponentRegistry;
}

namespace jejak {

/// The tracing components (letters, the tracing manager, timer, pencils, dialogs) by their class names.
void RegisterTracingComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
