#pragma once
namespace platform {

class ComponentRegistry;

/// SpriteRenderer, TextMesh, LineRenderer, ParticleEmitter, and the drawing side of the UI:
/// RectTransform, Canvas, RectMask2D, Image and Text.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace platform
