#pragma once
// The steps of a click that the four level-button kinds share: filling the word carrier, the
// button sound and the scene transition.
#include <memory>
#include <string>
#include <vector>

#include "content/handoff/word_pass_info.h"
#include "platform/assets/template.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/render/picture.h"

namespace jejak::level_button {

/// What a tracing level hands to the game scene; null members leave the carrier's value.
struct TracingHandOff {
  std::shared_ptr<platform::AudioClip> clipWord;
  std::shared_ptr<platform::AudioClip> clipSecondWord;
  std::shared_ptr<platform::Template> imageWordPrefab;
  Color32 imageWordColor;
  std::shared_ptr<platform::Picture> svgWord;
  /// The word in Rumi for the celebration card; always handed over (empty for a level without one),
  /// so no earlier level's word is shown.
  std::string strWord;
};

/// What a reading level hands over: the same pictures, the letter, and always its word.
struct ReadingHandOff {
  std::string word;
  std::shared_ptr<platform::AudioClip> clipWord;
  std::shared_ptr<platform::AudioClip> clipLetter;
  std::shared_ptr<platform::Template> imageWordPrefab;
  Color32 imageWordColor;
  std::shared_ptr<platform::Picture> svgWord;
  std::shared_ptr<platform::Picture> svgLetter;
  /// The word's letters, the level's letter among them and its form; always handed over.
  std::vector<std::string> wordLetters;
  int letterIndex = -1;
  std::string letterForm;
};

void FillCarrier(const TracingHandOff& handOff);
void FillCarrier(const ReadingHandOff& handOff);
void PlayButtonSound();
/// LoadScene's scene name = levelName, then its transition through `panel`.
void StartTransition(const std::string& levelName, platform::Node* panel);

}  // namespace jejak::level_button
