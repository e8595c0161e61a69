#pragma once
// What every autoplay robot does with a scene: play frames until something holds, tap the screen
// or a UI element by its path, press the back key. The map robots build on it.
#include <ostream>
#include <string>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace jejak::autoplay {

class SceneRobot {
 public:
  SceneRobot(platform::World& world, std::ostream& out) : world_(world), out_(out) {}

  /// Plays frames until `done` holds, at most `seconds` of game time.
  template <class F>
  bool PlayUntil(F done, float seconds) {
    double end = world_.GetTime().time + seconds;
    while (!done()) {
      if (world_.GetTime().time > end) return false;
      world_.Step();
    }
    return true;
  }
  void Play(float seconds) {
    PlayUntil([] { return false; }, seconds);
  }
  bool InScene(const std::string& name, float seconds) {
    return PlayUntil([&] { return world_.ActiveSceneName() == name; }, seconds);
  }

  void Tap(platform::Vec2 screen) {
    auto& input = world_.Get<platform::Input>();
    input.QueuePointerMove(screen);
    input.QueuePointerDown(screen);
    world_.StepFrames(2);
    input.QueuePointerUp(screen);
    world_.StepFrames(2);
  }

  /// Taps a UI element of the scene by its path ("Canvas/Panel/Button").
  bool TapUi(const std::string& path) {
    platform::Node* node = FindPath(path);
    auto* rect = node ? node->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect || !node->ActiveInHierarchy()) {
      out_ << "autoplay: no button " << path << " in scene " << world_.ActiveSceneName() << "\n";
      return false;
    }
    Tap(rect->ScreenRect().Center());
    return true;
  }

  void PressBack() {
    auto& input = world_.Get<platform::Input>();
    input.QueueKey(platform::Key::Back, true);
    world_.StepFrames(1);
    input.QueueKey(platform::Key::Back, false);
    world_.StepFrames(1);
  }

  /// From the logo through the preloader to the home screen, its module panel in and any greeting
  /// prompt closed by its close button, as a child would. False (said on the output) when home never came.
  bool ArriveHome(const char* robot) {
    if (!InScene("home", 30)) {
      out_ << robot << ": the home screen did not open (scene " << world_.ActiveSceneName() << ")\n";
      return false;
    }
    Play(1.5f);  // the module panel slides in
    for (const char* prompt : {"Canvas/Panel Message", "Canvas/Panel Review"})
      if (platform::Node* panel = FindPath(prompt); panel && panel->ActiveInHierarchy()) {
        TapUi(std::string(prompt) + "/Box/Close Button");
        Play(0.8f);
      }
    return true;
  }

  /// A node by its path from a root of the scene ("Levels/Go Button").
  platform::Node* FindPath(const std::string& path) const {
    size_t slash = path.find('/');
    platform::Node* root = world_.FindByName(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->Find(path.substr(slash + 1));
  }

 protected:
  platform::World& world_;
  std::ostream& out_;
};

}  // namespace jejak::autoplay
