#pragma once
// Per-platform scene adjustments. This build runs the Android-and-desktop branch: the other
// platform's fields are kept for the scene files but never read.
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/ui/canvas.h"

namespace jejak {

/// A canvas scale for the notched phones of another platform; here only a line to the log.
class IphoneCanvasScaler : public platform::Component {
 public:
  platform::Ref<platform::Canvas> canvas;
  platform::Vec2 normalScale{1920, 1080}, iphoneXScale{1920, 1080};
  bool adjustIphoneXCameraSize = false;
  platform::Ref<platform::Camera> cameraMain;
  float iphoneXCameraSize = 5;

  template <class F>
  void Fields(F& f) {
    f("canvas", canvas);
    f("normalScale", normalScale);
    f("iphoneXScale", iphoneXScale);
    f("adjustIphoneXCameraSize", adjustIphoneXCameraSize);
    f("cameraMain", cameraMain);
    f("iphoneXCameraSize", iphoneXCameraSize);
  }

  void OnLoaded() override;
};

/// Switches the listed nodes on, then the other list off, when the scene starts.
class UISetActiveAndroidIphoneFilter : public platform::Component {
 public:
  std::vector<platform::Ref<platform::Node>> goIOSSetTrue, goIOSSetFalse;
  std::vector<platform::Ref<platform::Node>> goAndroidSetTrue, goAndroidSetFalse;

  template <class F>
  void Fields(F& f) {
    f("goIOSSetTrue", goIOSSetTrue);
    f("goIOSSetFalse", goIOSSetFalse);
    f("goAndroidSetTrue", goAndroidSetTrue);
    f("goAndroidSetFalse", goAndroidSetFalse);
  }

  void OnSceneStart() override;
};

}  // namespace jejak
