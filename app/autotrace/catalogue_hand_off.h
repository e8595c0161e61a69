#pragma once
// What a level button does for a catalogue word, for the command line: `--trace WORD` with a word of
// the catalogue (its Rumi spelling, or the letter codes of its Jawi letters) traces the word's Jawi
// letters and fills the word carrier "WordPassInfo" with its clip, picture template, colour and
// picture. The Next button then brings the catalogue's next word, as the next level would.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autotrace/stroke_atlas.h"
#include "content/letter_code_text.h"
#include "content/word_catalogue.h"
#include "platform/core/world.h"

namespace jejak::autotrace {

struct CatalogueChoice {
  const content::CatalogueWord* word = nullptr;
  int category = 0;   ///< index in the catalogue, for the picture's colour
  std::string codes;  ///< the letter codes that trace the word's Jawi letters
};

/// The catalogue word meant by `given`: its Rumi spelling, or the codes of its letters.
std::optional<CatalogueChoice> ChooseCatalogueWord(const content::WordCatalogue& catalogue,
                                                   const StrokeAtlas& atlas, std::string_view given);
/// Every catalogue word the codes can spell, in catalogue order.
std::vector<CatalogueChoice> TraceableWords(const content::WordCatalogue& catalogue,
                                            const StrokeAtlas& atlas);
/// The same from the code table alone (assets/content/letter_codes.json, a few KB), which gives
/// each letter the same first code as the atlas does: what a plain `--trace` needs, without
/// reading every letter's strokes.
std::optional<CatalogueChoice> ChooseCatalogueWord(const content::WordCatalogue& catalogue,
                                                   const std::vector<content::LetterCode>& codes,
                                                   std::string_view given);
std::vector<CatalogueChoice> TraceableWords(const content::WordCatalogue& catalogue,
                                            const std::vector<content::LetterCode>& codes);

/// A carrier node "WordPassInfo", kept across scene loads, filled with the word's clip, the word picture
/// template, a colour of its category and its twemoji picture; an earlier carrier is replaced.
void FillWordCarrier(platform::World& world, const CatalogueChoice& choice);

/// The word picture template a level button hands over with every word.
inline constexpr const char* kWordPictureTemplate = "templates/tracing/word_picture_glow.json";

}  // namespace jejak::autotrace
