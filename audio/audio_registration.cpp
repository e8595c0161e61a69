/*
 * Ties the names used in scene files to the sound components and to the methods that events can
 * call on them.
 */
#include "audio/audio_registration.h"

#include "audio/play_audio.h"
#include "audio/play_audio_physic_2d.h"
#include "audio/sound_controller.h"
#include "platform/assets/component_registry.h"
#include "platform/audio/audio_clip.h"

namespace jejak {

void RegisterSoundComponents(platform::ComponentRegistry& registry) {
  // The spoken clips (letters, the tracing instructions, words, praise, prompts): the music gives
  // way to them.
  platform::AudioClip::SetSpeechFolders(
      {"audio/letters", "audio/instructions", "audio/words", "audio/praise", "audio/prompts"});
  // SoundController::BindsTo compares these operation names with its own literals, so a name
  // changed only here would make a bound slider look unbound and gain a second listener.
  registry.Register<SoundController>("SoundController")
      .Operation("SetMusicVolume", &SoundController::SetMusicVolume)
      .Operation("SetSfxVolume", &SoundController::SetSfxVolume);
  // PlayAudioClipId has two overloads; the lambda picks the one taking an id.
  registry.Register<PlayAudio>("PlayAudio")
      .Operation("PlayAudioClip", &PlayAudio::PlayAudioClip)
      .Operation("PlayAudioClipButton", &PlayAudio::PlayAudioClipButton)
      .Operation("PlayAudioClipJingle", &PlayAudio::PlayAudioClipJingle)
      .Operation("PlayAudioClipCompliment", &PlayAudio::PlayAudioClipCompliment)
      .Operation("PlayAudioClipCubaLagi", &PlayAudio::PlayAudioClipCubaLagi)
      .Operation("PlayAudioClipAlphabet", &PlayAudio::PlayAudioClipAlphabet)
      .Operation("SetAudioClipId", &PlayAudio::SetAudioClipId)
      .Operation("PlayAudioClipId", [](PlayAudio& p, int id) { p.PlayAudioClipId(id); });
  // No operations here: the component reacts to pointer events itself.
  registry.Register<PlayAudioPhysic2d>("PlayAudioPhysic2d");
}

}  // namespace jejak
