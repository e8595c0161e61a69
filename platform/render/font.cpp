#include "platform/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <fstream>
#include <iterator>

#include "platform/log/log.h"

namespace platform {
namespace {

// Debian's packages fonts-noto-core and fonts-comic-neue.
std::string defaultPaths[2] = {"/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf",
                               "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf"};
std::shared_ptr<Font> defaults[2];
bool defaultTried[2] = {false, false};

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
  for (auto& [size, font] : sizes_) TTF_CloseFont(font);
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
  int i = int(script);
  if (!defaultTried[i]) {
    defaultTried[i] = true;
    std::string error;
    defaults[i] = LoadAsset(defaultPaths[i], error);
    if (!defaults[i]) log::Error("default font: " + error);
  }
  return defaults[i];
}

void Font::SetDefaultPath(Script script, std::string path) {
  int i = int(script);
  defaultPaths[i] = std::move(path);
  defaults[i].reset();
  defaultTried[i] = false;
}

TTF_Font* Font::At(int pixelSize) {
  auto it = sizes_.find(pixelSize);
  if (it != sizes_.end()) return it->second;
  if (!EnsureTtf() || data_.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), int(data_.size()));
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!font) return nullptr;
  sizes_[pixelSize] = font;
  return font;
}

bool Font::Covers(char32_t codePoint) {
  TTF_Font* f = At(32);
  return f && TTF_GlyphIsProvided32(f, Uint32(codePoint));
}

}  // namespace platform
