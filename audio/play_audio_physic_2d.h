#pragma once
// A clip sounded by a press on this node's 2D collider: at the press (down) or when a press is
// released over the collider it began on (click). The other pointer kinds make no sound.
#include <array>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/math.h"

namespace jejak {

enum class MouseType { down = 0, up = 1, over = 2, exit = 3, click = 4 };

class PlayAudioPhysic2d : public platform::Component {
 public:
  MouseType mouseType = MouseType::down;
  std::shared_ptr<platform::AudioClip> clip;
  bool flagMouseDown = false;  ///< run-time: pressed on the collider
  bool flagMouseOver = false;  ///< run-time: the pointer is over the collider

  template <class F>
  void Fields(F& f) {
    f("mouseType", mouseType);
    f("clip", clip);
  }

  platform::AudioSource* PlaySound(const std::shared_ptr<platform::AudioClip>& sfx, platform::Vec3 location,
                                   bool loop);
  void PlayAudioClip(const std::shared_ptr<platform::AudioClip>& sfx);

  void OnPointerDown(const platform::PointerEvent&) override;
  void OnPointerOver(const platform::PointerEvent&) override;
  void OnPointerExit(const platform::PointerEvent&) override;
  void OnPointerUp(const platform::PointerEvent&) override;
};

}  // namespace jejak

template <>
struct platform::EnumNames<jejak::MouseType> {
  static constexpr std::array<const char*, 5> names{"down", "up", "over", "exit", "click"};
};
