/*
 * Counts time by adding a fixed step on each scheduled tick instead of reading a clock, then
 * passes the fractional count to the progress bar.
 */
#include "tracing/timer/timer.h"

#include "platform/core/node.h"
#include "tracing/timer/progress.h"

namespace jejak {

void Timer::OnLoaded() {
  if (!uiText) uiText = GetNode().GetComponent<platform::Text>();
  Start();
}

void Timer::Start() {
  // OnLoaded and OnSceneStart both call this; the guard prevents a second repeating tick.
  if (isRunning) return;
  timeInSeconds = 0;
  isRunning = true;
  timeCounter = 0;
  sleepTime = 0.01f;
  InvokeRepeating([this] { Wait(); }, 0, sleepTime);
}

void Timer::Stop() {
  if (!isRunning) return;
  isRunning = false;
  CancelInvoke();
}

void Timer::Reset() {
  // Start returns early while running, so Stop must come first.
  Stop();
  Start();
}

void Timer::Wait() {
  timeCounter += sleepTime;
  timeInSeconds = int(timeCounter);
  ApplyTime();
  if (progress) progress->SetProgress(timeCounter);
}

void Timer::ApplyTime() {
  if (uiText) uiText->text = std::to_string(timeInSeconds);
}

std::string Timer::GetNumberWithZeroFormat(int n) {
  return (n <= 9 ? "0" : "") + std::to_string(n);
}

}  // namespace jejak
