#pragma once
// A button: calls its onClick listeners when a press that began on it ends over it. While
// pressed (and the pointer still over it) it shows the press look: its target image's
// colour multiplied by pressedColor and the node scaled by pressedScale; a button that is
// not interactable takes no clicks and shows its image multiplied by disabledColor.
//
// Touch targets: the game's controls must be at least 48 dp on each side. The smallest
// screen the game is made for is a landscape phone 360 dp tall, where the 1080 canvas
// units of the reference height span 360 dp: so 48 dp is 144 canvas units. Scenes are
// checked with FindSmallTouchTargets in their tests rather than growing hit rectangles at
// run time, so what a child can press is exactly what they see.
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_event_system.h"

namespace platform {

class World;

/// 48 dp in canvas units on the smallest screen (see the note at the top).
constexpr float kMinTouchTargetUnits = 144;

class Button : public UiControl {
 public:
  bool interactable = true;
  /// The image whose colour shows the press look; null: the Image on the button's node.
  Ref<Image> targetGraphic;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.75f, 0.75f, 0.75f, 0.5f};
  float pressedScale = 0.95f;

  Event<> onClick;

  template <class F>
  void Fields(F& f) {
    f("interactable", interactable);
    f("targetGraphic", targetGraphic);
    f("pressedColor", pressedColor);
    f("disabledColor", disabledColor);
    f("pressedScale", pressedScale);
    f("onClick", onClick);
  }

  void AddListener(Event<>::Listener listener) { onClick.AddListener(std::move(listener)); }
  void RemoveAllListeners() { onClick.RemoveAllListeners(); }
  bool IsPressed() const { return pressed_; }

  void OnLoaded() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnFrame() override;
  void OnPress(Vec2 screen) override;
  void OnRelease(Vec2 screen, bool over) override;
  void OnPressCancelled() override;

 private:
  enum class Look { Normal, Pressed, Disabled };
  Image* Target() const;
  Look WantedLook() const;
  void ShowLook(Look look);

  bool pressed_ = false;
  Look look_ = Look::Normal;
  Color normalColor_{};
  Vec3 normalScale_{1, 1, 1};
  Ref<Image> tinted_;  // the image the current look was applied to
};

/// Live interactable controls of the world's canvases that are smaller than `minUnits`
/// canvas units on a side, as "node path (width x height)".
std::vector<std::string> FindSmallTouchTargets(World& world, float minUnits = kMinTouchTargetUnits);

}  // namespace platform
