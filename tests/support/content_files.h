#pragma once
// The content files as a test needs them: loaded, or the test fails naming why.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "content/jawi_alphabet.h"
#include "content/word_catalogue.h"

namespace testsupport {

inline jejak::content::Alphabet LoadedAlphabet(const std::filesystem::path& file) {
  jejak::content::Alphabet alphabet;
  std::string error;
  EXPECT_TRUE(jejak::content::LoadAlphabet(file, alphabet, error)) << error;
  return alphabet;
}

inline jejak::content::WordCatalogue LoadedCatalogue(const std::filesystem::path& file) {
  jejak::content::WordCatalogue catalogue;
  std::string error;
  EXPECT_TRUE(jejak::content::LoadWordCatalogue(file, catalogue, error)) << error;
  return catalogue;
}

/// The code points of UTF-8 text the test knows is well formed.
inline std::u32string Decoded(std::string_view text) {
  std::u32string out;
  std::string error;
  EXPECT_TRUE(jejak::content::DecodeUtf8(text, out, error)) << error;
  return out;
}

}  // namespace testsupport
