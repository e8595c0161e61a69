/*
 * Gives the world a build list of one scene, "logo", and the builder that makes it: a single
 * camera node tagged MainCamera. Any other name fills error and returns false, leaving roots as
 * they were.
 */
#include "app/starter_scene.h"

#include "platform/core/camera.h"
#include "platform/log/log.h"

namespace jejak {

void RegisterStarterScenes(platform::World& world) {
  world.SetBuildList({"logo"});
  world.SetSceneBuilder([](platform::World& w, const std::string& name,
                           std::vector<std::unique_ptr<platform::Node>>& roots, std::string& error) {
    if (name != "logo") {
      error = "unknown scene \"" + name + "\"";
      return false;
    }
    auto cam = w.NewDetachedNode("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<platform::Camera>();
    roots.push_back(std::move(cam));
    return true;
  });
}

}  // namespace jejak
