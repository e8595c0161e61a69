#pragma once
// A font asset: the font file kept in memory and opened once per pixel size. Jawi text
// needs an Arabic-script font shaped right to left; Rumi (Latin) text a Latin font, since
// the Arabic fonts carry no Latin letters. Font::Default picks the engine's font for each.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/asset.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

enum class Script { Arabic, Latin };

class Font : public Asset {
 public:
  ~Font() override;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  [[nodiscard]] static std::shared_ptr<Font> LoadAsset(const std::string& resolvedPath, std::string& error);
  /// The font for text of a script that names none: the file given to SetDefaultPath (null,
  /// with one logged error, when none was given or it cannot be opened).
  static std::shared_ptr<Font> Default(Script script);
  /// Files used by Default: the app points them at the fonts it carries.
  static void SetDefaultPath(Script script, std::string path);

  /// The font opened at `pixelSize` (owned by this Font), or null. At most kOpenSizes sizes
  /// stay open: opening another closes the one used least recently, so the pointer is good
  /// until this Font is asked for kOpenSizes other sizes.
  TTF_Font* At(int pixelSize);
  static constexpr size_t kOpenSizes = 6;
  size_t OpenSizes() const { return sizes_.size(); }
  /// True when the font has a glyph for the code point.
  bool Covers(char32_t codePoint);
  uint64_t Id() const { return id_; }

 private:
  Font();
  uint64_t id_;
  std::vector<char> data_;
  struct Opened {
    TTF_Font* font;
    uint64_t lastUse;
  };
  std::map<int, Opened> sizes_;
  uint64_t uses_ = 0;
};

}  // namespace platform
