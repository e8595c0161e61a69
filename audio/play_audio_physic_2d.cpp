/*
 * Sounds the clip at the node's world position, once through, in answer to pointer events. The
 * press handler plays it in down mode; in click mode the release handler does, when the flags set
 * by the press and over handlers are both still true.
 */
#include "audio/play_audio_physic_2d.h"

#include "audio/play_audio.h"
#include "platform/core/node.h"

namespace jejak {

platform::AudioSource* PlayAudioPhysic2d::PlaySound(const std::shared_ptr<platform::AudioClip>& sfx,
                                                    platform::Vec3 location, bool loop) {
  return PlayClipOnTempNode(GetWorld(), sfx, location, loop);
}

void PlayAudioPhysic2d::PlayAudioClip(const std::shared_ptr<platform::AudioClip>& sfx) {
  // A null clip is skipped here; PlaySound itself makes no such check.
  if (sfx) PlaySound(sfx, GetNode().WorldPosition(), false);
}

void PlayAudioPhysic2d::OnPointerDown(const platform::PointerEvent&) {
  if (mouseType == MouseType::down) PlayAudioClip(clip);
  flagMouseDown = true;
}

void PlayAudioPhysic2d::OnPointerOver(const platform::PointerEvent&) {
  flagMouseOver = true;
}

void PlayAudioPhysic2d::OnPointerExit(const platform::PointerEvent&) {
  flagMouseOver = false;
}

void PlayAudioPhysic2d::OnPointerUp(const platform::PointerEvent&) {
  if (flagMouseDown && flagMouseOver) {
    if (mouseType == MouseType::click) PlayAudioClip(clip);
    return;
  }
  flagMouseDown = false;
  flagMouseOver = false;
}

}  // namespace jejak
