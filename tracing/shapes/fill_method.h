#pragma once
// How a stroke fills behind the finger, and which side of its rectangle gives a linear
// stroke its length. Scene files may name the values.
#include <array>

#include "platform/core/enum_names.h"

namespace jejak {

enum class FillMethod { Radial = 0, Linear = 1, Point = 2 };
enum class ShapeType { Horizontal = 0, Vertical = 1 };

}  // namespace jejak

template <>
struct platform::EnumNames<jejak::FillMethod> {
  static constexpr std::array<const char*, 3> names{"Radial", "Linear", "Point"};
};
template <>
struct platform::EnumNames<jejak::ShapeType> {
  static constexpr std::array<const char*, 2> names{"Horizontal", "Vertical"};
};
