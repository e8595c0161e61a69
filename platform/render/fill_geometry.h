#pragma once
// Geometry of a partly filled picture: a clipped rectangle for horizontal and vertical
// fills, a fan around the centre for radial fills. Radial angles are measured in the
// rectangle's normalised square, so a quarter always fills one quadrant, whatever the
// rectangle's aspect ratio.
#include <array>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/render/rect.h"
#include "platform/render/renderer.h"

namespace platform {

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Where the fill starts. Horizontal fills use Left or Right, vertical ones Bottom or Top;
/// for them Right also means Top and Bottom also means Left, so the first two numbers
/// (0 and 1) mean "from the start" and "from the end" for every method.
enum class FillOrigin { Bottom, Right, Top, Left };

template <>
struct EnumNames<FillMethod> {
  static constexpr std::array<const char*, 3> names{"Horizontal", "Vertical", "Radial360"};
};
template <>
struct EnumNames<FillOrigin> {
  static constexpr std::array<const char*, 4> names{"Bottom", "Right", "Top", "Left"};
};

/// Appends the filled part of `rect` (fraction `amount` in 0..1) as triangles; the uv of
/// a point is its place in the whole rectangle (the whole texture spans the rectangle).
void BuildFill(Rect rect, FillMethod method, FillOrigin origin, bool clockwise, float amount,
               std::vector<DrawVertex>& vertices, std::vector<int>& indices);

}  // namespace platform
