#pragma once
// The game's word and letter libraries as templates, made from the alphabet and the word catalogue by the
// content pipeline (tools/content/content_jobs), so a word is written once, in assets/content/words.json.
// A scene takes them as nodes: {"name": "Word Library", "template": "templates/content/word_library.json"}.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "content/jawi_alphabet.h"
#include "content/word_catalogue.h"

namespace jejak::content {

/// Paths relative to the generated root.
inline constexpr const char* kWordLibraryTemplate = "templates/content/word_library.json";
inline constexpr const char* kJawiLibraryTemplate = "templates/content/jawi_library.json";

/// The node "Word Library" with its WordsLibrary: every word in catalogue order, and one collection per
/// category; both prepared when loaded.
nlohmann::json WordLibraryTemplate(const WordCatalogue& catalogue);
/// The node "Jawi Library" with its JawiLibrary: one entry per letter, in alphabet order.
nlohmann::json JawiLibraryTemplate(const Alphabet& alphabet);

/// Writes both under `generatedRoot`; false with `error` naming the file when one cannot be written.
[[nodiscard]] bool WriteLibraryTemplates(const Alphabet& alphabet, const WordCatalogue& catalogue,
                                         const std::filesystem::path& generatedRoot, std::string& error);

}  // namespace jejak::content
