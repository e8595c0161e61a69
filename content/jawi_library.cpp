/*
 * Registers the first letter library loaded and looks letters up in it by walking its list in
 * order.
 */
#include "content/jawi_library.h"

#include "platform/core/node.h"
#include "platform/core/world.h"

namespace jejak {

platform::Ref<JawiLibrary> JawiLibrary::instance;

void JawiLibrary::OnLoaded() {
  if (JawiLibrary* registered = instance.Get(); registered && registered != this) {
    GetWorld().Destroy(GetNode());
    return;
  }
  instance = this;
}

// The result points into setOfLetters, so it holds only until that vector changes.
const JawiLibrary::Letter* JawiLibrary::Find(JawiLetter letter) const {
  for (const Letter& entry : setOfLetters)
    if (entry.letter == letter) return &entry;
  return nullptr;
}

}  // namespace jejak
