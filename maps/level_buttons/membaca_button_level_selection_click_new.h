#pragma once
// The level button of the reading maps with file-based progress. The store makes completed
// levels and the current one clickable; a click hands the level's word, letter, sounds and
// pictures to the reading game, gives the store this node's level index and starts the scene
// transition. A click on a node the store left unclickable does nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/handoff/word_pass_info.h"
#include "maps/level_buttons/level_button_pointer.h"
#include "maps/level_unlock/level_button.h"
#include "platform/assets/template.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/render/picture.h"

namespace jejak {

class MembacaButtonLevelSelectionClickNew : public LevelButton, public LevelButtonPointer {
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
  /// This node's position among the level container's children.
  int32_t setQuestionIndex = 0;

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
    f("setQuestionIndex", setQuestionIndex);
  }

  GameType Kind() const override { return GameType::Membaca; }
  void PlayAnimationCurrently() override;

  void OnSceneStart() override;
  void OnPointerDown(const platform::PointerEvent&) override { Down(); }
  void OnPointerOver(const platform::PointerEvent&) override { Over(*this, isCurrentlyUnlockable); }
  void OnPointerExit(const platform::PointerEvent&) override { Exit(*this, isCurrentlyUnlockable); }
  void OnPointerUp(const platform::PointerEvent&) override;

  void Click();
};

}  // namespace jejak
