#pragma once
// The preloader: waits `delay` seconds and loads "home". During the wait it reads every
// asset the home scene names (pictures, fonts, clips, templates) into the asset cache, and
// decodes the clips its sources play, so the home scene's first frame does not stall on the
// disk and the decoders.
#include <string>

#include "platform/core/component.h"
#include "platform/schedule/routine.h"

namespace jejak {

class PreLoaderManager : public platform::Component {
 public:
  static constexpr const char* kHomeScene = "home";

  float delay = 0;

  template <class F>
  void Fields(F& f) {
    f("delay", delay);
  }

  void OnSceneStart() override;

  /// Reads the assets of scenes/<name>.json into the cache; false (logged) when the file
  /// cannot be built, in which case the load itself will say why.
  static bool WarmScene(platform::World& world, const std::string& name);

 private:
  platform::Routine IEWarmUp();
  platform::Routine IELoadHome();
};

}  // namespace jejak
