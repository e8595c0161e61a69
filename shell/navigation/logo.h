#pragma once
// The first scene's logo: after sleepTime seconds it loads the next scene (the preloader).
// With skipOnTap, a tap anywhere skips the wait (a child need not sit through it).
#include <string>

#include "platform/core/component.h"

namespace jejak {

class Logo : public platform::Component {
 public:
  float sleepTime = 5.0f;
  std::string nextSceneName;
  bool skipOnTap = false;

  template <class F>
  void Fields(F& f) {
    f("sleepTime", sleepTime);
    f("nextSceneName", nextSceneName);
    f("skipOnTap", skipOnTap);
  }

  void OnSceneStart() override;
  void OnFrame() override;
  /// The load step: loads nextSceneName; with no name the logo stays.
  void LoadNextScene();
};

}  // namespace jejak
