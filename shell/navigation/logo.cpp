#include "shell/navigation/logo.h"

#include "platform/core/world.h"

namespace jejak {

void Logo::OnSceneStart() {
  Invoke([this] { LoadNextScene(); }, sleepTime);
}

void Logo::LoadNextScene() {
  if (nextSceneName.empty()) return;
  CancelInvoke();  // a tap that skips ahead leaves no second load behind
  GetWorld().LoadScene(nextSceneName);
}

}  // namespace jejak
