#pragma once
namespace platform {
class ComponentRegistry;
}

namespace jejak {

/// The parents' corner, the children's pictures and the report page.
void RegisterParentsComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
