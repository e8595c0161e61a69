#pragma once
// The children's pictures, for a child who cannot read: home shows the current child's picture,
// and a tap on it opens a row of every child's picture; a tap on one makes that child the current
// one and shows the scene again for that child (its stars, maps and owl). Each button of
// `childButtons` holds a "Picture" image, and may hold a "Name" text and a "Ring" shown around
// the current child. `pictures` are the scene's copies of ChildProfiles::Pictures(), in that order.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/picture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace jejak {

class ChildChooser : public platform::Component {
 public:
  /// The current child's picture (home's button).
  platform::Ref<platform::Image> currentPicture;
  std::vector<platform::Ref<platform::Button>> childButtons;
  std::vector<std::shared_ptr<platform::Picture>> pictures;
  /// The scene shown again after a switch ("home").
  std::string sceneAfterSwitch = "home";

  template <class F>
  void Fields(F& f) {
    f("currentPicture", currentPicture);
    f("childButtons", childButtons);
    f("pictures", pictures);
    f("sceneAfterSwitch", sceneAfterSwitch);
  }

  void OnSceneStart() override { Show(); }
  /// The pictures and names as the list of children holds them now.
  void Show();
  /// The child of button `index` becomes the current one; the scene starts again for that child.
  void ChooseChild(int index);

  /// The scene's copy of `path` among `pictures`; null when it has none.
  static std::shared_ptr<platform::Picture> PictureOf(
      const std::vector<std::shared_ptr<platform::Picture>>& pictures, const std::string& path);
  /// Saves what the current child has done, then makes the child in `slot` the current one.
  static bool SwitchChild(platform::World& world, int slot);
};

}  // namespace jejak
