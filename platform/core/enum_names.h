#pragma once
// Names of enumerators as scene files write them. Specialise EnumNames for an enum
// whose values are 0, 1, 2, ... to let files use the names; files may always use numbers.
//
//   template <> struct platform::EnumNames<FillMethod> {
//     static constexpr std::array<const char*, 3> names{"Radial", "Linear", "Point"};
//   };
#include <array>

namespace platform {

template <class E>
struct EnumNames;  // no names: numbers only

}  // namespace platform
