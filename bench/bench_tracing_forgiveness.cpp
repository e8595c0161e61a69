// How the tracing scene forgives a child's finger, every letter, measured with the tests' own finger
// (tests/support/tracing_finger.h): prints the table (run with
// --benchmark_filter=TracingForgiveness) and reports the shares as counters. JEJAK_FORGIVENESS_LETTERS
// (a comma-separated list of letters, "sin,ya") measures only those.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "bench/game_data_folder.h"
#include "tests/support/tracing_table.h"

namespace {

void BM_TracingForgiveness(benchmark::State& state) {
  jejak::bench::FreshGameData data("forgiveness");
  if (!data.Made()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  testsupport::finger::Trials trials;
  std::string error;
  if (!trials.Load(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  testsupport::finger::Measures measures;
  if (const char* only = std::getenv("JEJAK_FORGIVENESS_LETTERS")) {
    std::stringstream list(only);
    for (std::string l; std::getline(list, l, ',');) measures.letters.push_back(l);
  }
  for (auto _ : state) {
    testsupport::finger::TableMeasure table(trials);
    if (!table.Run(measures, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    std::printf("\n%s\n", table.Table().c_str());
    for (const auto& row : table.rows) state.counters[row.finger] = row.Share();
    state.counters["departures caught"] = table.departures.Share();
    state.counters["jumps caught"] = table.jumps.Share();
    state.counters["lifts forgiven"] = table.lifts.Share();
  }
}
BENCHMARK(BM_TracingForgiveness)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
