#include "maps/own_word/peta_perkataan_sendiri.h"

#include "audio/play_audio.h"
#include "content/content_paths.h"
#include "content/handoff/word_pass_info.h"
#include "maps/level_buttons/button_level_selection_click.h"
#include "maps/map_scenes/map_scene_controllers.h"
#include "platform/assets/asset_cache.h"
#include "platform/log/log.h"
#include "shell/settings/level_keys.h"
#include "shell/settings/settings_store.h"

namespace jejak {

namespace {

constexpr const char* kWordPictureTemplate = "templates/tracing/word_picture_glow.json";
constexpr Color32 kWordPictureColor{255, 214, 165, 255};
constexpr const char* kOwnWordPicture = "templates/maps/own_word/pictures/pencil.svg";

}  // namespace

ButtonLevelSelectionClick* PetaPerkataanSendiri::Button() const {
  return goButtonWord ? goButtonWord->GetComponent<ButtonLevelSelectionClick>() : nullptr;
}

std::string PetaPerkataanSendiri::ButtonWord() const {
  ButtonLevelSelectionClick* button = Button();
  return button ? button->word : std::string();
}

void PetaPerkataanSendiri::OnSceneStart() {
  EnterMapScene(*this, gopanelTransition.Get(), propsEnvironmentId);
  const OwnWordSpeller* speller = OwnWordSpeller::Shared();
  if (speller) HandOn(speller->Spell(kFirstWord), kFirstWord);
  OnFrame();
}

void PetaPerkataanSendiri::OnFrame() {
  const OwnWordSpeller* speller = OwnWordSpeller::Shared();
  word = textInput ? textInput->text : std::string();
  if (spelled_ && word != spelledOver_) {
    spelled_.reset();
    unconfirmed_ = false;
    shownFor_.reset();
  }
  if (!speller || spelled_ || (shownFor_ && *shownFor_ == word)) return;
  shownFor_ = word;
  const std::string typed = StripOwnWordDigits(word);
  OwnWordSpelling spelling = speller->Spell(typed, Corrections());
  Show(spelling);
  if (spelling.Traceable()) HandOn(spelling, typed);
}

std::vector<content::JawiLetter> PetaPerkataanSendiri::BoardLetters() const {
  return board_.letters;
}

void PetaPerkataanSendiri::SpellLetters(std::vector<content::JawiLetter> letters) {
  const OwnWordSpeller* speller = OwnWordSpeller::Shared();
  if (!speller) return;
  spelledOver_ = textInput ? textInput->text : std::string();
  OwnWordSpelling spelling = speller->OfLetters(letters);
  const std::string typed = StripOwnWordDigits(spelledOver_);
  // A letter that leaves nothing traceable keeps the spelling last confirmed.
  unconfirmed_ = spelling.Traceable();
  spelled_ = std::move(letters);
  Show(spelling);
  if (spelling.Traceable()) HandOn(spelling, typed);
}

void PetaPerkataanSendiri::ConfirmSpelling() {
  if (!spelled_ || !unconfirmed_) return;
  unconfirmed_ = false;
  KeepCorrection(StripOwnWordDigits(spelledOver_), *spelled_);
}

content::SpellingCorrections PetaPerkataanSendiri::Corrections() {
  const OwnWordSpeller* speller = OwnWordSpeller::Shared();
  SettingsStore* settings = &GetWorld().Get<SettingsStore>();
  return [speller, settings](std::string_view rumi) -> std::optional<std::vector<content::JawiLetter>> {
    const std::string codes = settings->GetString(keys::OwnWordSpellingKey(rumi));
    if (codes.empty() || !speller) return std::nullopt;
    return speller->LettersOf(codes);
  };
}

// The letters the parent spelled for a typed Rumi text are kept with the own words, so that the next time
// the text is typed the board shows them; spelling it back as the converter does forgets the correction.
void PetaPerkataanSendiri::KeepCorrection(const std::string& typed,
                                          const std::vector<content::JawiLetter>& letters) {
  const OwnWordSpeller* speller = OwnWordSpeller::Shared();
  std::string rumi, error;
  if (!speller || typed.empty() || !content::FoldRumi(typed, rumi, error)) return;
  std::string key;  // one space between words, none at the ends
  for (size_t i = 0; i < rumi.size(); ++i)
    if (rumi[i] != ' ' || (!key.empty() && key.back() != ' ')) key += rumi[i];
  while (!key.empty() && key.back() == ' ') key.pop_back();
  if (key.empty()) return;
  auto& settings = GetWorld().Get<SettingsStore>();
  const std::string stored = settings.GetString(keys::OwnWordSpellingKey(key));
  const std::string codes = letters == speller->Uncorrected(key) ? std::string() : speller->CodesOf(letters);
  if (codes != stored) settings.SetString(keys::OwnWordSpellingKey(key), codes);
}

void PetaPerkataanSendiri::Show(const OwnWordSpelling& spelling) {
  board_ = spelling;
  if (!textMeshWord) return;
  textMeshWord->text = spelling.shown;
  textMeshWord->color = spelling.Traceable() || spelling.shown.empty() ? traceableColor : untraceableColor;
}

void PetaPerkataanSendiri::SpellBoard() {
  if (saying_) StopRoutine(saying_);
  saying_ = StartRoutine(SayLetters(board_.letters));
}

platform::Routine PetaPerkataanSendiri::SayLetters(std::vector<content::JawiLetter> letters) {
  spoken_ = letters;
  for (content::JawiLetter letter : letters) {
    std::string error;
    auto clip =
        platform::AssetCache::Global().Load<platform::AudioClip>(content::LetterClipPath(letter), error);
    PlayAudio* audio = PlayAudio::instance.Get();
    if (!clip || !audio) co_return;  // no sound to say it with
    audio->PlayAudioClip(clip);
    co_await platform::Seconds(clip->Length() + 0.15f);
  }
}

// The button traces the letters and brings a picture for the celebration: a catalogue word its own
// picture and spoken word, any other word the pencil it was written with and no sound. A carrier that
// still holds an earlier level's sound must not say that word at the end of this one. A catalogue word
// shows its Rumi spelling under the Jawi; any other word none (its letters may have been changed on
// the Jawi keys since it was typed).
void PetaPerkataanSendiri::HandOn(const OwnWordSpelling& spelling, const std::string& rumi) {
  ButtonLevelSelectionClick* button = Button();
  if (!button) return;
  button->word = spelling.codes;
  if (textMeshButtonWord) textMeshButtonWord->text = spelling.shown;
  std::string error;
  auto& cache = platform::AssetCache::Global();
  const content::CatalogueWord* known = spelling.catalogueWord;
  button->clipWord = known ? cache.Load<platform::AudioClip>(content::WordClipPath(*known), error) : nullptr;
  button->clipSecondWord = nullptr;
  button->strWord = known ? known->rumi : std::string();
  button->imageWordPrefab = cache.Load<platform::Template>(kWordPictureTemplate, error);
  button->imageWordColor = kWordPictureColor;
  button->svgWord =
      cache.Load<platform::Picture>(known ? content::WordPicturePath(*known) : kOwnWordPicture, error);
  if (!error.empty()) platform::log::Write("own word " + rumi + ": " + error);
  if (WordPassInfo* carrier = WordPassInfo::Instance()) {
    carrier->clipWord = nullptr;
    carrier->clipSecondWord = nullptr;
  }
}

}  // namespace jejak
