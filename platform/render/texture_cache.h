#pragma once
// Textures on one renderer for pictures and texts, made on first use and kept while
// they are drawn. Entries not drawn for a few seconds of frames are freed, and the whole
// cache is bounded by bytes of pixels (kByteBudget): beyond it the entries drawn least
// recently go first, never one drawn in the last frame.
//
// Vector pictures are rasterised at the pixel size they are drawn at. A raster is reused
// while the size on screen stays between half of it and 10% above it (and the aspect
// within 2%): growing needs a new raster to stay sharp, shrinking looks right with the
// larger one, so a pulsing or tweened picture does not rasterise every frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/fill_geometry.h"
#include "platform/render/text_layout.h"

struct SDL_Surface;

namespace platform {

class Picture;
class Font;
class Renderer;
struct GpuTexture;

/// A texture and its size in pixels. `version` changes whenever the pixels of a texture do
/// (a new texture, or one drawn into again), so two draws of equal versions look the same.
struct Texture {
  GpuTexture* texture = nullptr;
  int width = 0, height = 0;
  uint64_t version = 0;
  explicit operator bool() const { return texture != nullptr; }
};

/// A version no texture has had yet (for textures made outside the cache).
uint64_t NewTextureVersion();

class TextureCache {
 public:
  explicit TextureCache(Renderer& renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The picture for drawing at about pixelWidth x pixelHeight (bitmaps ignore the size).
  Texture ForPicture(const Picture& picture, int pixelWidth, int pixelHeight);
  /// The text rendered in white at pixelSize. Empty, with `tooLarge` set, for a text whose
  /// picture would exceed kMaxTextRaster pixels; that answer is kept like a texture.
  Texture ForText(std::string_view text, Font* font, int pixelSize, TextAnchor anchor,
                  bool* tooLarge = nullptr);
  /// The filled part of `source` (a picture's raster: see BuildFill), as a texture of its own
  /// drawn once and kept while the fill stays the same, so a filled picture costs a copy rather
  /// than textured triangles every frame. One per `owner` (the drawable), drawn again when its
  /// amount changes. Empty for an amount of 0; `source` itself for 1.
  Texture ForFill(const void* owner, const Texture& source, FillMethod method, FillOrigin origin,
                  bool clockwise, float amount);
  /// What a turned (rotated or sheared) quad of a texture is drawn from: see ForTurned.
  struct TurnKey {
    float a, b, c, d;    ///< the linear part of the quad's transform to the screen
    float fracX, fracY;  ///< the fraction of a pixel of its translation
    Rect local;          ///< the quad in its local units
    Vec2 uvMin, uvMax;
    bool operator==(const TurnKey&) const = default;
  };
  /// A turned quad of `source` drawn once, upright, into a w x h texture of its own (the quad's
  /// corners in it: `corners`, in the order of `key.local`'s bottom left, bottom right, top right,
  /// top left) and kept while key and source stay the same, so a still rotated picture costs a
  /// copy rather than textured triangles every frame. One per owner and source. Empty when a
  /// turn keeps changing (a spinning picture is drawn as triangles) or the texture cannot be made.
  Texture ForTurned(const void* owner, const Texture& source, const TurnKey& key, const Vec2 corners[4],
                    int w, int h);
  /// `source` with `tint` multiplied into its pixels, drawn once into a texture of its own and
  /// kept while source and tint stay the same: the software renderer copies a tinted texture
  /// through a blitter several times slower than a plain one, so a tinted picture or text costs a
  /// plain copy. One per owner and source. Empty for a white tint, when the owner's tint or source
  /// keeps changing (a fading picture is drawn tinted), or when the texture cannot be made.
  Texture ForTinted(const void* owner, const Texture& source, Color tint);
  /// A white disc with a soft edge (particles without a sprite).
  Texture Disc();
  /// Frees what has not been used for a while; call once per frame.
  void EndFrame();
  /// The frames counted by EndFrame so far.
  uint64_t Frame() const { return frame_; }
  /// Frees every entry not drawn since `frame` (a scene change: what the scene before drew and
  /// this one does not is let go at once, not after kUnusedFrames drawn frames).
  void DropUnusedSince(uint64_t frame);
  void Clear();

  size_t PictureEntries() const { return pictureEntries_; }
  size_t FillEntries() const { return fills_.size(); }
  size_t TurnedEntries() const { return turned_.size(); }
  size_t TintedEntries() const { return tinted_.size(); }
  size_t TextEntries() const { return texts_.size(); }
  /// Pixel bytes the cached textures hold (width x height x 4 each).
  uint64_t Bytes() const { return bytes_; }
  /// Rasterisations of vector pictures so far (tests and statistics).
  int VectorRasterisations() const { return vectorRasterisations_; }

  static constexpr float kGrowMargin = 1.10f;
  static constexpr float kShrinkMargin = 0.5f;
  static constexpr uint64_t kUnusedFrames = 300;
  static constexpr uint64_t kByteBudget = 48ull << 20;
  /// A smaller budget (tests).
  void SetByteBudget(uint64_t bytes) { byteBudget_ = bytes; }

 private:
  struct PictureEntry {
    uint64_t pictureId;
    Texture tex;
    uint64_t lastUsed;
  };
  struct TextEntry {
    Texture tex;  // empty for a text refused as too large
    uint64_t lastUsed;
  };
  struct FillEntry {
    const void* owner;
    uint64_t sourceVersion;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    Texture tex;
    uint64_t lastUsed;
  };
  struct TurnedEntry {
    const void* owner;
    uint64_t sourceVersion;
    TurnKey key;
    Texture tex;
    bool drawn;  // tex holds the quad of key
    uint64_t lastUsed, lastChanged;
  };
  struct TintedEntry {
    const void* owner;
    GpuTexture* source;
    uint64_t sourceVersion;
    uint32_t tint;  // bytes
    Texture tex;
    bool drawn;  // tex holds source tinted by tint
    uint64_t lastUsed, lastChanged;
  };
  Texture Upload(SDL_Surface* surface);  // frees the surface
  void Forget(const Texture& t);         // destroys it and counts its bytes out
  static uint64_t BytesOf(const Texture& t) { return uint64_t(t.width) * uint64_t(t.height) * 4; }
  void TrimToBudget();
  template <class Stale>
  void DropWhere(Stale stale);

  Renderer& renderer_;
  // Rasters by picture (Picture::Id): a frame looks each picture up once, however many are cached.
  std::unordered_map<uint64_t, std::vector<PictureEntry>> pictures_;
  size_t pictureEntries_ = 0;
  std::unordered_map<std::string, TextEntry> texts_;
  std::vector<FillEntry> fills_;
  std::vector<TurnedEntry> turned_;
  std::vector<TintedEntry> tinted_;
  Texture disc_;
  uint64_t frame_ = 0;
  uint64_t bytes_ = 0;
  uint64_t byteBudget_ = kByteBudget;
  int vectorRasterisations_ = 0;
};

}  // namespace platform
