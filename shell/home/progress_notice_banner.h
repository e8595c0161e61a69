#pragma once
// Tells the parent, once per run, that progress is not being saved this time: the settings
// store or the data folder cannot be written (a read-only medium, another owner, a full disk),
// so what the child does now lasts only until the game closes or the disk has room again.
// Told the same way, once: a damaged progress file was set aside and progress starts afresh
// ("progress could not be read; the old file is kept as ..."), in the banner's two texts.
//
// The banner is a small strip over the home screen's title, clear of every button a child
// presses: it slides in, stays `secondsShown` and slides out by itself, and a tap on it sends
// it away at once. The home screen plays on underneath; nothing waits for it. The notice is
// taken from the settings store (SettingsStore::TakeProgressNotice), so it shows once per run
// however often home is visited, and a notice that arises later in the run shows at the next
// visit.
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/schedule/routine.h"

namespace jejak {

class ProgressNoticeBanner : public platform::Component {
 public:
  /// The banner: switched off until there is something to tell. It may carry the tweens
  /// "move in" and "move out".
  platform::Ref<platform::Node> goBanner;
  /// The banner's two lines: the parent's language, and the English beneath while that is Malay;
  /// optional.
  platform::Ref<platform::Node> goTextMalay, goTextEnglish;
  float secondsShown = 12;

  template <class F>
  void Fields(F& f) {
    f("goBanner", goBanner);
    f("goTextMalay", goTextMalay);
    f("goTextEnglish", goTextEnglish);
    f("secondsShown", secondsShown);
  }

  void OnSceneStart() override;
  /// Puts `malay` (its "%s" filled with `part`) on the two lines.
  void Tell(std::string_view malay, std::string_view part = {});
  void OnFrame() override;

  /// Sends the banner away now (bound to the banner's own button).
  void Dismiss();
  /// True from the notice until the banner has gone again.
  bool IsShowing() const { return told_ && goBanner && goBanner->ActiveSelf(); }

 private:
  platform::Routine IEShow();
  platform::Routine IEHide();

  bool told_ = false;  // the notice was given in this scene
  bool hiding_ = false;
  platform::RoutineId routine_ = 0;
};

}  // namespace jejak
