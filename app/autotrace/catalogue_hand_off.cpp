/*
 * Turns a text given on the command line into a catalogue word and hands that word to the scene
 * through a carrier node. The public lookups come in pairs that differ only in where letter codes
 * come from, the stroke atlas or the plain code table; both run through the same two templates and
 * helpers below. Each choice points into the catalogue it was made from, so that catalogue must
 * outlive the choice, up to and including the call that fills the carrier.
 */
#include "app/autotrace/catalogue_hand_off.h"

#include <algorithm>
#include <array>

#include "content/content_paths.h"
#include "content/handoff/word_pass_info.h"
#include "content/letter_code_text.h"
#include "platform/assets/asset_cache.h"
#include "platform/log/log.h"

namespace jejak::autotrace {

namespace {

/// The codes of the letters, first code of each in the table; empty when a letter has none.
std::string CodesOf(const content::CatalogueWord& word, const StrokeAtlas& atlas) {
  std::string codes;
  for (content::JawiLetter letter : word.letters) {
    const RobotLetter* robot = atlas.ForEnumerator(content::EnumeratorName(letter));
    char code = robot ? atlas.CodeOf(*robot) : 0;
    // One letter without a code drops the whole word, so a partly spelled word is never offered.
    if (!code) return {};
    codes += code;
  }
  return codes;
}

std::string CodesOf(const content::CatalogueWord& word, const std::vector<content::LetterCode>& table) {
  std::string codes;
  for (content::JawiLetter letter : word.letters) {
    // The search runs from the front, so a letter listed under several codes gets the first.
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const content::LetterCode& c) { return c.letter == letter; });
    if (it == table.end()) return {};
    codes += it->code;
  }
  return codes;
}

// The type of `codes` picks the CodesOf overload.
template <class Codes>
std::vector<CatalogueChoice> Traceable(const content::WordCatalogue& catalogue, const Codes& codes) {
  std::vector<CatalogueChoice> out;
  for (size_t c = 0; c < catalogue.categories.size(); ++c)
    for (const content::CatalogueWord& word : catalogue.categories[c].words) {
      std::string spelled = CodesOf(word, codes);
      // The category index counts skipped words' categories too, so a word keeps its colour
      // whichever others can be spelled.
      if (!spelled.empty()) out.push_back({&word, int(c), spelled});
    }
  return out;
}

// Rumi spellings are tried over the whole list first, so a text that is also a valid run of codes
// means the Rumi word.
std::optional<CatalogueChoice> Choose(const std::vector<CatalogueChoice>& words, std::string_view given) {
  for (const CatalogueChoice& choice : words)
    if (choice.word->rumi == given) return choice;
  std::vector<content::JawiLetter> letters;
  std::string error;
  if (!content::LettersOfCodes(given, content::AssetsRoot(), letters, error)) {
    platform::log::Write("no letter codes: " + error);
    return std::nullopt;
  }
  // Copied because the codes are replaced by the caller's own, which may differ from the first
  // codes of the same letters. Among words with equal letters the earliest in the catalogue wins.
  for (CatalogueChoice choice : words)
    if (choice.word->letters == letters) {
      choice.codes = std::string(given);
      return choice;
    }
  return std::nullopt;
}

// Soft backdrop colours behind a word's picture, one per category in turn.
constexpr std::array<Color32, 6> kCategoryColours{Color32{255, 214, 165, 255}, Color32{202, 255, 191, 255},
                                                  Color32{155, 246, 255, 255}, Color32{255, 198, 255, 255},
                                                  Color32{253, 255, 182, 255}, Color32{189, 178, 255, 255}};

}  // namespace

std::vector<CatalogueChoice> TraceableWords(const content::WordCatalogue& catalogue,
                                            const StrokeAtlas& atlas) {
  return Traceable(catalogue, atlas);
}

std::vector<CatalogueChoice> TraceableWords(const content::WordCatalogue& catalogue,
                                            const std::vector<content::LetterCode>& codes) {
  return Traceable(catalogue, codes);
}

std::optional<CatalogueChoice> ChooseCatalogueWord(const content::WordCatalogue& catalogue,
                                                   const StrokeAtlas& atlas, std::string_view given) {
  return Choose(TraceableWords(catalogue, atlas), given);
}

std::optional<CatalogueChoice> ChooseCatalogueWord(const content::WordCatalogue& catalogue,
                                                   const std::vector<content::LetterCode>& codes,
                                                   std::string_view given) {
  return Choose(TraceableWords(catalogue, codes), given);
}

void FillWordCarrier(platform::World& world, const CatalogueChoice& choice) {
  // The old carrier goes before the new node takes its name, so the two never stand side by side.
  if (platform::Node* old = world.FindByName(WordPassInfo::kNodeName)) world.DestroyNow(*old);
  platform::Node& node = world.CreateNode(WordPassInfo::kNodeName);
  node.KeepAcrossScenes();
  auto& carrier = node.AddComponent<WordPassInfo>();
  std::string error;
  auto& cache = platform::AssetCache::Global();
  carrier.clipWord = cache.Load<platform::AudioClip>(content::WordClipPath(*choice.word), error);
  carrier.imageWordPrefab = cache.Load<platform::Template>(kWordPictureTemplate, error);
  // Colours repeat after six categories: category 7 gives 7 % 6 = 1, the second colour.
  carrier.imageWordColor = kCategoryColours[size_t(choice.category) % kCategoryColours.size()];
  carrier.svgImageWord = cache.Load<platform::Picture>(content::WordPicturePath(*choice.word), error);
  carrier.strWord = choice.word->rumi;
  // A failed load does not stop the filling; the word and colour are set regardless.
  if (!error.empty()) platform::log::Write("word carrier for " + choice.word->rumi + ": " + error);
}

}  // namespace jejak::autotrace
