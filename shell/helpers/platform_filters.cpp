/*
 * Logs a line for the canvas scaler and switches the listed nodes at scene start, skipping empty
 * references.
 */
#include "shell/helpers/platform_filters.h"

#include "platform/log/log.h"

namespace jejak {

void IphoneCanvasScaler::OnLoaded() {
  platform::log::Write("IphoneCanvasScaler: not an iPhone, the canvas keeps its scale");
}

void UISetActiveAndroidIphoneFilter::OnSceneStart() {
  for (auto& go : goAndroidSetTrue)
    if (go) go->SetActive(true);
  for (auto& go : goAndroidSetFalse)
    if (go) go->SetActive(false);
}

}  // namespace jejak
