#pragma once
// The pictures the picture games ask about, as parallel lists (entry i of each belongs together): the
// picture, its name in Jawi letters, the name's Jawi picture and the name spoken. A scene may set them
// in its file; left empty, they are filled from the scene's "Word Library" when the scene starts, one
// entry per word of its flat list. Nothing is loaded until a card shows it.
#include <memory>
#include <string>
#include <vector>

#include "content/libraries/words_library.h"
#include "platform/assets/lazy_asset.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/render/picture.h"

namespace jejak {

struct PictureCatalogue {
  std::vector<platform::LazyAsset<platform::Picture>>& pictures;
  std::vector<std::string>& names;
  std::vector<platform::LazyAsset<platform::Picture>>& namePictures;
  std::vector<platform::LazyAsset<platform::AudioClip>>& nameClips;

  /// Entries every list holds (the clips may be missing: a missing clip is not said).
  size_t Size() const;
  /// Fills empty lists from `library`'s flat word list; lists the scene set stay.
  void FillFrom(const WordsLibrary& library);
  /// Exchanges entries i and j in every list alike.
  void Exchange(size_t i, size_t j);
};

/// The "Word Library" among a scene's nodes not yet loaded, or null.
const WordsLibrary* FindSceneWordsLibrary(const std::vector<std::unique_ptr<platform::Node>>& sceneRoots);

/// How many entries the catalogue of a scene being built will hold: the set lists, else the library's.
size_t SceneCatalogueSize(const PictureCatalogue& set,
                          const std::vector<std::unique_ptr<platform::Node>>& sceneRoots);

}  // namespace jejak
