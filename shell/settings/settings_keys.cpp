/*
 * Builds the composed keys of the settings store from fixed pieces, names and numbers. The key
 * functions go through the two Join overloads, nested when a key has more than three pieces, or
 * append directly. The result is the exact name under which a value is stored, so changing a
 * piece, even a space, leaves values saved earlier out of reach.
 */
#include "shell/settings/settings_keys.h"

namespace jejak::keys {

namespace {

// Appends piece by piece: GCC 12 at -O3 reports a false -Wrestrict on "literal" + string.
std::string Join(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string key;
  key.reserve(a.size() + b.size() + c.size());
  key.append(a).append(b).append(c);
  return key;
}

// The temporary from std::to_string lives until the inner call has copied it, so passing it on as
// a view is sound.
std::string Join(std::string_view a, int n, std::string_view b = {}) {
  return Join(a, std::to_string(n), b);
}

}  // namespace

// Type "Hat" with n 3 gives "Hat Skin Id 3"; the inner Join carries the trailing space that parts
// the words from the number.
std::string SkinIdKey(std::string_view itemType, int n) {
  return Join(Join(itemType, " Skin Id "), n);
}

std::string CurrentSkinIdKey(std::string_view itemType) {
  return Join("Current ", itemType, " Skin Id");
}

std::string RemainingPriceKey(std::string_view itemType, int n) {
  return Join(Join("Remaining Price - ", itemType, " Skin "), n);
}

std::string LevelKey(int id) {
  return Join("Level ", id);
}
std::string LevelCompletedKey(int id) {
  return Join("Level ", id, " completed");
}
std::string LevelTotalStarKey(int id) {
  return Join("Level ", id, " total star");
}
std::string MembacaLevelKey(int id) {
  return Join("Membaca Level ", id);
}
std::string MembacaLevelCompletedKey(int id) {
  return Join("Membaca Level ", id, " completed");
}
std::string MembacaLevelTotalStarKey(int id) {
  return Join("Membaca Level ", id, " total star");
}
std::string LevelStarsPaidKey(std::string_view fileName, int index) {
  return Join(Join(fileName, " Level "), index, " stars paid");
}
std::string OwnWordKey(int id) {
  return Join("Own Word ", id);
}
// The text is used as it comes, so callers must bring it to one form first: a different case or
// spacing makes a different key.
std::string OwnWordSpellingKey(std::string_view rumi) {
  return "Own Word Spelling " + std::string(rumi);
}

std::string ShapeStarsKey(int id) {
  return Join("Shape-", id, "-Stars");
}
std::string ShapeIsLockedKey(int id) {
  return Join("Shape-", id, "-isLocked");
}
// Shape 2 from 1 to 3 gives "Shape-2-Path-1-3". The dash between the two numbers keeps 1 to 12
// apart from 11 to 2.
std::string ShapePathKey(int id, int from, int to) {
  return Join(Join("Shape-", id, "-Path-"), from, Join("-", to));
}

}  // namespace jejak::keys

namespace jejak::keys {

std::string LetterTracedKey(std::string_view letter) {
  return Join("Letter ", letter, " traced");
}
std::string LetterErrorsKey(std::string_view letter) {
  return Join("Letter ", letter, " errors");
}
std::string LetterBestStarsKey(std::string_view letter) {
  return Join("Letter ", letter, " best stars");
}
std::string WordTracedKey(std::string_view codes) {
  return Join("Word ", codes, " traced");
}
std::string MiniGamePlayedKey(std::string_view scene) {
  return Join("Mini Game ", scene, " played");
}
std::string SecondsPlayedKey(std::string_view date) {
  return Join("Seconds Played ", date);
}

}  // namespace jejak::keys
