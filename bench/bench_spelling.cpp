// Spelling what a parent types on the own-word map: the board spells the text again at every key, so
// one spelling must stay far below a frame. Words of every path: the catalogue, a table, the rules, an
// affixed word (its base looked up among the known words), a reduplicated word and a phrase.
#include <benchmark/benchmark.h>

#include <string>

#include "content/content_paths.h"
#include "content/rumi_to_jawi.h"

namespace {

const jejak::content::RumiSpeller& Speller() {
  static const jejak::content::RumiSpeller speller = [] {
    jejak::content::RumiSpeller s;
    std::string error;
    if (!s.Load(std::string(JEJAK_SOURCE_DIR) + "/assets", error)) std::abort();
    return s;
  }();
  return speller;
}

void BM_SpellTypedText(benchmark::State& state, const char* text) {
  const auto& speller = Speller();
  jejak::content::JawiSpelling spelling;
  std::string error;
  for (auto _ : state) {
    if (!speller.Spell(text, spelling, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(spelling);
  }
}
BENCHMARK_CAPTURE(BM_SpellTypedText, catalogue, "kucing");
BENCHMARK_CAPTURE(BM_SpellTypedText, loan, "khamis");
BENCHMARK_CAPTURE(BM_SpellTypedText, rules, "sekolah");
BENCHMARK_CAPTURE(BM_SpellTypedText, affixed, "kebersihannya");
BENCHMARK_CAPTURE(BM_SpellTypedText, reduplicated, "berlari-lari");
BENCHMARK_CAPTURE(BM_SpellTypedText, phrase, "selamat pagi cikgu");

}  // namespace
