#pragma once
// A pencil on the colour panel: a button whose picture's colour is its ink. Child 0 is
// the selection mark, shown while the pencil is current.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace jejak {

class Pencil : public platform::Component {
 public:
  platform::Color value = platform::Color::White();  ///< run-time: read from the picture

  template <class F>
  void Fields(F&) {}

  void OnSceneStart() override;
  void EnableSelection();
  void DisableSelection();
  /// The colour of the first tinted picture on the pencil's node (white without one).
  platform::Color PictureColor() const;
};

}  // namespace jejak
