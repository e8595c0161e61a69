#pragma once
// The Jawi alphabet as the game names it, and the letter library: one record per letter with its name,
// picture and spoken name. Word entries spell words as lists of these letters and scene files name them
// by their enumerator names, so the names below are data: keep them as they are.
//
// The library is a singleton component: the first one loaded serves and a later copy removes its own
// node. It lives as long as its scene. A lookup takes the first entry of a letter; a letter without
// an entry is not found (its user shows nothing for it).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/lazy_asset.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/object.h"
#include "platform/render/picture.h"

namespace jejak {

class JawiLibrary : public platform::Component {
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

  /// One letter's content. Pictures and clips load when first used.
  struct Letter {
    std::string word;  ///< the letter's name as the child sees it
    JawiLetter letter{};
    platform::LazyAsset<platform::Picture> svgJawi;
    platform::LazyAsset<platform::AudioClip> clipWord;

    template <class F>
    void Fields(F& f) {
      f("word", word);
      f("letter", letter);
      f("svgJawi", svgJawi);
      f("clipWord", clipWord);
    }
  };

  static platform::Ref<JawiLibrary> instance;
  /// The registered library, or null when none is loaded.
  static JawiLibrary* Instance() { return instance.Get(); }

  std::vector<Letter> setOfLetters;

  template <class F>
  void Fields(F& f) {
    f("setOfLetters", setOfLetters);
  }

  void OnLoaded() override;

  /// The first entry of `letter`, or null when it has none.
  const Letter* Find(JawiLetter letter) const;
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
