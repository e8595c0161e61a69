/*
 * Registers the first word library loaded and prepares its words. OnLoaded runs InitData only on
 * the lists whose flags are set, so the entries of the others keep empty derived members.
 */
#include "content/libraries/words_library.h"

#include "content/libraries/library_registration.h"
#include "platform/assets/component_registry.h"
#include "platform/core/enum_names.h"
#include "platform/core/node.h"
#include "platform/core/world.h"

namespace jejak {

platform::Ref<WordsLibrary> WordsLibrary::instance;

int CharacterCount(const std::string& utf8) {
  int count = 0;
  // UTF-8 continuation bytes have 10 as their top bits and are not counted, so the two bytes of
  // "é" count once.
  for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
  return count;
}

void Words::InitData() {
  sentenceSplit.clear();
  size_t start = 0;
  // "kereta api" gives the pieces "kereta" and "api", lengths 6 and 3, the answer "keretaapi" and
  // a total of 9. An empty word still gives one empty piece.
  for (;;) {
    size_t space = word.find(' ', start);
    sentenceSplit.push_back(
        word.substr(start, space == std::string::npos ? std::string::npos : space - start));
    if (space == std::string::npos) break;
    start = space + 1;
  }
  wordLength.clear();
  for (const std::string& part : sentenceSplit) wordLength.push_back(CharacterCount(part));
  wordAnswer.clear();
  for (const std::string& part : sentenceSplit) wordAnswer += part;
  totalLetter = CharacterCount(wordAnswer);
  wordAnswerJawi = jawiLetters;
  wordAnswerJawiDummy.clear();
  // The names are indexed by enumerator value, so their array must keep the enumeration's order.
  for (JawiLibrary::JawiLetter letter : wordAnswerJawi)
    wordAnswerJawiDummy += platform::EnumNames<JawiLibrary::JawiLetter>::names[size_t(letter)];
  totalLetterJawi = int(wordAnswerJawi.size());
}

void WordsLibrary::OnLoaded() {
  if (WordsLibrary* registered = instance.Get(); registered && registered != this) {
    GetWorld().Destroy(GetNode());  // the registered library stays
    return;
  }
  instance = this;
  if (flagUseWordsLibrary)
    for (Words& entry : setOfWords) entry.InitData();
  if (flagUseWordsCollectionLibrary)
    for (WordsCollection& collection : setOfWordsCollection)
      for (Words& entry : collection.setOfWords) entry.InitData();
  // Only a node without a parent is kept; on a child node the flag does nothing.
  if (flagDontDestroy && !GetNode().Parent()) GetNode().KeepAcrossScenes();
}

platform::random::IntGenerator& RandomWordsArrayTool::Random() {
  // Shuffles of all element types draw from this one generator, so each continues its sequence.
  static platform::random::IntGenerator random;  // made on first use, with the default seed
  return random;
}

void RegisterLibraryComponents(platform::ComponentRegistry& registry) {
  registry.Register<WordsLibrary>("WordsLibrary");
  registry.Register<JawiLibrary>("JawiLibrary");
}

}  // namespace jejak
