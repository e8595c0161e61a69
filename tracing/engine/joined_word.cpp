/*
 * Turns a letter list and a traced index into the whole word's text plus coloured leads, each a
 * beginning of that text built by Prefix.
 */
#include "tracing/engine/joined_word.h"

#include <algorithm>

#include "platform/core/node.h"

namespace jejak {

namespace {
constexpr const char* kZeroWidthJoiner = "\xE2\x80\x8D";
}

std::string JoinedWord::Prefix(const std::vector<Letter>& letters, size_t count) {
  std::string text;
  for (size_t i = 0; i < count && i < letters.size(); ++i) text += letters[i].text;
  // At the full count no letter follows, so no joiner is added and the result is the whole word.
  if (count > 0 && count < letters.size() && letters[count - 1].joinsNext) text += kZeroWidthJoiner;
  return text;
}

void JoinedWord::Show(const std::vector<Letter>& letters, int traced) {
  const size_t n = letters.size();
  const size_t at = traced < 0 ? 0 : size_t(traced);
  if (!word) return;
  word->text = Prefix(letters, n);
  word->leads.clear();
  if (current) {
    current->text.clear();
    // With four letters and traced 2, this lead covers three letters and the done lead two; at 4
    // this one is skipped.
    if (at < n) word->leads.push_back({Prefix(letters, at + 1), current->color});
  }
  if (done) {
    done->text.clear();
    word->leads.push_back({Prefix(letters, std::min(at, n)), done->color});
  }
}

void JoinedWord::PlaceAt(platform::Vec2 right, float y) {
  GetNode().SetWorldPosition({right.x, y, 0});
}

}  // namespace jejak
