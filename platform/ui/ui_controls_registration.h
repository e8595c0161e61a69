#pragma once
namespace platform {

class ComponentRegistry;

/// Button, Slider, GridLayoutGroup, ScrollRect and InputField.
void RegisterUiControlComponents(ComponentRegistry& registry);

}  // namespace platform
