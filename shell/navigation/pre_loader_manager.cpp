#include "shell/navigation/pre_loader_manager.h"

#include <memory>
#include <vector>

#include "platform/assets/scene_loader.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace jejak {

namespace {
// Clips decode when first played; the scene's own sources (its music) play at its first
// frame, so they are decoded in the wait (on the sound's helper thread when it decodes ahead).
void DecodeClips(const platform::Node& node) {
  for (auto* source : node.GetComponents<platform::AudioSource>())
    if (source->clip) source->clip->Prepare();
  for (auto& child : node.Children()) DecodeClips(*child);
}
}  // namespace

void PreLoaderManager::OnSceneStart() {
  // Two routines: the warm-up waits one frame so the preloader is on screen while it works,
  // and the load keeps its own clock, so `delay` 0 still loads on the next step.
  StartRoutine(IEWarmUp());
  StartRoutine(IELoadHome());
}

bool PreLoaderManager::WarmScene(platform::World& world, const std::string& name) {
  // Building the scene's tree off the world loads each asset it names once; the nodes are
  // dropped unused (they never went live), the assets stay in the cache for the real load.
  std::vector<std::unique_ptr<platform::Node>> roots;
  std::string error;
  if (platform::BuildSceneFile(world, "scenes/" + name + ".json", roots, error)) {
    for (auto& root : roots) DecodeClips(*root);
    return true;
  }
  platform::log::Error("preloader: cannot warm scene \"" + name + "\": " + error);
  return false;
}

platform::Routine PreLoaderManager::IEWarmUp() {
  co_await platform::NextFrame();
  WarmScene(GetWorld(), kHomeScene);
}

platform::Routine PreLoaderManager::IELoadHome() {
  co_await platform::Seconds(delay);
  GetWorld().LoadScene(kHomeScene);
}

}  // namespace jejak
