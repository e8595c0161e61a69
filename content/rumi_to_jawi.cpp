#include "content/rumi_to_jawi.h"

#include <algorithm>
#include <utility>

namespace jejak::content {
namespace {

using L = JawiLetter;

// One sound of the Rumi spelling: a vowel or a consonant (digraphs already joined).
struct Unit {
  bool vowel = false;
  char sound = 0;  ///< a i u o e (pepet or unknown), E (taling, from é); 'k' marks the consonant k
  std::vector<JawiLetter> jawi;  ///< a consonant's letters
};

struct Syllable {
  std::vector<Unit> onset;
  std::string nucleus;  ///< one vowel, or two for a final diphthong
  std::vector<Unit> coda;
};

struct Consonant {
  std::string_view rumi;
  std::vector<JawiLetter> jawi;
};

// Digraphs first, so that "ng" is never read as n + g.
const std::vector<Consonant>& Consonants() {
  static const std::vector<Consonant> table{
      {"ng", {L::nga}}, {"ny", {L::nya}}, {"sy", {L::syin}}, {"kh", {L::kho}},        {"gh", {L::ghain}},
      {"b", {L::ba}},   {"c", {L::ca}},   {"d", {L::dal}},   {"f", {L::fa}},          {"g", {L::ga}},
      {"h", {L::ha}},   {"j", {L::jim}},  {"k", {L::kaf}},   {"l", {L::lam}},         {"m", {L::mim}},
      {"n", {L::nun}},  {"p", {L::pa}},   {"q", {L::qof}},   {"r", {L::ro}},          {"s", {L::sin}},
      {"t", {L::ta}},   {"v", {L::va}},   {"w", {L::wau}},   {"x", {L::kaf, L::sin}}, {"y", {L::ya}},
      {"z", {L::zai}},
  };
  return table;
}

// Common words whose settled spelling the rules do not give.
const std::vector<std::pair<std::string_view, std::vector<JawiLetter>>>& TraditionalSpellings() {
  static const std::vector<std::pair<std::string_view, std::vector<JawiLetter>>> table{
      {"dia", {L::dal, L::ya}},
      {"kita", {L::kaf, L::ya, L::ta}},
      {"itu", {L::alif, L::ya, L::ta}},
      {"ini", {L::alif, L::ya, L::nun}},
      {"pada", {L::pa, L::dal}},
      {"dan", {L::dal, L::alif, L::nun}},
      {"tiga", {L::ta, L::ya, L::ga}},
      {"lima", {L::lam, L::ya, L::mim}},
      {"juga", {L::jim, L::wau, L::ga}},
      {"suka", {L::sin, L::wau, L::kaf}},
      {"buka", {L::ba, L::wau, L::kaf}},
      {"muka", {L::mim, L::wau, L::kaf}},
      {"bahasa", {L::ba, L::ha, L::alif, L::sin}},
      {"sahaja", {L::sin, L::ha, L::alif, L::jim}},
      {"huruf", {L::hah, L::ro, L::wau, L::fa}},  // a loan from Arabic, spelled as there
  };
  return table;
}

bool IsVowel(char c) {
  return c == 'a' || c == 'i' || c == 'u' || c == 'o' || c == 'e' || c == 'E';
}

// Lower-case letters a-z, with é (and è) written as E. False for anything else.
bool Normalise(std::string_view rumi, std::string& out, std::string& error) {
  out.clear();
  for (std::size_t i = 0; i < rumi.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(rumi[i]);
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c);
      continue;
    }
    // é è É È in UTF-8
    if (c == 0xC3 && i + 1 < rumi.size()) {
      unsigned char d = static_cast<unsigned char>(rumi[i + 1]);
      if (d == 0xA9 || d == 0xA8 || d == 0x89 || d == 0x88) {
        out += 'E';
        ++i;
        continue;
      }
    }
    error = "\"" + std::string(rumi) + "\" is not one Rumi word (letters a to z and é only)";
    return false;
  }
  if (out.empty()) {
    error = "an empty word has no spelling";
    return false;
  }
  return true;
}

std::vector<Unit> Sounds(const std::string& word) {
  std::vector<Unit> units;
  for (std::size_t i = 0; i < word.size();) {
    if (IsVowel(word[i])) {
      units.push_back({true, word[i], {}});
      ++i;
      continue;
    }
    std::size_t length = 1;  // a character of no consonant is passed over (Normalise lets none through)
    for (const Consonant& c : Consonants()) {
      if (word.compare(i, c.rumi.size(), c.rumi) == 0) {
        units.push_back({false, c.rumi == "k" ? 'k' : char(0), c.jawi});
        length = c.rumi.size();
        break;
      }
    }
    i += length;
  }
  return units;
}

// Two consonants that may open a syllable together (krim, stokin, plastik).
bool IsOnsetCluster(const std::vector<JawiLetter>& first, const std::vector<JawiLetter>& second) {
  if (first.size() != 1 || second.size() != 1) return false;
  L a = first[0], b = second[0];
  bool stop =
      a == L::pa || a == L::ba || a == L::ta || a == L::dal || a == L::kaf || a == L::ga || a == L::fa;
  if (stop && (b == L::ro || b == L::lam)) return true;
  return a == L::sin && (b == L::kaf || b == L::pa || b == L::ta);
}

std::vector<Syllable> Syllables(const std::vector<Unit>& units) {
  std::vector<std::size_t> vowels;
  for (std::size_t i = 0; i < units.size(); ++i)
    if (units[i].vowel) vowels.push_back(i);

  // A word ending in ai, au or oi ends in a diphthong: one nucleus.
  bool diphthong = false;
  if (units.size() >= 2 && vowels.size() >= 2 && vowels[vowels.size() - 1] == units.size() - 1 &&
      vowels[vowels.size() - 2] == units.size() - 2) {
    std::string pair{units[units.size() - 2].sound, units[units.size() - 1].sound};
    diphthong = pair == "ai" || pair == "au" || pair == "oi";
  }
  if (diphthong) vowels.pop_back();

  std::vector<Syllable> out(vowels.size());
  for (std::size_t k = 0; k < vowels.size(); ++k) out[k].nucleus = std::string(1, units[vowels[k]].sound);
  if (diphthong) out.back().nucleus += units.back().sound;

  for (std::size_t i = 0; i < vowels.front(); ++i) out.front().onset.push_back(units[i]);
  for (std::size_t k = 0; k + 1 < vowels.size(); ++k) {
    std::size_t from = vowels[k] + 1, to = vowels[k + 1];  // the consonants between two nuclei
    std::size_t run = to - from;
    std::size_t opening = run == 0 ? 0 : 1;
    if (run >= 3 && IsOnsetCluster(units[to - 2].jawi, units[to - 1].jawi)) opening = 2;
    for (std::size_t i = from; i < to - opening; ++i) out[k].coda.push_back(units[i]);
    for (std::size_t i = to - opening; i < to; ++i) out[k + 1].onset.push_back(units[i]);
  }
  for (std::size_t i = vowels.back() + (diphthong ? 2 : 1); i < units.size(); ++i)
    out.back().coda.push_back(units[i]);
  return out;
}

void Append(std::vector<JawiLetter>& out, const std::vector<JawiLetter>& letters) {
  out.insert(out.end(), letters.begin(), letters.end());
}

// The letter that carries a vowel other than a: ya for i and e taling, wau for u and o.
L VowelLetter(char sound) {
  return sound == 'u' || sound == 'o' ? L::wau : L::ya;
}

std::vector<JawiLetter> Write(const std::vector<Syllable>& syllables) {
  std::vector<JawiLetter> out;
  for (std::size_t k = 0; k < syllables.size(); ++k) {
    const Syllable& s = syllables[k];
    bool first = k == 0, last = k + 1 == syllables.size(), open = s.coda.empty();
    char vowel = s.nucleus[0];
    // Rumi cannot tell the two e's apart: the last syllable's e is most often taling, any other pepet.
    if (vowel == 'e' && (last || (s.onset.empty() && !first))) vowel = 'E';

    if (s.onset.empty()) {
      if (first) {
        out.push_back(L::alif);
        if (vowel != 'a' && vowel != 'e') out.push_back(VowelLetter(vowel));
      } else if (vowel == 'a') {
        // a after a (kata + an) rides on hamzah, after another vowel on alif (dua, siapa)
        const std::string& before = syllables[k - 1].nucleus;
        bool afterA = syllables[k - 1].coda.empty() && before.back() == 'a';
        out.push_back(afterA ? L::hamzah : L::alif);
      } else {
        out.push_back(L::hamzah);
        out.push_back(VowelLetter(vowel));
      }
    } else {
      for (const Unit& u : s.onset) Append(out, u.jawi);
      if (vowel == 'a') {
        const Syllable* before = first ? nullptr : &syllables[k - 1];
        bool afterOpenA = before && before->coda.empty() && before->nucleus == "a";
        bool dropped = last && open && s.nucleus.size() == 1 && afterOpenA;
        if (open && !dropped) out.push_back(L::alif);
      } else if (vowel != 'e') {
        out.push_back(VowelLetter(vowel));
      }
    }
    if (s.nucleus.size() == 2) out.push_back(VowelLetter(s.nucleus[1]));
    for (const Unit& u : s.coda) {
      if (u.sound == 'k')
        out.push_back(L::qof);
      else
        Append(out, u.jawi);
    }
  }
  return out;
}

void JoinLamAlif(std::vector<JawiLetter>& letters) {
  std::vector<JawiLetter> out;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (letters[i] == L::lam && i + 1 < letters.size() && letters[i + 1] == L::alif) {
      out.push_back(L::lamAlif);
      ++i;
    } else {
      out.push_back(letters[i]);
    }
  }
  letters = std::move(out);
}

}  // namespace

bool SpellRumiByRules(std::string_view rumi, std::vector<JawiLetter>& letters, std::string& error) {
  std::string word;
  if (!Normalise(rumi, word, error)) return false;
  for (const auto& [known, spelling] : TraditionalSpellings()) {
    if (word == known) {
      letters = spelling;
      return true;
    }
  }
  std::vector<Unit> units = Sounds(word);
  if (std::none_of(units.begin(), units.end(), [](const Unit& u) { return u.vowel; })) {
    error = "\"" + std::string(rumi) + "\" has no vowel";
    return false;
  }
  letters = Write(Syllables(units));
  JoinLamAlif(letters);
  return true;
}

bool SpellRumiInJawi(std::string_view rumi, const WordCatalogue& catalogue, const Alphabet& alphabet,
                     JawiSpelling& out, std::string& error) {
  std::string word;
  if (!Normalise(rumi, word, error)) return false;
  out = {};
  for (const CatalogueWord* entry : catalogue.AllWords()) {
    if (entry->rumi == word) {
      out.letters = entry->letters;
      out.fromCatalogue = true;
      break;
    }
  }
  if (!out.fromCatalogue && !SpellRumiByRules(word, out.letters, error)) return false;
  out.jawi = JawiText(out.letters, alphabet);
  return true;
}

std::string JawiText(const std::vector<JawiLetter>& letters, const Alphabet& alphabet) {
  std::string text;
  for (JawiLetter letter : letters) text += alphabet[letter].text;
  return text;
}

}  // namespace jejak::content
