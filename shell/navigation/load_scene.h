#pragma once
// The scene changer every other part of the game uses (LoadScene::instance). Every load
// replaces the current scene at the end of the frame; a name that names no scene is
// refused by the engine with its log line and the current scene goes on.
#include <string>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/schedule/routine.h"

namespace jejak {

class LoadScene : public platform::Component {
 public:
  /// The last one loaded (no duplicate check).
  static platform::Ref<LoadScene> instance;

  /// Target of the loads without a name; editor-set, and written by level buttons.
  std::string sceneName;
  /// Seconds of the delayed load and the delayed quit.
  float delayTime = 0;

  template <class F>
  void Fields(F& f) {
    f("sceneName", sceneName);
    f("delayTime", delayTime);
  }

  void OnLoaded() override { instance = this; }

  void GoToScene(const std::string& name);
  void SetSceneName(const std::string& levelName) { sceneName = levelName; }
  void LoadLevel();
  void LoadLevel(int levelID);
  void LoadLevel(const std::string& levelName);
  /// Loads the active scene again from its start.
  void RestartLevel();
  /// Loads, after delayTime, the sceneName of the moment of the call.
  void LoadLevelWithDelay();
  void LoadLevelWithDelay(const std::string& levelID);
  /// Switches the transition panel on and plays its "transition in"; the panel's own
  /// content loads sceneName when its animation ends. Loads nothing by itself.
  void LoadLevelWithTransition(platform::Node* go);
  void QuitApplication();
  void QuitApplicationWithDelay();
  /// The scene named by "Current Coloring Menu" (nothing writes it: stays put).
  void LoadPreviousColoringMenu();
  /// The level map named by "Current Scene": the way back from a level to its map.
  void LoadPreviousSetScene();
  /// A routine (not started) that waits and then destroys go; the caller starts it.
  platform::Routine DestroyAfter(float seconds, platform::Node* go);

 private:
  platform::Routine IELoadAfter(float seconds, std::string name);
  platform::Routine IEQuitAfter(float seconds);
};

}  // namespace jejak
