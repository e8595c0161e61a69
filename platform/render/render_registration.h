#pragma once
namespace platform {

class ComponentRegistry;

/// SpriteRenderer, TextMesh, LineRenderer and ParticleEmitter.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace platform
