#pragma once
// The parent's language: a key of the settings store, part of the one key table (settings_keys.h says
// how to read it).
#include <string_view>

namespace jejak::keys {

/// string, the language of the texts a parent reads: "ms", "en", or empty to follow the system's
/// locale. LanguageSwitch (home's settings panel); read by Translations.
inline constexpr std::string_view kLanguage = "Language";

}  // namespace jejak::keys
