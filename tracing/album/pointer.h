#pragma once
// A page pointer of the letter album (one dot per page): tapping it shows its page.
#include <memory>

#include "platform/assets/template.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "tracing/album/group.h"

namespace jejak {

class Pointer : public platform::Component {
 public:
  platform::Ref<Group> group;

  template <class F>
  void Fields(F& f) {
    f("group", group);
  }

  /// A copy of the pointer template under `pointersParent`, named "Pointer-01" for page 0,
  /// whose button sends it to the scene's UIEvents. Nothing when a piece is missing.
  static void CreatePointer(int groupIndex, platform::Node* levelsGroup,
                            const std::shared_ptr<platform::Template>& pointerPrefab,
                            platform::Node* pointersParent);
};

}  // namespace jejak
