#pragma once
// The per-level keys of the older maps: keys of the settings store, part of the one key table
// (settings_keys.h says how to read it). A file includes the part whose keys it reads or writes, so a
// key added to one part rebuilds only the files of that part.
#include <string>
#include <string_view>

namespace jejak::keys {

/// The marker string written for an always-open level ("Level " + id = "unlock").
inline constexpr std::string_view kUnlockMarker = "unlock";
/// The marker string written for a completed level.
inline constexpr std::string_view kCompletedMarker = "true";

/// "Level " + id: presence, level id is open. LevelUnlock ("unlock"), GameManagerSukuKata (int 1).
std::string LevelKey(int id);
/// "Level " + id + " completed": presence (string "true"). GameManagerSukuKata.
std::string LevelCompletedKey(int id);
/// "Level " + id + " total star": int 0..3, best rating; LevelUnlock writes 0 when missing.
std::string LevelTotalStarKey(int id);
/// "Membaca Level " + id: presence. MembacaLevelUnlock ("unlock"), MembacaHurufJawi (int 1).
std::string MembacaLevelKey(int id);
/// "Membaca Level " + id + " completed": presence (string "true"). MembacaHurufJawi.
std::string MembacaLevelCompletedKey(int id);
/// "Membaca Level " + id + " total star": int 0..3, last rating; MembacaLevelUnlock writes 0.
std::string MembacaLevelTotalStarKey(int id);
/// fileName + " Level " + index + " stars paid": int 0..3, the stars of level `index` of the
/// file-based map `fileName` that the wallet has been paid for. Written with the payment, in the
/// same commit, before the map's star file: a map whose star file is behind it (the game stopped
/// between the two) is brought up to it when the map next starts (LevelSelectionUnlock).
std::string LevelStarsPaidKey(std::string_view fileName, int index);
/// "Own Word " + id: string, the letter codes of the own word traced as level id (ids from
/// OwnWordShelf::firstLevelId up, one per word). OwnWordShelf, when the word on its go button changes.
std::string OwnWordKey(int id);
/// "Own Word Spelling " + Rumi text (lower case, é kept, one space between words): string, the letter
/// codes a parent spelled that text with on the Jawi keys ("" or absent: none). PetaPerkataanSendiri.
std::string OwnWordSpellingKey(std::string_view rumi);

}  // namespace jejak::keys
