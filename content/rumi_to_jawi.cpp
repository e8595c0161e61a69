#include "content/rumi_to_jawi.h"

#include <algorithm>
#include <utility>

#include "content/content_paths.h"
#include "content/spelling_tables.h"

namespace jejak::content {
namespace {

using L = JawiLetter;

// Inside the converter a word is lower-case a-z with E for an e marked taling (é).
constexpr char kTaling = 'E';

// The rules a spelling used, in the order they were first used.
class RuleNotes {
 public:
  void Add(const char* note) {
    if (std::find(used_.begin(), used_.end(), note) == used_.end()) used_.push_back(note);
  }
  std::string Text() const {
    std::string text;
    for (const char* note : used_) {
      if (!text.empty()) text += ", ";
      text += note;
    }
    return text;
  }

 private:
  std::vector<const char*> used_;
};

// One sound of the Rumi spelling: a vowel or a consonant (digraphs already joined).
struct Unit {
  bool vowel = false;
  char sound = 0;  ///< a i u o e (pepet or unknown), E (taling); the consonant's first Rumi letter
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

bool IsVowel(char c) {
  return c == 'a' || c == 'i' || c == 'u' || c == 'o' || c == 'e' || c == kTaling;
}

std::vector<Unit> Sounds(const std::string& word) {
  std::vector<Unit> units;
  for (std::size_t i = 0; i < word.size();) {
    if (IsVowel(word[i])) {
      units.push_back({true, word[i], {}});
      ++i;
      continue;
    }
    std::size_t length = 1;  // a character of no consonant is passed over (the callers let none through)
    for (const Consonant& c : Consonants()) {
      if (word.compare(i, c.rumi.size(), c.rumi) == 0) {
        units.push_back({false, c.rumi.size() == 1 ? c.rumi[0] : char(0), c.jawi});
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

bool OpenA(const Syllable& s) {
  return s.coda.empty() && s.nucleus == "a";
}

bool OnsetIs(const Syllable& s, L letter) {
  return s.onset.size() == 1 && s.onset[0].jawi == std::vector<JawiLetter>{letter};
}

std::vector<JawiLetter> Write(const std::vector<Syllable>& syllables, RuleNotes& notes) {
  std::vector<JawiLetter> out;
  for (std::size_t k = 0; k < syllables.size(); ++k) {
    const Syllable& s = syllables[k];
    bool first = k == 0, last = k + 1 == syllables.size(), open = s.coda.empty();
    char vowel = s.nucleus[0];
    if (vowel == kTaling) notes.Add("e taling with ya");
    // Rumi cannot tell the two e's apart: the last syllable's e is most often taling, any other pepet.
    if (vowel == 'e' && (last || (s.onset.empty() && !first))) {
      vowel = kTaling;
      notes.Add("e of the last syllable read as taling, with ya");
    }
    if (vowel == 'e') notes.Add("e pepet not written");

    if (s.onset.empty()) {
      if (first) {
        out.push_back(L::alif);
        notes.Add("a first vowel on alif");
        if (vowel != 'a' && vowel != 'e') out.push_back(VowelLetter(vowel));
      } else {
        const std::string& before = syllables[k - 1].nucleus;
        const bool afterOpen = syllables[k - 1].coda.empty();
        if (vowel == 'a') {
          // a after a (kata + an) rides on hamzah, after another vowel on alif (dua, siapa)
          bool afterA = afterOpen && before.back() == 'a';
          out.push_back(afterA ? L::hamzah : L::alif);
          notes.Add(afterA ? "a after a on hamzah" : "a after i or u on alif");
        } else if (afterOpen && before.back() == 'i') {
          out.push_back(VowelLetter(vowel));  // cium, nyiur, radio
          notes.Add("a vowel after i written alone");
        } else {
          out.push_back(L::hamzah);
          out.push_back(VowelLetter(vowel));
          notes.Add("a vowel after a vowel on hamzah");
        }
      }
    } else {
      for (const Unit& u : s.onset) Append(out, u.jawi);
      if (vowel == 'a') {
        const Syllable* before = first ? nullptr : &syllables[k - 1];
        bool dropped = last && open && s.nucleus.size() == 1 && before && OpenA(*before);
        if (dropped && OnsetIs(s, L::wau)) {
          dropped = false;
          notes.Add("final -wa keeps its alif");
        }
        // bahasa, cahaya, sahaja: a first open a before an open ha is not written
        bool beforeHa =
            first && syllables.size() >= 3 && OpenA(s) && OpenA(syllables[1]) && OnsetIs(syllables[1], L::ha);
        if (beforeHa) notes.Add("first a before an open ha not written");
        if (dropped) notes.Add("last open a after an open a without alif");
        if (open && !dropped && !beforeHa) {
          out.push_back(L::alif);
          notes.Add("open a with alif");
        } else if (!open) {
          notes.Add("closed a without alif");
        }
      } else if (vowel != 'e') {
        out.push_back(VowelLetter(vowel));
        if (vowel != kTaling) notes.Add(vowel == 'i' ? "i with ya" : "u and o with wau");
      }
    }
    if (s.nucleus.size() == 2) {
      out.push_back(VowelLetter(s.nucleus[1]));
      notes.Add("final diphthong");
    }
    for (const Unit& u : s.coda) {
      if (u.sound == 'k') {
        out.push_back(L::qof);
        notes.Add("closing k as qaf");
      } else {
        Append(out, u.jawi);
      }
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

// A word of the converter (a-z and E) spelled by the rules; false when it has no vowel.
bool RulesLetters(const std::string& word, std::vector<JawiLetter>& letters, RuleNotes& notes) {
  std::vector<Unit> units = Sounds(word);
  if (std::none_of(units.begin(), units.end(), [](const Unit& u) { return u.vowel; })) return false;
  letters = Write(Syllables(units), notes);
  JoinLamAlif(letters);
  return true;
}

// é (UTF-8) to E; the text is already folded.
std::string Internal(std::string_view folded) {
  std::string out;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    if (folded.compare(i, 2, "\xC3\xA9") == 0) {
      out += kTaling;
      ++i;
    } else {
      out += folded[i];
    }
  }
  return out;
}

std::string Plain(const std::string& word) {
  std::string plain = word;
  std::replace(plain.begin(), plain.end(), kTaling, 'e');
  return plain;
}

std::string Marked(const std::string& word) {
  std::string out;
  for (char c : word) {
    if (c == kTaling)
      out += "\xC3\xA9";
    else
      out += c;
  }
  return out;
}

// ---- Affixes -------------------------------------------------------------------------------------

struct Prefix {
  std::string_view rumi;
  std::vector<JawiLetter> jawi;
  /// The first Rumi letters of the bases it stands before; a base starting with `replaces` loses that
  /// letter to the prefix's nasal (tulis -> menulis).
  std::string_view before;
  char replaces = 0;
  std::string_view onlyBase;  ///< the one base it takes (bel + ajar), or empty
};

const std::vector<Prefix>& Prefixes() {
  static const std::vector<Prefix> table{
      {"meny", {L::mim, L::nya}, "s", 's'},
      {"meng", {L::mim, L::nga}, "aeiouEghk", 'k'},
      {"mem", {L::mim, L::mim}, "bfvp", 'p'},
      {"men", {L::mim, L::nun}, "cdjzt", 't'},
      {"me", {L::mim}, "lmnrwy"},
      {"peny", {L::pa, L::nya}, "s", 's'},
      {"peng", {L::pa, L::nga}, "aeiouEghk", 'k'},
      {"pem", {L::pa, L::mim}, "bfvp", 'p'},
      {"pen", {L::pa, L::nun}, "cdjzt", 't'},
      {"pe", {L::pa}, "lmnrwy"},
      {"ber", {L::ba, L::ro}, ""},
      {"be", {L::ba}, "r"},
      {"bel", {L::ba, L::lam}, "a", 0, "ajar"},
      {"ter", {L::ta, L::ro}, ""},
      {"te", {L::ta}, "r"},
      {"per", {L::pa, L::ro}, ""},
      {"pel", {L::pa, L::lam}, "a", 0, "ajar"},
      {"di", {L::dal}, ""},
      {"ke", {L::kaf}, ""},
      {"se", {L::sin}, ""},
  };
  return table;
}

struct Suffix {
  std::string_view rumi;
  int layer;  ///< 0 -an -kan -i, 1 -nya -ku -mu, 2 -lah -kah: outer layers follow inner ones
};

const std::vector<Suffix>& Suffixes() {
  static const std::vector<Suffix> table{
      {"lah", 2}, {"kah", 2}, {"nya", 1}, {"ku", 1}, {"mu", 1}, {"kan", 0}, {"an", 0}, {"i", 0},
  };
  return table;
}

struct Split {
  const Prefix* prefix = nullptr;
  std::string base;
  std::vector<std::string_view> suffixes;  ///< innermost first
  bool replaced = false;                   ///< the prefix's nasal took the place of the base's first letter
};

// The suffix chains a word may end in, innermost first, with what is left before them.
void SuffixChains(const std::string& word, int layer, std::vector<std::string_view>& chain,
                  std::vector<std::pair<std::string, std::vector<std::string_view>>>& out) {
  out.emplace_back(word, std::vector<std::string_view>(chain.rbegin(), chain.rend()));
  for (const Suffix& s : Suffixes()) {
    if (s.layer > layer || word.size() <= s.rumi.size() + 2) continue;
    if (word.compare(word.size() - s.rumi.size(), s.rumi.size(), s.rumi) != 0) continue;
    chain.push_back(s.rumi);
    SuffixChains(word.substr(0, word.size() - s.rumi.size()), s.layer, chain, out);
    chain.pop_back();
  }
}

bool StartsWithAny(const std::string& base, std::string_view letters) {
  return !base.empty() && letters.find(base[0]) != std::string_view::npos;
}

// ---- Speller internals ---------------------------------------------------------------------------

bool RumiLetterAt(std::string_view text, std::size_t i, std::size_t& length) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
    length = 1;
    return true;
  }
  if (c == 0xC3 && i + 1 < text.size()) {
    unsigned char d = static_cast<unsigned char>(text[i + 1]);
    if (d == 0xA9 || d == 0xA8 || d == 0x89 || d == 0x88) {  // é è É È
      length = 2;
      return true;
    }
  }
  return false;
}

}  // namespace

bool FoldRumi(std::string_view text, std::string& out, std::string& error) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 0;
    if (RumiLetterAt(text, i, length)) {
      if (length == 1)
        out += static_cast<char>(text[i] >= 'A' && text[i] <= 'Z' ? text[i] - 'A' + 'a' : text[i]);
      else
        out += "\xC3\xA9";
      i += length;
    } else if (text[i] == ' ' || text[i] == '-') {
      out += text[i++];
    } else {
      error = "\"" + std::string(text) + "\" is not Rumi (letters a to z and é, spaces and hyphens only)";
      return false;
    }
  }
  return true;
}

bool SpellRumiByRules(std::string_view rumi, std::vector<JawiLetter>& letters, std::string& error) {
  std::string folded;
  if (!FoldRumi(rumi, folded, error)) return false;
  if (folded.empty()) {
    error = "an empty word has no spelling";
    return false;
  }
  if (folded.find_first_of(" -") != std::string::npos) {
    error = "\"" + std::string(rumi) + "\" is not one Rumi word (letters a to z and é only)";
    return false;
  }
  RuleNotes notes;
  if (!RulesLetters(Internal(folded), letters, notes)) {
    error = "\"" + std::string(rumi) + "\" has no vowel";
    return false;
  }
  return true;
}

std::string JawiText(const std::vector<JawiLetter>& letters, const Alphabet& alphabet) {
  std::string text;
  for (JawiLetter letter : letters) text += alphabet[letter].text;
  return text;
}

std::string JawiText(const JawiWord& word, const Alphabet& alphabet) {
  std::string text;
  for (std::size_t i = 0; i <= word.letters.size(); ++i) {
    if (word.repeatAt == i) text += kRepeatSign;
    if (word.hyphenAt == i) text += '-';
    if (i < word.letters.size()) text += alphabet[word.letters[i]].text;
  }
  return text;
}

// ---- RumiSpeller -----------------------------------------------------------------------------------

RumiSpeller::RumiSpeller() : tables_(std::make_unique<SpellingTables>()) {}
RumiSpeller::~RumiSpeller() = default;
RumiSpeller::RumiSpeller(RumiSpeller&&) noexcept = default;
RumiSpeller& RumiSpeller::operator=(RumiSpeller&&) noexcept = default;

bool RumiSpeller::Load(const std::filesystem::path& assetsRoot, std::string& error) {
  return LoadAlphabet(AlphabetFile(assetsRoot), alphabet_, error) &&
         LoadWordCatalogue(WordCatalogueFile(assetsRoot), catalogue_, error) &&
         LoadSpellingTables(SpellingTablesFile(assetsRoot), alphabet_, *tables_, error);
}

namespace {

// One word's spelling while it is worked out: its letters and what gave them.
struct Spelled {
  std::vector<JawiLetter> letters;
  std::string how;
  bool catalogue = false;
};

class WordSpeller {
 public:
  WordSpeller(const WordCatalogue& catalogue, const SpellingTables& tables, bool useCatalogue,
              const SpellingCorrections* corrections)
      : catalogue_(catalogue), tables_(tables), useCatalogue_(useCatalogue), corrections_(corrections) {}

  // A word without affixes taken apart: catalogue, correction, tables; false when none has it.
  bool Known(const std::string& word, Spelled& out) const {
    const std::string plain = Plain(word);
    if (useCatalogue_ && word == plain) {
      for (const CatalogueWord* entry : catalogue_.AllWords()) {
        if (entry->rumi == plain) {
          out = {entry->letters, "catalogue", true};
          return true;
        }
      }
    }
    if (corrections_ && *corrections_) {
      if (auto letters = (*corrections_)(Marked(word))) {
        out = {*letters, "a parent's correction"};
        return true;
      }
    }
    const TableSpelling* entry = tables_.Find(plain);
    if (!entry) return false;
    // A word typed with é is the lexicon's word only where the marks agree; a loan or a customary
    // spelling stands however its e's were typed.
    if (word != plain && entry->table == "taling" && Internal(entry->marked) != word) return false;
    if (entry->table == "taling") {
      RuleNotes notes;
      RulesLetters(Internal(entry->marked), out.letters, notes);
      out.how = "e taling of " + entry->marked + " (" + entry->source + "); rules: " + notes.Text();
    } else {
      out.letters = entry->letters;
      out.how = (entry->table == "loans" ? "loan" : "customary spelling") +
                (entry->note.empty() ? std::string() : " (" + entry->note + ")") + ": " + entry->source;
    }
    return true;
  }

  bool IsBase(const std::string& word) const {
    Spelled ignored;
    if (Known(word, ignored)) return true;
    return std::find(tables_.roots.begin(), tables_.roots.end(), Plain(word)) != tables_.roots.end();
  }

  // A word without a hyphen.
  bool Word(const std::string& word, Spelled& out) const {
    if (Known(word, out)) return true;
    Split split;
    if (FindSplit(word, split)) return Affixed(split, out);
    return ByRules(word, out);
  }

  bool ByRules(const std::string& word, Spelled& out) const {
    RuleNotes notes;
    if (!RulesLetters(word, out.letters, notes)) return false;
    out.how = "rules: " + notes.Text();
    return true;
  }

  bool Base(const std::string& word, Spelled& out) const { return Known(word, out) || ByRules(word, out); }

  // The affixes of a word whose base is known: the longest base wins.
  bool FindSplit(const std::string& word, Split& best) const {
    std::vector<std::pair<std::string, std::vector<std::string_view>>> chains;
    std::vector<std::string_view> chain;
    SuffixChains(word, 2, chain, chains);
    bool found = false;
    auto consider = [&](const Prefix* prefix, const std::string& base,
                        const std::vector<std::string_view>& suffixes, bool replaced) {
      if (base.size() < 3 || (!prefix && suffixes.empty())) return;
      if (found && base.size() <= best.base.size()) return;
      if (!IsBase(base)) return;
      best = {prefix, base, suffixes, replaced};
      found = true;
    };
    for (const auto& [stem, suffixes] : chains) {
      consider(nullptr, stem, suffixes, false);
      for (const Prefix& p : Prefixes()) {
        if (stem.size() <= p.rumi.size() || stem.compare(0, p.rumi.size(), p.rumi) != 0) continue;
        const std::string rest = stem.substr(p.rumi.size());
        if (!p.onlyBase.empty() && rest != p.onlyBase) continue;
        if (p.before.empty() || StartsWithAny(rest, p.before)) consider(&p, rest, suffixes, false);
        if (p.replaces && IsVowel(rest[0])) consider(&p, std::string(1, p.replaces) + rest, suffixes, true);
      }
    }
    return found;
  }

  bool Affixed(const Split& split, Spelled& out) const {
    Spelled base;
    if (!Base(split.base, base)) return false;
    std::vector<JawiLetter> letters = base.letters;
    std::string how;
    if (const Prefix* p = split.prefix) {
      how = std::string(p->rumi) + "- + ";
      std::vector<JawiLetter> rest = letters;
      if (split.replaced && !rest.empty()) {
        rest.erase(rest.begin());
      } else if (!rest.empty() && rest[0] == L::alif && IsVowel(split.base[0])) {
        // The base's first vowel rode on alif; after a prefix a consonant carries it. An a that stays
        // open keeps its alif as its vowel letter (mengajar, belajar); in a closed syllable (mengambil)
        // and for the other vowels (mengikut) the alif goes. After di- ke- se- the base stands as it is.
        const bool consonantEnd = !IsVowel(p->rumi.back());
        std::vector<Unit> units = Sounds(split.base);
        const bool openA = split.base[0] == 'a' && units.size() > 2 && !units[1].vowel && units[2].vowel;
        if (consonantEnd && !openA) rest.erase(rest.begin());
      }
      letters = p->jawi;
      Append(letters, rest);
      JoinLamAlif(letters);
    }
    how += split.base + " (" + base.how + ")";
    std::string before = split.base;  // what the next suffix follows, in Rumi
    for (std::string_view suffix : split.suffixes) {
      JoinSuffix(suffix, before, letters);
      how += " + -" + std::string(suffix);
      before += suffix;
    }
    out = {letters, how};
    return true;
  }

  static void JoinSuffix(std::string_view suffix, const std::string& before,
                         std::vector<JawiLetter>& letters) {
    const char end = before.back();
    const bool vowelEnd = IsVowel(end);
    if (suffix == "an" || suffix == "i") {
      if (vowelEnd) {
        if (end == 'a' && (letters.empty() || (letters.back() != L::alif && letters.back() != L::lamAlif)))
          letters.push_back(L::alif);  // baca باچ, bacaan باچاءن
        if (suffix == "an" && (end == 'u' || end == 'o')) {
          letters.push_back(L::alif);  // bantuan
        } else if (!(suffix == "an" && (end == 'i' || end == 'e' || end == kTaling))) {
          letters.push_back(L::hamzah);  // bacaan, ketahui
        }
      }
      if (suffix == "an")
        letters.push_back(L::nun);
      else
        letters.push_back(L::ya);
    } else if (suffix == "kan") {
      Append(letters, {L::kaf, L::nun});
    } else if (suffix == "nya") {
      letters.push_back(L::nya);
    } else if (suffix == "ku") {
      Append(letters, {L::kaf, L::wau});
    } else if (suffix == "mu") {
      Append(letters, {L::mim, L::wau});
    } else if (suffix == "lah") {
      Append(letters, {L::lam, L::ha});
    } else if (suffix == "kah") {
      Append(letters, {L::kaf, L::ha});
    }
    JoinLamAlif(letters);
  }

  // A word with one hyphen: a repeated base (anak-anak, berlari-lari, sayur-sayuran) with ٢, else both
  // halves with the hyphen kept (sayur-mayur).
  bool Hyphenated(const std::string& first, const std::string& second, JawiWord& out) const {
    // The longest base that ends the first half and starts the second: first = prefix + base,
    // second = base + suffixes.
    for (std::size_t n = std::min(first.size(), second.size()); n >= 2; --n) {
      const std::string base = second.substr(0, n);
      if (first.compare(first.size() - n, n, base) != 0) continue;
      const std::string head = first.substr(0, first.size() - n);
      std::vector<std::string_view> tail;
      if (!IsPrefix(head) || !ParseSuffixes(std::string_view(second).substr(n), 0, tail)) continue;
      Spelled once;
      if (!Word(first, once)) return false;
      out.letters = once.letters;
      out.repeatAt = once.letters.size();
      out.how =
          "reduplication of " + Marked(first) + " with " + std::string(kRepeatSign) + " (" + once.how + ")";
      std::string before = first;
      for (std::string_view suffix : tail) {
        JoinSuffix(suffix, before, out.letters);
        before += suffix;
        out.how += " + -" + std::string(suffix);
      }
      return true;
    }
    Spelled a, b;
    if (!Word(first, a) || !Word(second, b)) return false;
    out.letters = a.letters;
    out.hyphenAt = a.letters.size();
    Append(out.letters, b.letters);
    out.how = "hyphen kept, the halves are not one base repeated: " + Marked(first) + " (" + a.how + "), " +
              Marked(second) + " (" + b.how + ")";
    return true;
  }

  static bool IsPrefix(const std::string& head) {
    if (head.empty()) return true;
    return std::any_of(Prefixes().begin(), Prefixes().end(), [&](const Prefix& p) { return p.rumi == head; });
  }

  // Suffixes one after another, innermost first (an + nya); false when the text is not made of them.
  static bool ParseSuffixes(std::string_view text, int layer, std::vector<std::string_view>& out) {
    if (text.empty()) return true;
    for (const Suffix& s : Suffixes()) {
      if (s.layer < layer || text.substr(0, s.rumi.size()) != s.rumi) continue;
      out.push_back(s.rumi);
      if (ParseSuffixes(text.substr(s.rumi.size()), s.layer + 1, out)) return true;
      out.pop_back();
    }
    return false;
  }

 private:
  const WordCatalogue& catalogue_;
  const SpellingTables& tables_;
  bool useCatalogue_;
  const SpellingCorrections* corrections_;
};

}  // namespace

bool RumiSpeller::Spell(std::string_view text, JawiSpelling& out, std::string& error,
                        const SpellingCorrections& corrections) const {
  Options options;
  options.corrections = &corrections;
  return SpellText(text, options, out, error);
}

bool RumiSpeller::SpellByRulesAndTables(std::string_view text, JawiSpelling& out, std::string& error) const {
  Options options;
  options.catalogue = false;
  return SpellText(text, options, out, error);
}

bool RumiSpeller::SpellText(std::string_view text, const Options& options, JawiSpelling& out,
                            std::string& error) const {
  out = {};
  std::string folded;
  if (!FoldRumi(text, folded, error)) return false;
  // Words are split by spaces; extra spaces between them count as one.
  std::vector<std::string> words;
  for (std::size_t i = 0; i < folded.size();) {
    std::size_t end = folded.find(' ', i);
    if (end == std::string::npos) end = folded.size();
    if (end > i) words.push_back(folded.substr(i, end - i));
    i = end + 1;
  }
  if (words.empty()) {
    error = "an empty word has no spelling";
    return false;
  }
  if (words.size() > 3) {
    error = "\"" + std::string(text) + "\" has more than three words";
    return false;
  }
  WordSpeller speller(catalogue_, *tables_, options.catalogue, options.corrections);

  // A correction of a whole phrase or reduplicated word (spelled on the Jawi keys) stands as one word; a
  // plain word's correction comes after the catalogue, below.
  if ((words.size() > 1 || words[0].find('-') != std::string::npos) && options.corrections &&
      *options.corrections) {
    std::string joined;
    for (const std::string& w : words) joined += (joined.empty() ? "" : " ") + w;
    if (auto letters = (*options.corrections)(joined)) {
      JawiWord word{joined, *letters, std::nullopt, std::nullopt, "a parent's correction"};
      out.letters = word.letters;
      out.jawi = JawiText(word, alphabet_);
      out.words.push_back(std::move(word));
      return true;
    }
  }

  for (const std::string& rumi : words) {
    JawiWord word;
    word.rumi = rumi;
    const std::string internal = Internal(rumi);
    const std::size_t hyphen = internal.find('-');
    bool ok = false;
    if (hyphen == std::string::npos) {
      Spelled spelled;
      ok = speller.Word(internal, spelled);
      word.letters = std::move(spelled.letters);
      word.how = std::move(spelled.how);
      out.fromCatalogue = spelled.catalogue && words.size() == 1;
    } else if (hyphen > 0 && hyphen + 1 < internal.size() &&
               internal.find('-', hyphen + 1) == std::string::npos) {
      ok = speller.Hyphenated(internal.substr(0, hyphen), internal.substr(hyphen + 1), word);
    } else {
      error = "\"" + rumi + "\" is not one word or two joined by one hyphen";
      return false;
    }
    if (!ok) {
      error = "\"" + rumi + "\" has no vowel";
      return false;
    }
    if (!out.jawi.empty()) out.jawi += ' ';
    out.jawi += JawiText(word, alphabet_);
    Append(out.letters, word.letters);
    out.words.push_back(std::move(word));
  }
  return true;
}

}  // namespace jejak::content
