#pragma once
// The catalogue of letter templates, indexed by a letter code's position in the code
// table. It outlives scenes; the first one loaded serves and a later copy removes its node.
// The list is always complete, but a letter's template (with its pictures and clips) loads
// only when a word needs it, and is let go when the next scene loads (the asset cache keeps
// recently used ones a while): a long session over many words holds only the current ones.
#include <memory>
#include <vector>

#include "platform/assets/lazy_asset.h"
#include "platform/assets/template.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace jejak {

class ShapesManager : public platform::Component {
 public:
  /// One catalogue entry (a plain record, not the letter component).
  struct Shape {
    bool showContents = true;  ///< editor display flag
    platform::LazyAsset<platform::Template> gamePrefab;
    template <class F>
    void Fields(F& f) {
      f("showContents", showContents);
      f("gamePrefab", gamePrefab);
    }
  };

  static platform::Ref<ShapesManager> instance;
  std::vector<Shape> shapes;

  template <class F>
  void Fields(F& f) {
    f("shapes", shapes);
  }

  void OnLoaded() override;
  /// Lets go of every loaded letter template (the next Get loads it again, or takes it from the
  /// asset cache).
  void ReleaseLetters();
};

}  // namespace jejak
