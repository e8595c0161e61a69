#pragma once
// The word library the games ask for words: a flat list and named categories of entries, each with its
// text, syllables, pictures, Jawi letters in writing order and spoken clip. The entries are content (the
// game's template of it is made from assets/content/words.json); the library works out a few derived
// members of each once, when it is loaded, and never changes an entry afterwards.
//
// A singleton on the node "Word Library": the first library loaded serves, and a later copy removes its
// own node. With flagDontDestroy its node outlives scene changes.
#include <algorithm>
#include <string>
#include <vector>

#include "content/jawi_library.h"
#include "platform/assets/lazy_asset.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/random/random.h"
#include "platform/render/picture.h"

namespace jejak {

/// One word of the library.
struct Words {
  std::string word;  ///< parts separated by single spaces
  std::string jawi;  ///< the word in Jawi letters (the catalogue's DBP spelling), for a text to show
  std::vector<std::string> sukuKataWord;
  platform::LazyAsset<platform::Picture> svgWord;
  platform::LazyAsset<platform::Picture> svgJawi;  ///< the word written in Jawi
  std::vector<JawiLibrary::JawiLetter> jawiLetters;
  platform::LazyAsset<platform::AudioClip> clipWord;

  // Derived by InitData from `word` and `jawiLetters`.
  std::vector<std::string> sentenceSplit;               ///< `word` cut at every space; empty pieces stay
  std::vector<int> wordLength;                          ///< characters of each piece
  int totalLetter = 0;                                  ///< characters of wordAnswer
  std::string wordAnswer;                               ///< the pieces joined with nothing between them
  std::string wordAnswerJawiDummy;                      ///< the letters' enumerator names joined
  std::vector<JawiLibrary::JawiLetter> wordAnswerJawi;  ///< a copy of jawiLetters
  int totalLetterJawi = 0;

  template <class F>
  void Fields(F& f) {
    f("word", word);
    f("jawi", jawi);
    f("sukuKataWord", sukuKataWord);
    f("svgWord", svgWord);
    f("svgJawi", svgJawi);
    f("jawiLetters", jawiLetters);
    f("clipWord", clipWord);
  }

  void InitData();
};

/// Counts characters, not bytes: the words are UTF-8 (é marks e taling).
int CharacterCount(const std::string& utf8);

struct WordsCollection {
  std::string word;  ///< the category's title word
  std::vector<Words> setOfWords;
  platform::LazyAsset<platform::Picture> svgJawi;

  template <class F>
  void Fields(F& f) {
    f("word", word);
    f("setOfWords", setOfWords);
    f("svgJawi", svgJawi);
  }
};

class WordsLibrary : public platform::Component {
 public:
  /// The node name the games look the library up by.
  static constexpr const char* kNodeName = "Word Library";

  bool flagUseWordsLibrary = false;
  bool flagUseWordsCollectionLibrary = false;
  bool flagDontDestroy = false;
  static platform::Ref<WordsLibrary> instance;
  std::vector<Words> setOfWords;
  std::vector<WordsCollection> setOfWordsCollection;

  template <class F>
  void Fields(F& f) {
    f("flagUseWordsLibrary", flagUseWordsLibrary);
    f("flagUseWordsCollectionLibrary", flagUseWordsCollectionLibrary);
    f("flagDontDestroy", flagDontDestroy);
    f("setOfWords", setOfWords);
    f("setOfWordsCollection", setOfWordsCollection);
  }

  /// The registered library, or null when none is loaded.
  static WordsLibrary* Instance() { return instance.Get(); }

  void OnLoaded() override;
};

/// Random orders of word lists.
class RandomWordsArrayTool {
 public:
  /// A new list of the same entries in a random order (a stable sort by a random key per entry);
  /// `arr` is left as it is.
  template <class T>
  static std::vector<T> RandomizeCategory(const std::vector<T>& arr);

 private:
  static platform::random::IntGenerator& Random();
};

template <class T>
std::vector<T> RandomWordsArrayTool::RandomizeCategory(const std::vector<T>& arr) {
  struct Keyed {
    int key;
    size_t index;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(arr.size());
  for (size_t i = 0; i < arr.size(); ++i) keyed.push_back({Random().Next(), i});
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  std::vector<T> out;
  out.reserve(arr.size());
  for (const Keyed& k : keyed) out.push_back(arr[k.index]);
  return out;
}

}  // namespace jejak
