/*
 * Requests a scene from a coroutine whose frame owns the name, copied in by value.
 */
#include "shell/navigation/scene_loader.h"

namespace jejak {

platform::Routine SceneLoader::LoadSceneAsync(platform::World& world, std::string sceneName) {
  if (sceneName.empty()) co_return;
  world.LoadScene(sceneName);
  co_await platform::NextFrame();
}

}  // namespace jejak
