/*
 * Holds the click steps shared by the level buttons. Each step looks up a global instance and
 * copes with its absence: the carrier and sound steps do nothing, while a missing scene loader is
 * logged.
 */
#include "maps/level_buttons/level_button_steps.h"

#include "audio/play_audio.h"
#include "platform/log/log.h"
#include "shell/navigation/load_scene.h"

namespace jejak::level_button {

void FillCarrier(const TracingHandOff& h) {
  WordPassInfo* carrier = WordPassInfo::Instance();
  if (!carrier) return;
  if (h.clipWord) carrier->clipWord = h.clipWord;
  if (h.clipSecondWord) carrier->clipSecondWord = h.clipSecondWord;
  // The prefab decides for the whole picture group. With a prefab, colour and picture are
  // overwritten even if the picture is null; without one, all of them keep the previous level's
  // values.
  if (h.imageWordPrefab) {
    carrier->imageWordPrefab = h.imageWordPrefab;
    carrier->imageWordColor = h.imageWordColor;
    carrier->svgImageWord = h.svgWord;
  }
  carrier->strWord = h.strWord;
}

void FillCarrier(const ReadingHandOff& h) {
  WordPassInfo* carrier = WordPassInfo::Instance();
  if (!carrier) return;
  if (h.clipWord) carrier->clipWord = h.clipWord;
  if (h.clipLetter) carrier->clipLetter = h.clipLetter;
  carrier->strWord = h.word;  // a reading level always has a word, the empty one included
  carrier->wordLetters = h.wordLetters;
  carrier->letterIndex = h.letterIndex;
  carrier->letterForm = h.letterForm;
  if (h.imageWordPrefab) {
    carrier->imageWordPrefab = h.imageWordPrefab;
    carrier->imageWordColor = h.imageWordColor;
    carrier->svgImageWord = h.svgWord;
    carrier->svgImageLetter = h.svgLetter;
  }
}

void PlayButtonSound() {
  if (PlayAudio* audio = PlayAudio::instance.Get()) audio->PlayAudioClipButton();
}

void StartTransition(const std::string& levelName, platform::Node* panel) {
  LoadScene* loader = LoadScene::instance.Get();
  if (!loader) {
    platform::log::Error("no LoadScene to open \"" + levelName + "\"");
    return;
  }
  // The name must be set first, because the transition call receives just the panel.
  loader->sceneName = levelName;
  loader->LoadLevelWithTransition(panel);
}

}  // namespace jejak::level_button
