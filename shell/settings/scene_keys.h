#pragma once
// Navigation and the hand-off between scenes: keys of the settings store, part of the one key table
// (settings_keys.h says how to read it). A file includes the part whose keys it reads or writes, so a
// key added to one part rebuilds only the files of that part.
#include <string>
#include <string_view>

namespace jejak::keys {

/// string, the level map to go back to. Each map scene controller on start.
inline constexpr std::string_view kCurrentScene = "Current Scene";
/// string, the scene to go back to; nothing writes it yet. Read by BackButton, LoadScene.
inline constexpr std::string_view kCurrentColoringMenu = "Current Coloring Menu";
/// int, the scenery set of the tracing scene; 4 means one at random. Map scene controllers.
inline constexpr std::string_view kPropsEnvironmentId = "Props Environment Id";
inline constexpr int kRandomPropsEnvironment = 4;
/// string, the word to trace. ButtonLevelSelectionClick, ButtonLevelSelectionClickNewUnlockable.
inline constexpr std::string_view kWordToTrace = "Word To Trace";
/// int, the level id being traced (per-level keys). ButtonLevelSelectionClick.
inline constexpr std::string_view kCurrentLevelId = "Current Level Id";
/// int, the reading level id being played (per-level keys). MembacaButtonLevelSelectionClick.
inline constexpr std::string_view kCurrentMembacaLevelId = "Current Membaca Level Id";
// The level index chosen on a file-based map lives under the key named by the map's
// LevelSelectionUnlock::playerPrefName (int, scene content).
/// int, position in the tracing scene's word list. GameManagerSukuKata.NextWords, SetWordIndex.
inline constexpr std::string_view kWordsIndex = "Words Index";
/// float, layout of the traced letters. GameManagerSukuKata.
inline constexpr std::string_view kLetterRadiusX = "Letter Radius X";
inline constexpr std::string_view kLetterPreviousXPos = "Letter Previous X Pos";
/// float, layout of the placeholders. GameManagerSukuKata.
inline constexpr std::string_view kDummyLetterRadiusX = "Dummy Letter Radius X";
inline constexpr std::string_view kDummyLetterPreviousXPos = "Dummy Letter Previous X Pos";

}  // namespace jejak::keys
