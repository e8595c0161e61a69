#pragma once
// The star wallet and the mascot's items: keys of the settings store, part of the one key table
// (settings_keys.h says how to read it). A file includes the part whose keys it reads or writes, so a
// key added to one part rebuilds only the files of that part.
#include <array>
#include <string>
#include <string_view>

namespace jejak::keys {

/// int, never below 0. First value 100, written by StarManager on start; StarManager writes
/// every change and saves. Read by StarManager, UnlockSkinButton (star prices).
inline constexpr std::string_view kTotalStarCollected = "Total Star Collected";
inline constexpr int kFirstRunTotalStar = 100;

/// The item type names, as the item type enumeration names them.
inline constexpr std::array<std::string_view, 3> kItemTypeNames{"Owl", "Hat", "Hand"};

/// itemType + " Skin Id " + n: presence (int 1), item n of that type is owned. Written by
/// UnlockSkinButton on unlock, and for item 0 of each type by every shop button on start.
std::string SkinIdKey(std::string_view itemType, int n);
/// "Current " + itemType + " Skin Id": int, the item the owl wears (absent: item 0).
/// Written by UnlockSkinButton; read by PlayerSkin.
std::string CurrentSkinIdKey(std::string_view itemType);
/// "Remaining Price - Owl Skin " + n: int, adverts still to watch for item n of any type
/// (the text says Owl for every type). Written by UnlockSkinButton; never read.
std::string RemainingPriceOwlSkinKey(int n);
/// int, highest level reached (absent: 0). Read by UnlockSkinButton for level prices;
/// nothing writes it yet.
inline constexpr std::string_view kHighestLevel = "Highest Level";

}  // namespace jejak::keys
