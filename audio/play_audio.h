#pragma once
// The clip player: every one-shot sound of a scene gets its own temporary node "TempAudio" with an
// audio source at the effects volume read from the store when the clip starts, removed when the
// clip ends, so any number of clips overlap. It also holds the scene's shared clip slots (a jingle,
// praise, try-again, a button click and a numbered list).
//
// A scene file adds one on any node; the last one loaded serves as PlayAudio::instance:
//   {"type": "PlayAudio", "audioJinggle": "audio/sfx/jingle.ogg",
//    "audioCompliment": ["audio/praise/bagus.ogg", ...], "audioCubaLagi": "audio/prompts/cuba_lagi.ogg",
//    "clipButton": "audio/sfx/click.ogg"}
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace jejak {

/// Plays `sfx` on a new root node "TempAudio" at `location` at the stored effects volume; a clip
/// that does not loop removes its node after its length. Null for an absent clip.
platform::AudioSource* PlayClipOnTempNode(platform::World& world,
                                          const std::shared_ptr<platform::AudioClip>& sfx,
                                          platform::Vec3 location, bool loop);

/// Plays an effect, praise or voice clip once at the stored effects volume: through the scene's
/// PlayAudio (PlayAudioClip) when it has one, else on a "TempAudio" node at `location`. Code that
/// sounds a clip of its own comes here, so no clip ever plays at a volume of its own choosing.
platform::AudioSource* PlayEffectClip(platform::World& world,
                                      const std::shared_ptr<platform::AudioClip>& clip,
                                      platform::Vec3 location = {0, 0, 0});

class PlayAudio : public platform::Component {
 public:
  static platform::Ref<PlayAudio> instance;

  std::shared_ptr<platform::AudioClip> audioJinggle;
  std::vector<std::shared_ptr<platform::AudioClip>> audioCompliment;
  std::shared_ptr<platform::AudioClip> audioCubaLagi;
  std::shared_ptr<platform::AudioClip> clipButton;
  std::vector<std::shared_ptr<platform::AudioClip>> audioClipList;
  int clipId = 0;  ///< loaded from "Audio Clip Id" when the scene starts
  bool playAudioAtStart = false;

  template <class F>
  void Fields(F& f) {
    f("audioJinggle", audioJinggle);
    f("audioCompliment", audioCompliment);
    f("audioCubaLagi", audioCubaLagi);
    f("clipButton", clipButton);
    f("audioClipList", audioClipList);
    f("clipId", clipId);
    f("playAudioAtStart", playAudioAtStart);
  }

  void OnLoaded() override;
  void OnSceneStart() override;

  /// The one place where a sound starts: a "TempAudio" node at `location`; its source is returned
  /// (a looping one lives until its holder removes the node). Null for an absent clip.
  virtual platform::AudioSource* PlaySound(const std::shared_ptr<platform::AudioClip>& sfx,
                                           platform::Vec3 location, bool loop);
  /// Plays `clip` once at this node; an absent clip plays nothing.
  void PlayAudioClip(const std::shared_ptr<platform::AudioClip>& clip);

  void PlayAudioClipButton();
  void PlayAudioClipJingle();
  /// One praise clip chosen at random (repeats allowed).
  void PlayAudioClipCompliment();
  void PlayAudioClipCubaLagi();
  /// Has no behaviour: letters are named by the tracing scene itself.
  void PlayAudioClipAlphabet() {}
  void SetAudioClipId(int id);
  void PlayAudioClipId();
  /// Plays audioClipList[id], but only while the current clipId is not negative.
  void PlayAudioClipId(int id);

 private:
  void PlayListed(int index);
};

}  // namespace jejak
