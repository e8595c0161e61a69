/*
 * Keeps one AlbumCatalogue as the shared instance and answers Entries with its letters, the word
 * catalogue's, or an empty list.
 */
#include "tracing/album/album_catalogue.h"

#include "platform/core/world.h"

namespace jejak {

platform::Ref<AlbumCatalogue> AlbumCatalogue::instance;

void AlbumCatalogue::OnLoaded() {
  if (instance && instance.Get() != this) {
    GetWorld().Destroy(GetNode());
    return;
  }
  instance = this;
  if (!GetNode().Parent()) GetNode().KeepAcrossScenes();
}

const std::vector<ShapesManager::Shape>& AlbumCatalogue::Entries() {
  // Static, so the returned reference stays valid when neither catalogue is loaded.
  static const std::vector<ShapesManager::Shape> kNone;
  if (AlbumCatalogue* album = instance.Get()) return album->shapes;
  if (ShapesManager* words = ShapesManager::instance.Get()) return words->shapes;
  return kNone;
}

}  // namespace jejak
