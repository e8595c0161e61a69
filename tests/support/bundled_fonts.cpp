// Text in tests and benchmarks is set in the fonts the game carries, as the game sets it:
// the engine itself names no font.
#include "content/content_paths.h"
#include "platform/render/font.h"

namespace {

const bool kBundledFonts = [] {
  platform::Font::SetDefaultPath(platform::Script::Arabic,
                                 (jejak::content::GeneratedRoot() / jejak::content::kJawiFont).string());
  platform::Font::SetDefaultPath(platform::Script::Latin,
                                 (jejak::content::GeneratedRoot() / jejak::content::kRumiFont).string());
  return true;
}();

}  // namespace
