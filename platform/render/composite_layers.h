#pragma once
// Marks a node whose drawables may be drawn as one picture. Once none of them has changed for a
// few frames, Graphics draws them once into a texture of their own and from then on copies that
// texture instead of drawing each layer (a finished letter's track, guide and tinted strokes:
// several blended, tinted copies become one plain copy). Any change of any of them (a colour, a
// fill, a move, one more or one less) draws the layers again until they are still once more.
//
// The picture stays the same: the layers are blended into a transparent texture (which holds
// their colours multiplied by their coverage), turned back into plain colours, and that texture
// is blended where the layers were. Marked nodes whose drawables are drawn interleaved with
// each other, overlapping, are drawn as one picture together; anything else drawn among them
// and over them keeps them layered. See Graphics.
#include "platform/core/component.h"

namespace platform {

class CompositeLayers : public Component {
 public:
  template <class F>
  void Fields(F&) {}
};

}  // namespace platform
