#pragma once
// A back-key handler: quits, goes back to the scene named by "Current Coloring Menu"
// (previousePage), goes back to the level map named by "Current Scene" (previousSetScene,
// falling back to sceneNameToLoad when no map was visited), or loads sceneNameToLoad.
#include <string>

#include "platform/core/component.h"

namespace jejak {

class BackButton : public platform::Component {
 public:
  bool previousePage = false;
  bool quitApplication = false;
  /// The tracing scene's way back: the map it was opened from, or sceneNameToLoad.
  bool previousSetScene = false;
  std::string sceneNameToLoad;

  template <class F>
  void Fields(F& f) {
    f("previousePage", previousePage);
    f("quitApplication", quitApplication);
    f("previousSetScene", previousSetScene);
    f("sceneNameToLoad", sceneNameToLoad);
  }

  void OnFrame() override;
  /// What the back key does, also bindable to an on-screen back button.
  void GoBack();
};

}  // namespace jejak
