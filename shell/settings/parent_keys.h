#pragma once
// What the parents' corner sets for the current child and what the report counts: keys of the
// settings store, part of the one key table (settings_keys.h says how to read it). Each child has
// a store of its own (child_profiles.h), so every key here is that child's.
#include <string>
#include <string_view>

namespace jejak::keys {

/// string, how far a finger may wander off a stroke: "narrow", "wide", or absent (or anything
/// else) for the normal band. The parents' corner; read by the tracing scenes (tracing_preferences.h).
inline constexpr std::string_view kTracingBand = "Tracing Band";
/// int 1 or 0 (absent: 0), left-handed mode: the tracing hand mirrored and the colour and speaker
/// buttons on the other side. The parents' corner; read by the tracing scenes.
inline constexpr std::string_view kLeftHanded = "Left Handed";

/// int, how often the letter (its name in the alphabet, "alif", "ba", ...) was traced to its end,
/// in words and in the album alike. The tracing scenes; read by the report.
std::string LetterTracedKey(std::string_view letter);
/// int, times the finger left the letter while tracing it, over every tracing of it.
std::string LetterErrorsKey(std::string_view letter);
/// int 0..3, the best stars of a word or an album letter the letter was traced in.
std::string LetterBestStarsKey(std::string_view letter);
/// int, how often the word (its letter codes) was traced to its end. The tracing scene.
std::string WordTracedKey(std::string_view codes);
/// string, the letter codes of every word traced, each once, joined by ",": the report's list
/// of words (the store cannot list its keys).
inline constexpr std::string_view kWordsTraced = "Words Traced";
/// int, how often the mini game (its scene name) was played to its end. The mini-game frame.
std::string MiniGamePlayedKey(std::string_view scene);
/// int, seconds played on the day (local date "YYYY-MM-DD"). The play clock (shell/parents).
std::string SecondsPlayedKey(std::string_view date);

}  // namespace jejak::keys
