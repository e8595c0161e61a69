#pragma once
// The Jawi alphabet as the game names it. Word entries spell words as lists of these letters and
// scene files name them by their enumerator names, so the names below are data: keep them as they are.
#include <array>
#include <cstdint>

#include "platform/core/enum_names.h"

namespace jejak {

class JawiLibrary {
 public:
  enum class JawiLetter : std::int32_t {
    alif,
    ba,
    ta,
    taMarbutah,
    tsa,
    jim,
    ca,
    hah,
    kho,
    dal,
    dzal,
    ro,
    zai,
    sin,
    syin,
    sod,
    dhod,
    tho,
    dzho,
    ain,
    ghain,
    nga,
    fa,
    pa,
    qof,
    kaf,
    ga,
    lam,
    mim,
    nun,
    wau,
    va,
    ha,
    lamAlif,
    hamzah,
    ya,
    ye,
    nya,
  };
  static constexpr int kLetterCount = 38;
};

}  // namespace jejak

template <>
struct platform::EnumNames<jejak::JawiLibrary::JawiLetter> {
  static constexpr std::array<const char*, jejak::JawiLibrary::kLetterCount> names{
      "alif",  "ba",  "ta",  "taMarbutah", "tsa",    "jim", "ca",   "hah", "kho",  "dal",
      "dzal",  "ro",  "zai", "sin",        "syin",   "sod", "dhod", "tho", "dzho", "ain",
      "ghain", "nga", "fa",  "pa",         "qof",    "kaf", "ga",   "lam", "mim",  "nun",
      "wau",   "va",  "ha",  "lamAlif",    "hamzah", "ya",  "ye",   "nya"};
};
