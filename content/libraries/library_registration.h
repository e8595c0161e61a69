#pragma once
namespace platform {
class ComponentRegistry;
}

namespace jejak {

/// WordsLibrary and JawiLibrary.
void RegisterLibraryComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
