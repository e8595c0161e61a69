#pragma once
// The time spent on the current letter, counted in ticks of sleepTime (0.01 s) scheduled
// every 0.01 s; it drives the text of whole seconds and the progress bar.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace jejak {

class Progress;

class Timer : public platform::Component {
 public:
  platform::Ref<platform::Text> uiText;  ///< null: the text on the timer's own node
  int timeInSeconds = 0;
  platform::Ref<Progress> progress;
  bool isRunning = false;
  float timeCounter = 0;
  float sleepTime = 0.01f;

  template <class F>
  void Fields(F& f) {
    f("uiText", uiText);
    f("progress", progress);
  }

  void OnLoaded() override;
  void OnSceneStart() override { Start(); }

  /// Starts counting from 0; nothing while already running.
  void Start();
  void Stop();
  void Reset();
  /// One tick.
  void Wait();
  void ApplyTime();

  /// n in decimal, with a leading "0" when n is 9 or less.
  static std::string GetNumberWithZeroFormat(int n);
};

}  // namespace jejak
