#pragma once
// The word carrier: the sounds and pictures of the chosen level, carried across the scene change
// into the game scene on a node named "WordPassInfo" that outlives its scene (a DontDestroy beside
// it). Plain values (the word, the level, the word index) go through the settings store instead.
//
// The first carrier loaded stays and keeps its values; a copy arriving with a later scene removes
// its own node. A level button writes only the members it has a value for. The tracing scene reads
// the carrier at start and when the word is complete, then destroys its node; the next scene with a
// carrier brings a fresh one. The carrier holds references to project assets only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/template.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/picture.h"

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace jejak {

/// A colour as four bytes, red, green, blue, alpha.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  template <class F>
  void Fields(F& f) {
    f("r", r);
    f("g", g);
    f("b", b);
    f("a", a);
  }
  platform::Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

class WordPassInfo : public platform::Component {
 public:
  /// The node name the game scenes look the carrier up by.
  static constexpr const char* kNodeName = "WordPassInfo";
  static platform::Ref<WordPassInfo> instance;
  static WordPassInfo* Instance() { return instance.Get(); }

  std::shared_ptr<platform::AudioClip> clipWord;
  std::shared_ptr<platform::AudioClip> clipSecondWord;
  std::shared_ptr<platform::Template> imageWordPrefab;
  Color32 imageWordColor;
  std::shared_ptr<platform::Picture> svgImageWord;
  std::string strWord;
  std::shared_ptr<platform::Picture> svgImageLetter;
  std::shared_ptr<platform::AudioClip> clipLetter;
  /// A reading level's word as its letters (each written alone), the level's letter among them (-1:
  /// none) and the form its place gives it ("isolated", "initial", "medial", "final"), so the word can
  /// be shown with that letter marked.
  std::vector<std::string> wordLetters;
  int letterIndex = -1;
  std::string letterForm;

  template <class F>
  void Fields(F& f) {
    f("clipWord", clipWord);
    f("clipSecondWord", clipSecondWord);
    f("imageWordPrefab", imageWordPrefab);
    f("imageWordColor", imageWordColor);
    f("svgImageWord", svgImageWord);
    f("strWord", strWord);
    f("svgImageLetter", svgImageLetter);
    f("clipLetter", clipLetter);
    f("wordLetters", wordLetters);
    f("letterIndex", letterIndex);
    f("letterForm", letterForm);
  }

  void OnLoaded() override;

  /// The carrier on the node named "WordPassInfo", as a game scene finds it; null when there is none.
  static WordPassInfo* Find(platform::World& world);

  // Setters for controls and animations of the content.
  void SetAudio(std::shared_ptr<platform::AudioClip> clip) { clipWord = std::move(clip); }
  void SetAudioSecondWord(std::shared_ptr<platform::AudioClip> clip) { clipSecondWord = std::move(clip); }
  void SetImagePrefab(std::shared_ptr<platform::Template> prefab) { imageWordPrefab = std::move(prefab); }
  void SetImageColor(Color32 color) { imageWordColor = color; }
  void SetSvgImageWord(std::shared_ptr<platform::Picture> picture) { svgImageWord = std::move(picture); }
  void SetStringWord(std::string word) { strWord = std::move(word); }
  void SetSvgLetter(std::shared_ptr<platform::Picture> picture) { svgImageLetter = std::move(picture); }
  void SetAudioLetter(std::shared_ptr<platform::AudioClip> clip) { clipLetter = std::move(clip); }
};

/// Stores a word index chosen by a control under "Words Index".
class SetWordIndex : public platform::Component {
 public:
  static platform::Ref<SetWordIndex> instance;

  template <class F>
  void Fields(F&) {}

  void OnLoaded() override { instance = this; }
  void SetIndex(int index);
};

/// Registers WordPassInfo and SetWordIndex for scene files.
void RegisterHandOffComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
