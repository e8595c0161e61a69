/*
 * Keeps a picture game's parallel lists in step and finds the word library that can fill them.
 * FillFrom works on the running scene, while SceneCatalogueSize predicts its result from nodes not
 * yet loaded, so the two have to follow the same rule for empty lists.
 */
#include "minigames/frame/picture_catalogue.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace jejak {

size_t PictureCatalogue::Size() const {
  return std::min({pictures.size(), names.size(), namePictures.size()});
}

void PictureCatalogue::FillFrom(const WordsLibrary& library) {
  // Noted before the loop, because the first word makes an empty list non-empty and a test inside
  // would stop after it.
  const bool p = pictures.empty(), n = names.empty(), s = namePictures.empty(), c = nameClips.empty();
  for (const Words& word : library.setOfWords) {
    if (p) pictures.push_back(word.svgWord);
    if (n) names.push_back(word.jawi.empty() ? word.word : word.jawi);
    if (s) namePictures.push_back(word.svgJawi);
    if (c) nameClips.push_back(word.clipWord);
  }
}

void PictureCatalogue::Exchange(size_t i, size_t j) {
  if (i < pictures.size() && j < pictures.size()) std::swap(pictures[i], pictures[j]);
  if (i < names.size() && j < names.size()) std::swap(names[i], names[j]);
  if (i < namePictures.size() && j < namePictures.size()) std::swap(namePictures[i], namePictures[j]);
  if (i < nameClips.size() && j < nameClips.size()) std::swap(nameClips[i], nameClips[j]);
}

const WordsLibrary* FindSceneWordsLibrary(const std::vector<std::unique_ptr<platform::Node>>& sceneRoots) {
  std::function<const WordsLibrary*(const platform::Node&)> find =
      [&](const platform::Node& node) -> const WordsLibrary* {
    // A node with the right name but no library component does not end the search; its children
    // are still looked through.
    if (node.Name() == WordsLibrary::kNodeName)
      if (auto* library = node.GetComponent<WordsLibrary>()) return library;
    for (size_t i = 0; i < node.ChildCount(); ++i)
      if (auto* library = find(*node.Child(i))) return library;
    return nullptr;
  };
  for (auto& root : sceneRoots)
    if (const WordsLibrary* library = find(*root)) return library;
  return nullptr;
}

size_t SceneCatalogueSize(const PictureCatalogue& set,
                          const std::vector<std::unique_ptr<platform::Node>>& sceneRoots) {
  const WordsLibrary* library = FindSceneWordsLibrary(sceneRoots);
  const size_t words = library ? library->setOfWords.size() : 0;
  // With 12 pictures set, both name lists empty and 8 library words, the sizes are 12, 8 and 8, so
  // the catalogue will hold 8.
  auto size = [&](size_t listed) { return listed ? listed : words; };
  return std::min({size(set.pictures.size()), size(set.names.size()), size(set.namePictures.size())});
}

}  // namespace jejak
