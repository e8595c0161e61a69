#pragma once
namespace platform {
class ComponentRegistry;
}

namespace jejak {

/// The gallery scene's own helpers (ClickCounter, SliderReadout).
void RegisterGalleryComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
