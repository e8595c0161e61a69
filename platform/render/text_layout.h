#pragma once
// Lays out a string that may mix Jawi (Arabic script) and Rumi (Latin script). Each line
// is split into runs by script; Arabic runs are shaped right to left by HarfBuzz with
// joining, Latin runs left to right in a Latin font. A line whose first letter is Arabic
// is a right-to-left line: its runs are placed from the right.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/render/font.h"

struct SDL_Surface;

namespace platform {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array<const char*, 9> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                    "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                    "LowerLeft",  "LowerCenter",  "LowerRight"};
};

struct TextRun {
  std::string text;
  Script script;
  bool operator==(const TextRun&) const = default;
};

/// Runs in logical order; spaces and punctuation join the run before them (or the first run).
std::vector<TextRun> SplitRuns(std::string_view utf8);
/// The first letter of the text is of the Arabic script.
bool StartsRightToLeft(std::string_view utf8);

/// Renders the text in white on transparent (colour is applied when drawing), lines split
/// at '\n' and aligned to the left, centre or right of the block (0, 1, 2 = column of the
/// anchor). `font` is used for every run whose letters it has; the other runs fall back to
/// Font::Default of their script. Null for empty text or when no font can be opened, and
/// for a text whose picture would be wider or taller than kMaxTextRaster pixels (`tooLarge`
/// is then set): it is measured before anything is rendered.
SDL_Surface* RenderText(std::string_view utf8, Font* font, int pixelSize, TextAnchor anchor,
                        bool* tooLarge = nullptr);
inline constexpr int kMaxTextRaster = 8192;

}  // namespace platform
