#pragma once
// A picture in a rectangle: on a canvas, or in the world when the node is under no
// canvas (its RectTransform, or a 1x1 square, sized in world units; it then sorts by its
// own sortingLayer and sortingOrder). Filled images show a fraction of the picture,
// clipped by a rectangle or swept like a clock hand; tracing strokes are drawn this way.
// A vector picture always keeps its aspect ratio inside the rectangle (centred).
#include <array>
#include <memory>

#include "platform/render/fill_geometry.h"
#include "platform/render/picture.h"
#include "platform/ui/canvas.h"

namespace platform {

enum class ImageType { Simple, Filled };

template <>
struct EnumNames<ImageType> {
  static constexpr std::array<const char*, 2> names{"Simple", "Filled"};
};

class Image : public Graphic {
 public:
  std::shared_ptr<Picture> sprite;  ///< null: the rectangle filled with the colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = FillOrigin::Bottom;
  bool fillClockwise = true;
  float fillAmount = 1;
  bool preserveAspect = false;

  template <class F>
  void Fields(F& f) {
    f("sprite", sprite);
    f("color", color);
    f("raycastTarget", raycastTarget);
    f("imageType", type);  // "type" names the component in scene files
    f("fillMethod", fillMethod);
    f("fillOrigin", fillOrigin);
    f("fillClockwise", fillClockwise);
    f("fillAmount", fillAmount);
    f("preserveAspect", preserveAspect);
    f("sortingLayer", sortingLayer);
    f("sortingOrder", sortingOrder);
  }

  /// The rectangle the picture covers (DrawRect, narrowed when preserving the aspect).
  Rect PictureRect() const;
  /// Sizes the RectTransform to the picture's natural size in pixels.
  void SetNativeSize();
  void Draw(DrawContext& context) override;
};

}  // namespace platform
