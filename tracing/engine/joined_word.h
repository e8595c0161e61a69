#pragma once
// The word as it is written, above the tracing row: the whole word shaped as joined Jawi, the letter
// being traced in its own colour and the letters already traced in another. The word is shaped once;
// the two colours are beginnings of that one picture (TextLead), as wide as the word up to and with
// the current letter and the word before it, measured with a joiner after a last letter that joins the
// next, so every letter shows exactly once in its joined form (no letter drawn again in another form
// over it). `current` and `done` give their colours and draw nothing themselves.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/text_mesh.h"

namespace jejak {

class JoinedWord : public platform::Component {
 public:
  platform::Ref<platform::TextMesh> word;     ///< the whole word
  platform::Ref<platform::TextMesh> current;  ///< up to and with the letter being traced
  platform::Ref<platform::TextMesh> done;     ///< the letters already traced
  float gapAboveRow = 0.35f;                  ///< world units between the row's top and the word

  template <class F>
  void Fields(F& f) {
    f("word", word);
    f("current", current);
    f("done", done);
    f("gapAboveRow", gapAboveRow);
  }

  struct Letter {
    std::string text;
    bool joinsNext = false;  ///< joins a letter that follows it
  };

  /// Shows `letters` with the letter at `traced` being traced (every letter done when it is the count).
  void Show(const std::vector<Letter>& letters, int traced);
  /// Puts the word's right end at `right` (world), its middle at height `y`.
  void PlaceAt(platform::Vec2 right, float y);

  /// The text of the first `count` letters, shaped as they are in the whole word.
  static std::string Prefix(const std::vector<Letter>& letters, size_t count);
};

}  // namespace jejak
