/*
 * Finds tagged direct children, plays one-off sounds and pads numbers, keeping no state between
 * calls.
 */
#include "tracing/shapes/common_util.h"

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace jejak {

using platform::Node;

Node* CommonUtil::FindChildByTag(const Node* parent, std::string_view tag) {
  // A null parent is allowed, so callers can pass on a failed lookup unchecked; an empty tag
  // matches nothing.
  if (!parent || tag.empty()) return nullptr;
  for (auto& child : parent->Children())
    if (!child->IsDestroyed() && child->CompareTag(tag)) return child.get();
  return nullptr;
}

std::vector<Node*> CommonUtil::FindChildrenByTag(const Node* parent, std::string_view tag) {
  std::vector<Node*> out;
  if (!parent || tag.empty()) return out;
  for (auto& child : parent->Children())
    if (!child->IsDestroyed() && child->CompareTag(tag)) out.push_back(child.get());
  return out;
}

void CommonUtil::PlayOneShotClipAt(platform::World& world, const std::shared_ptr<platform::AudioClip>& clip,
                                   platform::Vec3 position, float volume) {
  if (!clip || volume == 0) return;
  Node& node = world.CreateNode("one shot audio");
  node.SetWorldPosition(position);
  auto& source = node.AddComponent<platform::AudioSource>();
  // With looping off, the sound ends by itself, and the explicit Play below starts it once clip
  // and volume are set.
  source.playOnAwake = false;
  source.loop = false;
  source.clip = clip;
  source.SetVolume(volume);
  source.Play();
  world.Destroy(node, clip->Length());
}

std::string CommonUtil::IntToString(int n) {
  // 7 gives "07", 12 stays "12" and 123 is not shortened.
  return (n <= 9 ? "0" : "") + std::to_string(n);
}

}  // namespace jejak
