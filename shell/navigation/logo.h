#pragma once
// The first scene's logo: after sleepTime seconds it loads the next scene (the preloader).
// A tap anywhere (a full-screen button bound to LoadNextScene) skips the wait.
#include <string>

#include "platform/core/component.h"

namespace jejak {

class Logo : public platform::Component {
 public:
  float sleepTime = 5.0f;
  std::string nextSceneName;

  template <class F>
  void Fields(F& f) {
    f("sleepTime", sleepTime);
    f("nextSceneName", nextSceneName);
  }

  void OnSceneStart() override;
  /// The load step: loads nextSceneName; with no name the logo stays.
  void LoadNextScene();
};

}  // namespace jejak
