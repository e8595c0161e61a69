#pragma once
// The level button of the tracing maps with file-based progress. The map's level-unlock store
// makes completed levels and the current one clickable and marks the current one, which pulses.
// A click hands the word, its sounds and pictures to the game scene, stores this node's level
// index under the store's key, starts the scene transition and plays `clipClick`. A click on a
// node the store left unclickable does nothing; it is refused after the click test.
#include <cstdint>
#include <memory>
#include <string>

#include "content/handoff/word_pass_info.h"
#include "maps/level_buttons/level_button_pointer.h"
#include "maps/level_unlock/level_button.h"
#include "platform/assets/template.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/render/picture.h"

namespace jejak {

class ButtonLevelSelectionClickNewUnlockable : public LevelButton, public LevelButtonPointer {
 public:
  /// The scene a click loads (a tracing scene that records levels in the store).
  std::string levelName;
  platform::Ref<platform::Node> goPanelTransition;
  /// Played after the scene load is asked for.
  std::shared_ptr<platform::AudioClip> clipClick;
  /// The letter codes to trace.
  std::string word;
  std::shared_ptr<platform::AudioClip> clipWord;
  std::shared_ptr<platform::AudioClip> clipSecondWord;
  std::shared_ptr<platform::Template> imageWordPrefab;
  Color32 imageWordColor;
  std::shared_ptr<platform::Picture> svgWord;
  /// The word in Rumi (empty for a letter).
  std::string strWord;
  /// This node's position among the level container's children.
  int32_t setQuestionIndex = 0;

  template <class F>
  void Fields(F& f) {
    f("levelName", levelName);
    f("goPanelTransition", goPanelTransition);
    f("clipClick", clipClick);
    f("scaleOffsetX", scaleOffsetX);
    f("scaleOffsetY", scaleOffsetY);
    f("word", word);
    f("clipWord", clipWord);
    f("clipSecondWord", clipSecondWord);
    f("imageWordPrefab", imageWordPrefab);
    f("imageWordColor", imageWordColor);
    f("svgWord", svgWord);
    f("strWord", strWord);
    f("setQuestionIndex", setQuestionIndex);
  }

  GameType Kind() const override { return GameType::Huruf; }
  void PlayAnimationCurrently() override;

  void OnSceneStart() override;
  void OnPointerDown(const platform::PointerEvent&) override { Down(); }
  void OnPointerOver(const platform::PointerEvent&) override { Over(*this, isCurrentlyUnlockable); }
  void OnPointerExit(const platform::PointerEvent&) override { Exit(*this, isCurrentlyUnlockable); }
  void OnPointerUp(const platform::PointerEvent&) override;

  /// The steps of a click, after the click test and the clickable test.
  void Click();
};

}  // namespace jejak
