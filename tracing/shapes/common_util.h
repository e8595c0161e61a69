#pragma once
// Stateless scene helpers shared by the tracing scenes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/core/node.h"

namespace platform {
class World;
}

namespace jejak {

class CommonUtil {
 public:
  /// The first direct child of `parent` with `tag`; grandchildren are not searched.
  static platform::Node* FindChildByTag(const platform::Node* parent, std::string_view tag);
  /// Every direct child of `parent` with `tag`, in child order.
  static std::vector<platform::Node*> FindChildrenByTag(const platform::Node* parent, std::string_view tag);
  /// Plays `clip` once on a temporary node "one shot audio" at `position`, destroyed after
  /// the clip's length. Nothing for a missing clip or a volume of 0.
  static void PlayOneShotClipAt(platform::World& world, const std::shared_ptr<platform::AudioClip>& clip,
                                platform::Vec3 position, float volume);
  /// n in decimal, with a leading "0" when n is 9 or less ("Group-01").
  static std::string IntToString(int n);
};

}  // namespace jejak
