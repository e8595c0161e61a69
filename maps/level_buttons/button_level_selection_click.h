#pragma once
// The level buttons of the maps with per-level keys: ButtonLevelSelectionClick on tracing maps
// (beside a LevelUnlock), MembacaButtonLevelSelectionClick on reading maps (beside a
// MembacaLevelUnlock). A click on an open level hands its word, sounds and pictures to the game
// scene (the settings keys and the WordPassInfo carrier) and starts the scene transition. A
// release on a locked level does nothing at all, before it is even tested as a click.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/handoff/word_pass_info.h"
#include "maps/level_buttons/level_button_pointer.h"
#include "platform/assets/template.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/render/picture.h"

namespace jejak {

class LevelUnlockNode;

class ButtonLevelSelectionClick : public platform::Component, public LevelButtonPointer {
 public:
  /// The scene a click loads (the tracing scene).
  std::string levelName;
  platform::Ref<platform::Node> goPanelTransition;
  /// The letter codes to trace.
  std::string word;
  std::shared_ptr<platform::AudioClip> clipWord;
  std::shared_ptr<platform::AudioClip> clipSecondWord;
  std::shared_ptr<platform::Template> imageWordPrefab;
  Color32 imageWordColor;
  std::shared_ptr<platform::Picture> svgWord;
  /// The word in Rumi (empty for a letter).
  std::string strWord;
  /// Ask the node's LevelUnlock whether the level is open, and whether it pulses.
  bool checkLevelExist = true;
  /// This node's position among the level container's children (for a map with a store).
  int32_t setQuestionIndex = 0;

  template <class F>
  void Fields(F& f) {
    f("levelName", levelName);
    f("goPanelTransition", goPanelTransition);
    f("scaleOffsetX", scaleOffsetX);
    f("scaleOffsetY", scaleOffsetY);
    f("word", word);
    f("clipWord", clipWord);
    f("clipSecondWord", clipSecondWord);
    f("imageWordPrefab", imageWordPrefab);
    f("imageWordColor", imageWordColor);
    f("svgWord", svgWord);
    f("strWord", strWord);
    f("checkLevelExist", checkLevelExist);
    f("setQuestionIndex", setQuestionIndex);
  }

  void OnSceneStart() override { Start(GetNode()); }
  void OnPointerDown(const platform::PointerEvent&) override { Down(); }
  void OnPointerOver(const platform::PointerEvent&) override { Over(*this, Pulses()); }
  void OnPointerExit(const platform::PointerEvent&) override { Exit(*this, Pulses()); }
  void OnPointerUp(const platform::PointerEvent&) override;

  /// The steps of a click, after the click test.
  void Click();

 private:
  LevelUnlockNode* Level() const;
  bool Pulses() const;
};

class MembacaButtonLevelSelectionClick : public platform::Component, public LevelButtonPointer {
 public:
  /// The scene a click loads (the reading game).
  std::string levelName;
  platform::Ref<platform::Node> goPanelTransition;
  /// The level's word.
  std::string word;
  std::shared_ptr<platform::AudioClip> clipWord;
  std::shared_ptr<platform::Template> imageWordPrefab;
  Color32 imageWordColor;
  std::shared_ptr<platform::Picture> svgWord;
  std::shared_ptr<platform::AudioClip> clipLetter;
  std::shared_ptr<platform::Picture> svgLetter;
  std::vector<std::string> wordLetters;  ///< the word as its letters
  int32_t letterIndex = -1;              ///< the level's letter among them
  std::string letterForm;                ///< its form there: isolated, initial, medial or final
  bool checkLevelExist = true;

  template <class F>
  void Fields(F& f) {
    f("levelName", levelName);
    f("goPanelTransition", goPanelTransition);
    f("scaleOffsetX", scaleOffsetX);
    f("scaleOffsetY", scaleOffsetY);
    f("word", word);
    f("clipWord", clipWord);
    f("imageWordPrefab", imageWordPrefab);
    f("imageWordColor", imageWordColor);
    f("svgWord", svgWord);
    f("clipLetter", clipLetter);
    f("svgLetter", svgLetter);
    f("wordLetters", wordLetters);
    f("letterIndex", letterIndex);
    f("letterForm", letterForm);
    f("checkLevelExist", checkLevelExist);
  }

  void OnSceneStart() override { Start(GetNode()); }
  void OnPointerDown(const platform::PointerEvent&) override { Down(); }
  void OnPointerOver(const platform::PointerEvent&) override { Over(*this, Pulses()); }
  void OnPointerExit(const platform::PointerEvent&) override { Exit(*this, Pulses()); }
  void OnPointerUp(const platform::PointerEvent&) override;

  void Click();

 private:
  LevelUnlockNode* Level() const;
  bool Pulses() const;
};

}  // namespace jejak
