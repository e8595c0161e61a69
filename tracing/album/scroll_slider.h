#pragma once
// The paged slider of the letter album: the pages sit side by side in a scroll view and the
// slider brings one page at a time to the middle, gliding there (a snap step per frame). A
// flick pages on, a slow drag settles on the nearest page; the arrow keys, the previous and
// next buttons and the page pointers page too, looping past the ends when `loop` is set.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/picture.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace jejak {

class ScrollSlider : public platform::Component {
 public:
  /// A drag released faster than this (content units per second) pages on.
  static constexpr float kFlickSpeed = 350;
  /// The snap ends this close to its target (content units).
  static constexpr float kSnapDistance = 5;
  /// The speed of the very first approach, so the album opens on its page at once.
  static constexpr float kFirstLerpSpeed = 256;

  platform::Ref<platform::GridLayoutGroup> groupsGridLayout;
  platform::Ref<platform::ScrollRect> scrollRect;        ///< null: the one on this node
  platform::Ref<platform::RectTransform> scrollContent;  ///< null: the scroll view's content
  platform::Ref<platform::GridLayoutGroup> pointersGridLayout;
  platform::Ref<platform::RectTransform> rectTransform;  ///< null: the one on this node
  platform::Ref<platform::Node> nextButton, previousButton;
  platform::Ref<platform::Text> currentGroupText;
  std::shared_ptr<platform::Picture> pointerEnabled, pointerDisabled;
  float lerpSpeed = 8;
  float groupWidthRatio = 1, groupHeightRatio = 1, groupSpacingRatio = 0.3f;
  float pointersWidthRatio = 0.036f, pointersHeightRatio = 1.0f, pointersSpacingRatio = 0.002f;
  bool loop = true;
  std::vector<platform::Ref<platform::Node>> groups, pointers;  ///< run-time, by name
  platform::Ref<platform::Node> callBackHolder;
  std::string changeGroupCallBack = "OnChangeGroup";
  int currentGroupIndex = 0;
  platform::Color tempColor;
  platform::Vec2 tempAnchoredPostion, groupAnchoredPosition;
  bool isLerping = false;
  float initialAspectRatio = 0;
  float tempLerpSpeed = 0;

  template <class F>
  void Fields(F& f) {
    f("groupsGridLayout", groupsGridLayout);
    f("scrollRect", scrollRect);
    f("scrollContent", scrollContent);
    f("pointersGridLayout", pointersGridLayout);
    f("rectTransform", rectTransform);
    f("nextButton", nextButton);
    f("previousButton", previousButton);
    f("currentGroupText", currentGroupText);
    f("pointerEnabled", pointerEnabled);
    f("pointerDisabled", pointerDisabled);
    f("lerpSpeed", lerpSpeed);
    f("groupWidthRatio", groupWidthRatio);
    f("groupHeightRatio", groupHeightRatio);
    f("groupSpacingRatio", groupSpacingRatio);
    f("pointersWidthRatio", pointersWidthRatio);
    f("pointersHeightRatio", pointersHeightRatio);
    f("pointersSpacingRatio", pointersSpacingRatio);
    f("loop", loop);
    f("callBackHolder", callBackHolder);
    f("changeGroupCallBack", changeGroupCallBack);
    f("currentGroupIndex", currentGroupIndex);
  }

  void OnSceneStart() override;
  void OnFrame() override;

  void NextGroup();
  void PreviousGroup();
  /// Glides to the current page and wakes its neighbours (the rest sleep).
  void GoToCurrentGroup();
  void OnDragBegin();
  void OnDragEnd();
  void EnableCurrentPointer();
  void DisableCurrentPointer();
  void EnableLerping() { isLerping = true; }
  void DisableLerping() { isLerping = false; }

 private:
  void SizeGrids();
  void Snap();
  /// The centre of a page in world units.
  platform::Vec2 PageCentre(const platform::Node& page) const;
  void SetPointer(bool lit);
  void SetInteractable(const platform::Ref<platform::Node>& button, bool on);
};

}  // namespace jejak
