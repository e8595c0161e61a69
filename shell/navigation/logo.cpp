#include "shell/navigation/logo.h"

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace jejak {

void Logo::OnSceneStart() {
  Invoke([this] { LoadNextScene(); }, sleepTime);
}

void Logo::OnFrame() {
  if (skipOnTap && GetWorld().Get<platform::Input>().PointerDown()) LoadNextScene();
}

void Logo::LoadNextScene() {
  if (nextSceneName.empty()) return;
  CancelInvoke();  // a tap that skips ahead leaves no second load behind
  GetWorld().LoadScene(nextSceneName);
}

}  // namespace jejak
