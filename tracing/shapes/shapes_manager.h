#pragma once
// The catalogue of letter templates, indexed by a letter code's position in the code
// table. It outlives scenes; the first one loaded serves and a later copy removes its node.
#include <memory>
#include <vector>

#include "platform/assets/template.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace jejak {

class ShapesManager : public platform::Component {
 public:
  /// One catalogue entry (a plain record, not the letter component).
  struct Shape {
    bool showContents = true;  ///< editor display flag
    std::shared_ptr<platform::Template> gamePrefab;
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
};

}  // namespace jejak
