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
  // A new scene asks again for the letters it needs; the ones before are let go.
  GetWorld().OnSceneLoaded([self = platform::Ref<ShapesManager>(this)](const std::string&) {
    if (ShapesManager* catalogue = self.Get()) catalogue->ReleaseLetters();
  });
}

void ShapesManager::ReleaseLetters() {
  for (Shape& shape : shapes) shape.gamePrefab.Release();
}

}  // namespace jejak
