#include "platform/render/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/render/raster_cache.h"

namespace platform {
namespace {

std::atomic<uint64_t> nextPictureId{1};

bool EndsWith(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size()) return false;
  return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

SDL_Surface* ToArgb(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return converted;
}

/// Copies `src` into the middle of a new transparent w x h surface.
SDL_Surface* CentreIn(SDL_Surface* src, int w, int h) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  SDL_Rect dst{(w - src->w) / 2, (h - src->h) / 2, src->w, src->h};
  SDL_BlitSurface(src, nullptr, out, &dst);
  return out;
}

// Larger than any screen: a root that claims more is refused rather than sized.
constexpr float kMaxNaturalSide = 65536;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// Skips the prolog before the root element: declarations, comments, a doctype (with an
/// internal subset) and white space. False when the text ends first.
bool SkipProlog(std::string_view s, size_t& i) {
  if (s.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  while (i < s.size()) {
    if (IsSpace(s[i])) {
      ++i;
    } else if (s.compare(i, 4, "<!--") == 0) {
      size_t end = s.find("-->", i + 4);
      if (end == std::string_view::npos) return false;
      i = end + 3;
    } else if (s.compare(i, 2, "<?") == 0) {
      size_t end = s.find("?>", i + 2);
      if (end == std::string_view::npos) return false;
      i = end + 2;
    } else if (s.compare(i, 2, "<!") == 0) {
      int depth = 0;
      size_t j = i + 2;
      for (; j < s.size(); ++j) {
        if (s[j] == '[') ++depth;
        if (s[j] == ']') --depth;
        if (s[j] == '>' && depth <= 0) break;
      }
      if (j >= s.size()) return false;
      i = j + 1;
    } else {
      return true;
    }
  }
  return false;
}

/// A number as the SVG grammar writes it (sign, digits, fraction, exponent) at the start of
/// `s`; false when there is none. `used` is the length read.
bool ReadNumber(std::string_view s, float& out, size_t& used) {
  size_t i = 0;
  while (i < s.size() && IsSpace(s[i])) ++i;
  size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
      i = j;
      while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    }
  }
  std::string text(s.substr(start, i - start));
  out = std::strtof(text.c_str(), nullptr);
  used = i;
  return std::isfinite(out);
}

enum class Length { Absent, Pixels, Unknown };

/// A width or height attribute in pixels at 96 dpi. A percentage counts as absent (the
/// rasteriser falls back to the viewBox then); font-relative units cannot be known here.
Length ReadLength(std::string_view value, float& px) {
  size_t used = 0;
  if (!ReadNumber(value, px, used)) return Length::Unknown;
  std::string_view unit = value.substr(used);
  while (!unit.empty() && IsSpace(unit.back())) unit.remove_suffix(1);
  struct Unit {
    std::string_view name;
    float pixels;
  };
  static constexpr Unit kUnits[] = {
      {"", 1},     {"px", 1}, {"pt", 96.f / 72}, {"pc", 96.f / 6}, {"mm", 96.f / 25.4f}, {"cm", 96.f / 2.54f},
      {"in", 96.f}};
  if (unit == "%") return Length::Absent;
  for (const Unit& u : kUnits)
    if (unit == u.name) {
      px *= u.pixels;
      return px > 0 ? Length::Pixels : Length::Absent;
    }
  return Length::Unknown;
}

/// The third and fourth of the viewBox's four numbers (separated by spaces or commas).
bool ReadViewBoxSize(std::string_view value, float& w, float& h) {
  float n[4];
  for (float& v : n) {
    while (!value.empty() && (IsSpace(value.front()) || value.front() == ',')) value.remove_prefix(1);
    size_t used = 0;
    if (!ReadNumber(value, v, used)) return false;
    value.remove_prefix(used);
  }
  w = n[2];
  h = n[3];
  return w > 0 && h > 0;
}

}  // namespace

bool SvgSizeFromHeader(std::string_view s, int& width, int& height) {
  size_t i = 0;
  if (!SkipProlog(s, i) || s.compare(i, 4, "<svg") != 0) return false;
  i += 4;
  if (i >= s.size() || !(IsSpace(s[i]) || s[i] == '>' || s[i] == '/')) return false;
  Length w = Length::Absent, h = Length::Absent;
  float wPx = 0, hPx = 0, vbW = 0, vbH = 0;
  bool viewBox = false;
  // Attributes up to the end of the start tag: name = "value" or 'value'.
  while (i < s.size()) {
    while (i < s.size() && IsSpace(s[i])) ++i;
    if (i >= s.size()) return false;
    if (s[i] == '>' || s[i] == '/') break;
    size_t nameStart = i;
    while (i < s.size() && !IsSpace(s[i]) && s[i] != '=' && s[i] != '>' && s[i] != '/') ++i;
    std::string_view name = s.substr(nameStart, i - nameStart);
    while (i < s.size() && IsSpace(s[i])) ++i;
    if (i >= s.size() || s[i] != '=') return false;
    ++i;
    while (i < s.size() && IsSpace(s[i])) ++i;
    if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) return false;
    char quote = s[i++];
    size_t end = s.find(quote, i);
    if (end == std::string_view::npos) return false;
    std::string_view value = s.substr(i, end - i);
    i = end + 1;
    if (name == "width")
      w = ReadLength(value, wPx);
    else if (name == "height")
      h = ReadLength(value, hPx);
    else if (name == "viewBox")
      viewBox = ReadViewBoxSize(value, vbW, vbH);
  }
  if (i >= s.size()) return false;  // the start tag never ends
  if (w == Length::Unknown || h == Length::Unknown) return false;
  if (w == Length::Absent) {
    if (!viewBox) return false;
    wPx = vbW;
  }
  if (h == Length::Absent) {
    if (!viewBox) return false;
    hPx = vbH;
  }
  if (!(wPx > 0 && hPx > 0 && wPx <= kMaxNaturalSide && hPx <= kMaxNaturalSide)) return false;
  width = int(std::ceil(wPx));
  height = int(std::ceil(hPx));
  return true;
}

Picture::Picture() : id_(nextPictureId++) {}

Picture::~Picture() {
  if (bitmap_) SDL_FreeSurface(bitmap_);
}

std::shared_ptr<Picture> Picture::LoadAsset(const std::string& resolvedPath, std::string& error) {
  if (EndsWith(resolvedPath, ".svg")) {
    std::ifstream in(resolvedPath, std::ios::binary);
    if (!in) {
      error = "cannot open picture " + resolvedPath;
      return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto p = FromSvg(text.str(), error);
    if (!p) error = resolvedPath + ": " + error;
    return p;
  }
  SDL_Surface* s = ToArgb(IMG_Load(resolvedPath.c_str()));
  if (!s) {
    error = "cannot load picture " + resolvedPath + ": " + IMG_GetError();
    return nullptr;
  }
  return FromSurface(s);
}

std::shared_ptr<Picture> Picture::FromSurface(SDL_Surface* surface) {
  std::shared_ptr<Picture> p(new Picture());
  p->bitmap_ = ToArgb(surface);
  if (p->bitmap_) {
    p->width_ = p->bitmap_->w;
    p->height_ = p->bitmap_->h;
  }
  return p;
}

std::shared_ptr<Picture> Picture::FromSvg(std::string svgText, std::string& error) {
  int width = 0, height = 0;
  if (SvgSizeFromHeader(svgText, width, height)) {
    std::shared_ptr<Picture> p(new Picture());
    p->width_ = width;
    p->height_ = height;
    p->contentHash_ = HashBytes(svgText.data(), svgText.size());
    p->svg_ = std::move(svgText);
    return p;
  }
  // A root that does not say its size: decode once at the natural size to learn it.
  SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), int(svgText.size()));
  // IMG_isSVG first: the SVG decoder of SDL_image 2.6 leaks a little on every failure.
  SDL_Surface* probe = rw && IMG_isSVG(rw) ? IMG_LoadSVG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!probe || probe->w <= 0 || probe->h <= 0) {
    error = std::string("not a readable SVG picture: ") + IMG_GetError();
    if (probe) SDL_FreeSurface(probe);
    return nullptr;
  }
  std::shared_ptr<Picture> p(new Picture());
  p->width_ = probe->w;
  p->height_ = probe->h;
  SDL_FreeSurface(probe);
  p->contentHash_ = HashBytes(svgText.data(), svgText.size());
  p->svg_ = std::move(svgText);
  return p;
}

SDL_Surface* Picture::Rasterise(int width, int height) const {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (!IsVector()) {
    if (!bitmap_) return nullptr;
    float scale = std::min(float(width) / width_, float(height) / height_);
    int w = std::max(1, int(width_ * scale + 0.5f)), h = std::max(1, int(height_ * scale + 0.5f));
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scaled) return nullptr;
    SDL_SetSurfaceBlendMode(bitmap_, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(bitmap_, nullptr, scaled, nullptr);
    SDL_Surface* out = CentreIn(scaled, width, height);
    SDL_FreeSurface(scaled);
    return out;
  }
  // A picture loaded from a file may have been rasterised at this size by an earlier run.
  RasterCache& kept = RasterCache::Global();
  const bool keep = kept.Enabled() && !AssetPath().empty();
  if (keep)
    if (SDL_Surface* raster = kept.Find(AssetPath(), contentHash_, width, height)) return raster;
  SDL_Surface* out = RasteriseSvg(width, height);
  if (keep && out) kept.Store(AssetPath(), contentHash_, *out);
  return out;
}

SDL_Surface* Picture::RasteriseSvg(int width, int height) const {
  SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), int(svg_.size()));
  if (!rw) return nullptr;
  SDL_Surface* fitted = ToArgb(IMG_LoadSizedSVG_RW(rw, width, height));
  SDL_RWclose(rw);
  if (!fitted) return nullptr;
  if (fitted->w == width && fitted->h == height) return fitted;
  // The rasteriser keeps the aspect ratio, so one side may come out short.
  SDL_Surface* out = CentreIn(fitted, width, height);
  SDL_FreeSurface(fitted);
  return out;
}

}  // namespace platform
