#pragma once
// The request to review the game: every counted start of a scene holding it advances
// "Review Counter"; past the threshold the review panel opens and the next threshold is
// ten starts higher. Following the review link ("Review Clicked") stops it for good.
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace jejak {

class ReviewManager : public platform::Component {
 public:
  int totalCounterReviewNeeded = 10;
  int currentCounterReview = 0;
  platform::Ref<platform::Node> panelReview;

  template <class F>
  void Fields(F& f) {
    f("totalCounterReviewNeeded", totalCounterReviewNeeded);
    f("currentCounterReview", currentCounterReview);
    f("panelReview", panelReview);
  }

  void OnSceneStart() override;
  void UpdateCounter();
  /// The review panel's review button (behind the parent gate).
  void ReviewClicked();
};

}  // namespace jejak
