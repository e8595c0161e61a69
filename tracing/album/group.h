#pragma once
// A page of the letter album: its 0-based page number. The page template carries a
// rectangle and a grid layout for its cards.
#include <memory>

#include "platform/assets/template.h"
#include "platform/core/component.h"
#include "platform/core/node.h"

namespace jejak {

class Group : public platform::Component {
 public:
  int Index = 0;

  template <class F>
  void Fields(F& f) {
    f("Index", Index);
  }

  /// A copy of the page template under `groupsParent`, named "Group-01" for page 0, with a
  /// fixed column count. Null without a template or parent.
  static platform::Node* CreateGroup(const std::shared_ptr<platform::Template>& levelsGroupPrefab,
                                     platform::Node* groupsParent, int groupIndex, int columnsPerGroup);
};

}  // namespace jejak
