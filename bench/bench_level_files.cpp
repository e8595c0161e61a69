// Reading and writing a map's progress file of 1,000 levels. The write includes the fsync of
// the atomic replacement, which dominates it on a real disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "maps/level_files/int_list_file.h"

namespace {

namespace fs = std::filesystem;

// The values run 0, 1, 2 up to 999, so the list is the same in every benchmark here and no two
// entries are equal.
std::vector<int32_t> ThousandLevels() {
  std::vector<int32_t> values(1000);
  std::iota(values.begin(), values.end(), 0);
  return values;
}

// The process id keeps two runs at the same time out of each other's folder. Within one process
// each call gives the same path and makes the folder again if an earlier benchmark removed it.
fs::path BenchFile() {
  fs::path folder = fs::temp_directory_path() / ("jejak_bench_levels_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  return folder / "Map.dat";
}

void BM_EncodeIntList(benchmark::State& state) {
  auto values = ThousandLevels();
  for (auto _ : state) benchmark::DoNotOptimize(jejak::EncodeIntList(values));
}
BENCHMARK(BM_EncodeIntList);

void BM_DecodeIntList(benchmark::State& state) {
  // Encoded once before the loop, so the timing covers decoding alone.
  std::string bytes = jejak::EncodeIntList(ThousandLevels());
  std::vector<int32_t> out;
  std::string error;
  for (auto _ : state) {
    if (!jejak::DecodeIntList(bytes, out, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_DecodeIntList);

void BM_ReadIntListFile(benchmark::State& state) {
  fs::path file = BenchFile();
  std::string error;
  if (!jejak::WriteIntListFile(file, ThousandLevels(), error)) state.SkipWithError(error.c_str());
  std::vector<int32_t> out;
  for (auto _ : state) {
    if (!jejak::ReadIntListFile(file, out, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(out.data());
  }
  // Removes the process's whole folder, not just Map.dat, so nothing stays behind in the temporary
  // directory.
  fs::remove_all(file.parent_path());
}
BENCHMARK(BM_ReadIntListFile);

void BM_WriteIntListFile(benchmark::State& state) {
  fs::path file = BenchFile();
  auto values = ThousandLevels();
  std::string error;
  // Each pass writes to the same path, so from the second pass on there is an existing file to
  // replace.
  for (auto _ : state) {
    if (!jejak::WriteIntListFile(file, values, error)) state.SkipWithError(error.c_str());
  }
  fs::remove_all(file.parent_path());
}
BENCHMARK(BM_WriteIntListFile)->Unit(benchmark::kMicrosecond);

}  // namespace
