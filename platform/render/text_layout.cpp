/*
 * Turns a UTF-8 string into one ARGB picture. RenderText cuts the string at newlines, SplitRuns
 * groups a line's code points by script, and FontFor picks a font for a run. Runs are measured,
 * rendered to surfaces of their own and collected per line, since the size of the picture is known
 * only after the last line. A second pass then copies the surfaces into the picture and frees
 * them.
 */
#include "platform/render/text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace platform {
namespace {

enum class Kind { Arabic, Latin, Neutral };

/// Decodes one UTF-8 code point at s[i] and advances i (invalid bytes decode as U+FFFD).
char32_t NextCodePoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's top bits give the number of continuation bytes, -1 for a byte that cannot
  // lead. For example D8 A7 has one: 0x18 shifted left by 6, or 0x27, gives U+0627.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  // A sequence cut off by the end of the string steps one byte, as a bad one does, so the caller's
  // loop always moves on.
  if (extra < 0 || i + size_t(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
    if ((cc >> 6) != 2) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += size_t(extra) + 1;
  return cp;
}

Kind KindOf(char32_t cp) {
  if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) || (cp >= 0x08A0 && cp <= 0x08FF) ||
      (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF))
    return Kind::Arabic;
  // General punctuation (spaces, dashes, the zero-width joiner and non-joiner): a joiner after an
  // Arabic letter must stay in its run, or the letter is shaped alone.
  if (cp >= 0x2000 && cp <= 0x206F) return Kind::Neutral;
  // Anything from U+00C0 up that was not matched above counts as Latin, including the U+FFFD of an
  // invalid byte.
  if ((cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || cp >= 0x00C0)
    return Kind::Latin;
  return Kind::Neutral;  // spaces, punctuation, joiners, controls
}

// Nothing frees the surface by itself: RenderText does, either when it refuses the text or after
// copying the run.
struct RenderedRun {
  SDL_Surface* surface = nullptr;
  int ascent = 0;
};

// The first code point that is not neutral decides for the whole run. The result can be null, when
// there is neither a default font nor a preferred one.
Font* FontFor(const TextRun& run, Font* preferred) {
  size_t i = 0;
  char32_t strong = 0;
  while (i < run.text.size()) {
    char32_t cp = NextCodePoint(run.text, i);
    if (KindOf(cp) != Kind::Neutral) {
      strong = cp;
      break;
    }
  }
  if (preferred && (strong == 0 || preferred->Covers(strong))) return preferred;
  auto fallback = Font::Default(run.script);
  return fallback ? fallback.get() : preferred;
}

}  // namespace

std::vector<TextRun> SplitRuns(std::string_view utf8) {
  std::vector<TextRun> runs;
  std::string pendingNeutral;  // neutrals before the first letter
  size_t i = 0;
  while (i < utf8.size()) {
    size_t start = i;
    Kind k = KindOf(NextCodePoint(utf8, i));
    std::string_view bytes = utf8.substr(start, i - start);
    if (k == Kind::Neutral) {
      if (runs.empty())
        pendingNeutral.append(bytes);
      else
        runs.back().text.append(bytes);
      continue;
    }
    Script script = k == Kind::Arabic ? Script::Arabic : Script::Latin;
    if (runs.empty() || runs.back().script != script) {
      // Only the first run can receive pending neutrals; later ones go straight into the run
      // before them, so "a, " stays one run when an Arabic letter follows.
      runs.push_back({pendingNeutral, script});
      pendingNeutral.clear();
    }
    runs.back().text.append(bytes);
  }
  if (runs.empty() && !pendingNeutral.empty()) runs.push_back({pendingNeutral, Script::Latin});
  return runs;
}

bool StartsRightToLeft(std::string_view utf8) {
  size_t i = 0;
  while (i < utf8.size()) {
    Kind k = KindOf(NextCodePoint(utf8, i));
    if (k != Kind::Neutral) return k == Kind::Arabic;
  }
  return false;
}

SDL_Surface* RenderText(std::string_view utf8, Font* font, int pixelSize, TextAnchor anchor, bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  if (utf8.empty() || pixelSize <= 0) return nullptr;
  struct Line {
    std::vector<RenderedRun> runs;  // in visual order, left to right
    int width = 0, ascent = 0, descent = 0, skip = 0;
  };
  std::vector<Line> lines;
  const SDL_Color white{255, 255, 255, 255};
  // Every run is measured before it is rendered, so a text too large to draw (a very long
  // line, thousands of lines) is refused before it costs any memory.
  int measuredHeight = 0;
  // Frees what the finished lines hold, so the line in progress must have its own surfaces freed
  // or be in `lines` already.
  auto refuse = [&] {
    for (Line& line : lines)
      for (RenderedRun& run : line.runs) SDL_FreeSurface(run.surface);
    if (tooLarge) *tooLarge = true;
    return nullptr;
  };
  size_t begin = 0;
  // With `<=`, a text ending in a newline gets a last empty line: "a\n" gives two lines.
  while (begin <= utf8.size()) {
    size_t end = utf8.find('\n', begin);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view text = utf8.substr(begin, end - begin);
    Line line;
    for (const TextRun& run : SplitRuns(text)) {
      Font* f = FontFor(run, font);
      TTF_Font* ttf = f ? f->At(pixelSize) : nullptr;
      if (!ttf) continue;
      bool rtl = run.script == Script::Arabic;
      // Without these HarfBuzz shapes Arabic left to right with isolated letters.
      TTF_SetFontDirection(ttf, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
      // Direction and script stay set on the font, which may serve runs of both scripts, so they
      // are set for each run, before it is measured.
      TTF_SetFontScriptName(ttf, rtl ? "Arab" : "Latn");
      line.ascent = std::max(line.ascent, TTF_FontAscent(ttf));
      line.descent = std::max(line.descent, -TTF_FontDescent(ttf));
      line.skip = std::max(line.skip, TTF_FontLineSkip(ttf));
      int measuredWidth = 0, runHeight = 0;
      if (TTF_SizeUTF8(ttf, run.text.c_str(), &measuredWidth, &runHeight) != 0) continue;
      if (line.width + measuredWidth > kMaxTextRaster || measuredHeight + runHeight > kMaxTextRaster) {
        for (RenderedRun& done : line.runs) SDL_FreeSurface(done.surface);
        // Cleared before the line joins `lines`, or refuse() would free the same surfaces again.
        line.runs.clear();
        lines.push_back(std::move(line));
        return refuse();
      }
      SDL_Surface* s = TTF_RenderUTF8_Blended(ttf, run.text.c_str(), white);
      if (!s) continue;
      line.runs.push_back({s, TTF_FontAscent(ttf)});
      line.width += s->w;
    }
    // Each surface already reads correctly within itself; only the order of the runs changes.
    // Logical runs 1, 2, 3 are placed as 3, 2, 1 from the left.
    if (StartsRightToLeft(text)) std::reverse(line.runs.begin(), line.runs.end());
    if (line.skip == 0) {  // empty line: keep the height of the default font
      if (auto def = Font::Default(Script::Latin))
        if (TTF_Font* ttf = def->At(pixelSize)) {
          line.ascent = TTF_FontAscent(ttf);
          line.descent = -TTF_FontDescent(ttf);
          line.skip = TTF_FontLineSkip(ttf);
        }
    }
    measuredHeight += line.skip;
    lines.push_back(std::move(line));
    if (measuredHeight > kMaxTextRaster) return refuse();
    begin = end + 1;
  }
  int width = 0, height = 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    width = std::max(width, lines[l].width);
    // The last line counts only its ascent and descent, without the gap to a next line: two lines
    // of skip 30, ascent 22 and descent 6 make 30 + 28 = 58.
    height += l + 1 < lines.size() ? lines[l].skip : lines[l].ascent + lines[l].descent;
  }
  SDL_Surface* out = nullptr;
  if (width > 0 && height > 0) {
    out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) SDL_FillRect(out, nullptr, 0);
  }
  int column = int(anchor) % 3;
  int y = 0;
  // Runs even when there is no picture, because the surfaces still have to be freed.
  for (Line& line : lines) {
    // In a block 100 wide, a line of 60 starts at 0, 20 or 40.
    int x = column == 0 ? 0 : column == 1 ? (width - line.width) / 2 : width - line.width;
    for (RenderedRun& run : line.runs) {
      if (out) {
        // Runs do not overlap, so a plain copy keeps their alpha exact.
        SDL_SetSurfaceBlendMode(run.surface, SDL_BLENDMODE_NONE);
        // Puts the runs of a line on one baseline: with a line ascent of 30, a run of ascent 22
        // starts 8 pixels lower.
        SDL_Rect dst{x, y + line.ascent - run.ascent, run.surface->w, run.surface->h};
        SDL_BlitSurface(run.surface, nullptr, out, &dst);
      }
      x += run.surface->w;
      SDL_FreeSurface(run.surface);
    }
    y += line.skip;
  }
  return out;
}

}  // namespace platform
