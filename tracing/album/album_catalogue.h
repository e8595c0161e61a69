#pragma once
// The letters of the album, one entry per letter in alphabet order. The word catalogue
// (ShapesManager) has one entry per letter code, and several codes share a letter, so the
// album keeps a list of its own; without one it falls back to the word catalogue. Like the
// word catalogue it outlives scenes: the first one loaded serves, a later copy removes its node.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "tracing/shapes/shapes_manager.h"

namespace jejak {

class AlbumCatalogue : public platform::Component {
 public:
  static platform::Ref<AlbumCatalogue> instance;
  std::vector<ShapesManager::Shape> shapes;

  template <class F>
  void Fields(F& f) {
    f("shapes", shapes);
  }

  void OnLoaded() override;

  /// The album's letters: the album catalogue's, else the word catalogue's; empty without either.
  static const std::vector<ShapesManager::Shape>& Entries();
};

}  // namespace jejak
