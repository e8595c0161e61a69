#pragma once
// Spelling a Rumi word in Jawi, for the words a child or a parent types on the own-word map.
//
// A word of the catalogue takes the catalogue's spelling. Any other word is spelled by the standard
// spelling rules, syllable by syllable, never letter by letter:
// - a word is cut into syllables (ng ny sy kh gh count as one consonant; between two vowels one consonant
//   opens the next syllable, of two or more the last opens it, or the last two where they make an onset
//   such as kr or st; a word may start with such a cluster);
// - a in an open syllable is written with alif, a in a closed syllable is not (nanas نانس, makan ماکن);
//   the last open a after an open a loses its alif (saya ساي, mata مات, kelapa کلاڤ);
// - i and e taling are written with ya, u and o with wau, in open and closed syllables alike;
// - e pepet is not written (besar بسر); Rumi does not tell e pepet from e taling, so an e in the last
//   syllable is read as taling (boleh بوليه, teh تيه) and any other e as pepet; é marks e taling anywhere;
// - a vowel starting a word rides on alif (ibu ايبو, emak امق); a vowel after a vowel rides on alif when it
//   is a after i or u (buah بواه, dua دوا) and on hamzah otherwise (air اءير, laut لاءوت, baik باءيق,
//   bacaan باچاءن);
// - ai, au and oi ending a word are diphthongs, written alif or wau with ya or wau (pantai ڤنتاي, pulau
//   ڤولاو); before a consonant the two vowels are two syllables;
// - k closing a syllable is qaf (tidak تيدق); final h is ha (rumah رومه);
// - c p g v ng ny are the Jawi letters Arabic lacks: چ ڤ ݢ ۏ ڠ ڽ.
// A short table keeps the traditional spellings of common words that the rules do not reach (kita کيت, dia
// دي, itu ايت, pada ڤد) and of loans (huruf حروف).
#include <string>
#include <string_view>
#include <vector>

#include "content/jawi_alphabet.h"
#include "content/word_catalogue.h"

namespace jejak::content {

struct JawiSpelling {
  std::vector<JawiLetter> letters;  ///< in writing order; lam followed by alif is the letter lamAlif
  std::string jawi;                 ///< the letters' text
  bool fromCatalogue = false;
};

/// Spells one Rumi word (letters a-z and é; upper case is folded). The catalogue's spelling wins where the
/// word is in it. Returns false with a reason for an empty word or a character that is not a Rumi letter.
bool SpellRumiInJawi(std::string_view rumi, const WordCatalogue& catalogue, const Alphabet& alphabet,
                     JawiSpelling& out, std::string& error);

/// The spelling rules alone, without the catalogue (the table of traditional spellings applies).
bool SpellRumiByRules(std::string_view rumi, std::vector<JawiLetter>& letters, std::string& error);

/// The text of letters in writing order.
std::string JawiText(const std::vector<JawiLetter>& letters, const Alphabet& alphabet);

}  // namespace jejak::content
