#include "tracing/shapes/shapes_manager.h"

#include "platform/core/world.h"

namespace jejak {

platform::Ref<ShapesManager> ShapesManager::instance;

void ShapesManager::OnLoaded() {
  if (instance && instance.Get() != this) {
    GetWorld().Destroy(GetNode());
    return;
  }
  instance = this;
  if (!GetNode().Parent()) GetNode().KeepAcrossScenes();
}

}  // namespace jejak
