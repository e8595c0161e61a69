#pragma once
// Which level button a file-based map's level nodes carry.
#include <array>
#include <cstdint>

#include "platform/core/enum_names.h"

namespace jejak {

enum class GameType : int32_t {
  Huruf = 0,    ///< tracing maps: ButtonLevelSelectionClickNewUnlockable
  Membaca = 1,  ///< reading maps: MembacaButtonLevelSelectionClickNew
};

}  // namespace jejak

template <>
struct platform::EnumNames<jejak::GameType> {
  static constexpr std::array<const char*, 2> names{"Huruf", "Membaca"};
};
