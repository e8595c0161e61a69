// Pictures at start-up: learning an SVG letter's size from its root element against drawing
// it once at its natural size (what loading did before), and a raster of the letter at a size
// a scene draws it taken from the disk cache against rasterising it again.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/content_paths.h"
#include "platform/render/picture.h"
#include "platform/render/raster_cache.h"
#include "tests/support/temp_folder.h"

namespace {

std::string LetterSvg() {
  std::ifstream in(jejak::content::GeneratedRoot() / "pictures/letters/kaf.svg", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_SvgSizeFromHeader(benchmark::State& state) {
  const std::string svg = LetterSvg();
  if (svg.empty()) return state.SkipWithError("no generated letter pictures (tools/content/make_content.sh)");
  for (auto _ : state) {
    int w = 0, h = 0;
    benchmark::DoNotOptimize(platform::SvgSizeFromHeader(svg, w, h));
  }
}
BENCHMARK(BM_SvgSizeFromHeader);

void BM_SvgSizeByDrawing(benchmark::State& state) {
  const std::string svg = LetterSvg();
  if (svg.empty()) return state.SkipWithError("no generated letter pictures (tools/content/make_content.sh)");
  for (auto _ : state) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* s = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    benchmark::DoNotOptimize(s);
    SDL_FreeSurface(s);
  }
}
BENCHMARK(BM_SvgSizeByDrawing)->Unit(benchmark::kMillisecond);

/// range(0): 0 rasterises every time, 1 takes the raster from a warm disk cache.
void BM_LetterRaster(benchmark::State& state) {
  std::string error;
  auto letter = platform::Picture::FromSvg(LetterSvg(), error);
  if (!letter) return state.SkipWithError(error.c_str());
  letter->SetAssetPath("pictures/letters/kaf.svg");
  testsupport::TempFolder folder("jejak_bench_rasters");
  auto& cache = platform::RasterCache::Global();
  cache.SetFolder(state.range(0) ? folder.path : std::filesystem::path());
  SDL_FreeSurface(letter->Rasterise(300, 520));  // warms the cache when it is on
  for (auto _ : state) SDL_FreeSurface(letter->Rasterise(300, 520));
  cache.SetFolder({});
}
BENCHMARK(BM_LetterRaster)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
