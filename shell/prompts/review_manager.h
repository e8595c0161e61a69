#pragma once
// The request to review the game: every counted start of a scene holding it advances
// "Review Counter"; past the threshold the review panel opens (on a settled, untouched screen:
// see prompt.h) and the next threshold is ten starts higher. Until it has really opened the count
// goes on past the threshold, so it opens at the next visit that lets it. Following the review
// link ("Review Clicked") stops it for good.
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "shell/prompts/prompt.h"

namespace jejak {

class ReviewManager : public Prompt {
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
