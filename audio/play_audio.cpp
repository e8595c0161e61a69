/*
 * Starts clips on temporary nodes. The named play methods go through PlayAudioClip to the virtual
 * PlaySound and on to PlayClipOnTempNode, which reads the stored volume; PlayEffectClip joins at
 * PlaySound when the scene has a usable player. The numbered list is steered by clipId, loaded
 * from the store at scene start and written back by SetAudioClipId.
 */
#include "audio/play_audio.h"

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/sound_settings.h"

namespace jejak {

platform::Ref<PlayAudio> PlayAudio::instance;

platform::AudioSource* PlayClipOnTempNode(platform::World& world,
                                          const std::shared_ptr<platform::AudioClip>& sfx,
                                          platform::Vec3 location, bool loop) {
  if (!sfx) return nullptr;
  platform::Node& node = world.CreateNode("TempAudio");
  node.SetWorldPosition(location);
  auto& source = node.AddComponent<platform::AudioSource>();
  source.playOnAwake = false;
  source.clip = sfx;
  // Set once per clip: a later change of the stored volume does not reach a source already
  // playing.
  source.SetVolume(settings::SfxVolume(world.Get<SettingsStore>()));
  source.loop = loop;
  source.Play();
  if (!loop) world.Destroy(node, sfx->Length());
  return &source;
}

platform::AudioSource* PlayEffectClip(platform::World& world,
                                      const std::shared_ptr<platform::AudioClip>& clip,
                                      platform::Vec3 location) {
  if (!clip) return nullptr;
  PlayAudio* player = PlayAudio::instance.Get();
  // The player's own position then replaces `location`. A player of another world, or one no
  // longer live, is passed over.
  if (player && &player->GetWorld() == &world && player->IsLive())
    return player->PlaySound(clip, player->GetNode().WorldPosition(), false);
  return PlayClipOnTempNode(world, clip, location, false);
}

void PlayAudio::OnLoaded() {
  instance = this;
}

void PlayAudio::OnSceneStart() {
  // The stored id replaces the scene file's clipId, and must do so before the start clip is
  // chosen.
  clipId = GetWorld().Get<SettingsStore>().GetInt(keys::kAudioClipId);
  if (playAudioAtStart) PlayAudioClipId();
}

platform::AudioSource* PlayAudio::PlaySound(const std::shared_ptr<platform::AudioClip>& sfx,
                                            platform::Vec3 location, bool loop) {
  return PlayClipOnTempNode(GetWorld(), sfx, location, loop);
}

void PlayAudio::PlayAudioClip(const std::shared_ptr<platform::AudioClip>& clip) {
  if (clip) PlaySound(clip, GetNode().WorldPosition(), false);
}

void PlayAudio::PlayAudioClipButton() {
  PlayAudioClip(clipButton);
}

void PlayAudio::PlayAudioClipJingle() {
  PlayAudioClip(audioJinggle);
}

void PlayAudio::PlayAudioClipCompliment() {
  if (audioCompliment.empty()) return;
  PlayAudioClip(audioCompliment[size_t(platform::random::Range(0, int(audioCompliment.size())))]);
}

void PlayAudio::PlayAudioClipCubaLagi() {
  PlayAudioClip(audioCubaLagi);
}

void PlayAudio::SetAudioClipId(int id) {
  GetWorld().Get<SettingsStore>().SetInt(keys::kAudioClipId, id);
  clipId = id;
}

void PlayAudio::PlayAudioClipId() {
  if (clipId >= 0) PlayListed(clipId);
}

void PlayAudio::PlayAudioClipId(int id) {
  // The member clipId is only a gate here: at -1 nothing plays, at 0 an id of 2 plays entry 2.
  if (clipId >= 0) PlayListed(id);
}

void PlayAudio::PlayListed(int index) {
  // With four clips the valid indexes are 0 to 3; 4 is logged and plays nothing.
  if (index < 0 || size_t(index) >= audioClipList.size()) {
    platform::log::Write("PlayAudio: no clip " + std::to_string(index) + " among " +
                         std::to_string(audioClipList.size()));
    return;
  }
  PlayAudioClip(audioClipList[size_t(index)]);
}

}  // namespace jejak
