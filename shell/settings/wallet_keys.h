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
/// "Remaining Price - " + itemType + " Skin " + n: int, the finished mini games still to play for
/// item n of that type (absent: the item's whole price). The owl's key keeps the name stored games
/// already use ("Remaining Price - Owl Skin " + n); the other types have their own, so items of
/// different types with the same index never share a count. Written by UnlockSkinButton and
/// SuccessWatchAdForPlayedGame; read by UnlockSkinButton on start.
std::string RemainingPriceKey(std::string_view itemType, int n);
/// int, the number of levels completed on all maps together (absent: 0); it only grows: each level
/// counts once, the first time it is completed. Written through CountCompletedLevel; read by
/// UnlockSkinButton for level prices.
inline constexpr std::string_view kHighestLevel = "Highest Level";

}  // namespace jejak::keys
