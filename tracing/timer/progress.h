#pragma once
// The progress bar and three stars of the tracing scene: the stars turn off as the
// current letter's time bands pass (T3 = threeStarsTimePeriod, T2 = twoStarsTimePeriod).
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/picture.h"
#include "platform/ui/image.h"
#include "tracing/dialogs/win_dialog.h"

namespace jejak {

class GameManager;
class GameManagerSukuKata;
class Shape;
class TracingManager;

class Progress : public platform::Component {
 public:
  std::shared_ptr<platform::Picture> starOff;
  std::shared_ptr<platform::Picture> starOn;
  std::vector<platform::Ref<platform::Image>> levelStars;
  platform::Ref<GameManager> gameManager;                  ///< the single-letter scene's; found by type
  platform::Ref<GameManagerSukuKata> gameManagerSukuKata;  ///< null: found by type
  platform::Ref<platform::Image> progressImage;            ///< null: the image on its own node
  WinDialog::StarsNumber starsNumber = WinDialog::StarsNumber::THREE;

  template <class F>
  void Fields(F& f) {
    f("starOff", starOff);
    f("starOn", starOn);
    f("levelStars", levelStars);
    f("gameManager", gameManager);
    f("gameManagerSukuKata", gameManagerSukuKata);
    f("progressImage", progressImage);
  }

  void OnLoaded() override;
  void OnSceneStart() override;
  /// Shows the band of `t` seconds on the current letter.
  void SetProgress(float t);

 private:
  /// The letter being traced by the scene's tracing core.
  Shape* CurrentLetter() const;
  platform::Ref<TracingManager> tracing_;  // the authored word manager first, else the scene's
  void SetStar(size_t index, const std::shared_ptr<platform::Picture>& sprite);
};

}  // namespace jejak
