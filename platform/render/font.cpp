#include "platform/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>

#include "platform/log/log.h"

namespace platform {
namespace {

// The engine knows no font file: the game names the ones it carries (never the system's
// font folder, which a player's machine need not have). Function-local, so a test's static
// set-up may name them before any other static is made.
struct Defaults {
  std::string paths[2];
  std::shared_ptr<Font> fonts[2];
  bool tried[2] = {false, false};
};
Defaults& DefaultFonts() {
  static Defaults defaults;
  return defaults;
}

std::atomic<uint64_t> nextFontId{1};

bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    log::Error(std::string("font library: ") + TTF_GetError());
    return false;
  }
  return true;
}

}  // namespace

Font::Font() : id_(nextFontId++) {}

Font::~Font() {
  for (auto& [size, opened] : sizes_) TTF_CloseFont(opened.font);
}

std::shared_ptr<Font> Font::LoadAsset(const std::string& resolvedPath, std::string& error) {
  std::ifstream in(resolvedPath, std::ios::binary);
  if (!in) {
    error = "cannot open font " + resolvedPath;
    return nullptr;
  }
  std::shared_ptr<Font> f(new Font());
  f->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!f->At(32)) {
    error = "not a usable font: " + resolvedPath;
    return nullptr;
  }
  return f;
}

std::shared_ptr<Font> Font::Default(Script script) {
  Defaults& d = DefaultFonts();
  int i = int(script);
  if (!d.tried[i]) {
    d.tried[i] = true;
    std::string error = "none named (Font::SetDefaultPath)";
    if (!d.paths[i].empty()) d.fonts[i] = LoadAsset(d.paths[i], error);
    if (!d.fonts[i])
      log::Error(std::string("default font for ") + (script == Script::Arabic ? "Arabic" : "Latin") +
                 " text: " + error);
  }
  return d.fonts[i];
}

void Font::SetDefaultPath(Script script, std::string path) {
  Defaults& d = DefaultFonts();
  int i = int(script);
  d.paths[i] = std::move(path);
  d.fonts[i].reset();
  d.tried[i] = false;
}

TTF_Font* Font::At(int pixelSize) {
  auto it = sizes_.find(pixelSize);
  if (it != sizes_.end()) {
    it->second.lastUse = ++uses_;
    return it->second.font;
  }
  if (!EnsureTtf() || data_.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), int(data_.size()));
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!font) return nullptr;
  // Each open size holds its own glyph tables: a text that grows through many sizes (a
  // tween) must not keep them all.
  if (sizes_.size() >= kOpenSizes) {
    auto oldest = std::min_element(sizes_.begin(), sizes_.end(),
                                   [](auto& a, auto& b) { return a.second.lastUse < b.second.lastUse; });
    TTF_CloseFont(oldest->second.font);
    sizes_.erase(oldest);
  }
  sizes_[pixelSize] = {font, ++uses_};
  return font;
}

bool Font::Covers(char32_t codePoint) {
  TTF_Font* f = At(32);
  return f && TTF_GlyphIsProvided32(f, Uint32(codePoint));
}

}  // namespace platform
