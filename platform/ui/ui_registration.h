#pragma once
namespace platform {

class ComponentRegistry;

/// RectTransform, Canvas, RectMask2D, Image, Text, Button, Slider, GridLayoutGroup, ScrollRect
/// and InputField.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace platform
