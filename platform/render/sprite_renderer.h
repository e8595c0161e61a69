#pragma once
// A picture in the world, centred on its node. Tint multiplies the picture's colours:
// white shows them as they are, black gives the silhouette (alpha is kept).
#include <memory>

#include "platform/core/tintable.h"
#include "platform/render/drawable.h"
#include "platform/render/picture.h"

namespace platform {

class SpriteRenderer : public Drawable, public Tintable {
 public:
  std::shared_ptr<Picture> sprite;
  Color color = Color::White();
  Color GetTint() const override { return color; }
  void SetTint(Color tint) override { color = tint; }
  /// Size in world units; zero takes the picture's natural size at kPixelsPerUnit.
  Vec2 size{0, 0};
  bool flipX = false;
  bool flipY = false;

  static constexpr float kPixelsPerUnit = 100;

  template <class F>
  void Fields(F& f) {
    f("sprite", sprite);
    f("color", color);
    f("size", size);
    f("flipX", flipX);
    f("flipY", flipY);
    f("sortingLayer", sortingLayer);
    f("sortingOrder", sortingOrder);
  }

  /// Size in world units as drawn.
  Vec2 DrawSize() const;
  void Draw(DrawContext& context) override;
};

}  // namespace platform
