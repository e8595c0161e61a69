/*
 * Fills a row of buttons from the list of children and switches to the child whose button is
 * tapped. Show only reads the profiles; ChooseChild turns a button index into a slot, switches
 * through SwitchChild and reloads the scene, so that it is built again for the new child.
 */
#include "shell/parents/child_chooser.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "shell/parents/play_clock.h"
#include "shell/settings/child_profiles.h"

namespace jejak {

std::shared_ptr<platform::Picture> ChildChooser::PictureOf(
    const std::vector<std::shared_ptr<platform::Picture>>& pictures, const std::string& path) {
  // The position of the path in the shared list is the index into the scene's pictures, so both
  // must keep the same order. An unknown path gives all.size(), which is out of range when the two
  // lists are equally long, and the result is null.
  const auto& all = ChildProfiles::Pictures();
  auto at = std::find(all.begin(), all.end(), path);
  size_t index = size_t(at - all.begin());
  return index < pictures.size() ? pictures[index] : nullptr;
}

bool ChildChooser::SwitchChild(platform::World& world, int slot) {
  world.Get<PlayClock>().Flush();  // the time so far is the child's who played it
  return world.Get<ChildProfiles>().SwitchTo(slot);
}

void ChildChooser::Show() {
  auto& profiles = GetWorld().Get<ChildProfiles>();
  if (currentPicture) currentPicture->sprite = PictureOf(pictures, profiles.Current().picture);
  const auto& children = profiles.Children();
  for (size_t i = 0; i < childButtons.size(); ++i) {
    platform::Button* button = childButtons[i].Get();
    if (!button) continue;
    platform::Node& node = button->GetNode();
    // Button i stands for child i: with four buttons and two children, buttons 0 and 1 are filled
    // and 2 and 3 are switched off.
    node.SetActive(i < children.size());
    if (i >= children.size()) continue;
    if (auto* picture = node.Find("Picture"))
      if (auto* image = picture->GetComponent<platform::Image>())
        image->sprite = PictureOf(pictures, children[i].picture);
    if (auto* name = node.Find("Name"))
      if (auto* text = name->GetComponent<platform::Text>()) text->text = children[i].name;
    if (auto* ring = node.Find("Ring")) ring->SetActive(children[i].slot == profiles.CurrentSlot());
  }
}

void ChildChooser::ChooseChild(int index) {
  auto& profiles = GetWorld().Get<ChildProfiles>();
  if (index < 0 || size_t(index) >= profiles.Children().size()) return;
  int slot = profiles.Children()[size_t(index)].slot;
  // A tap on the current child only refreshes the row, with no switch and no reload.
  if (slot == profiles.CurrentSlot()) {
    Show();
    return;
  }
  if (!SwitchChild(GetWorld(), slot)) return;
  GetWorld().LoadScene(sceneAfterSwitch);
}

}  // namespace jejak
