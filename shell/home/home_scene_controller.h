#pragma once
// The home screen: greets the child with a spoken intro, opens the module chooser, and
// opens and closes the panels that slide in over the scene (their buttons are bound to the
// operations below). Each panel carries the tweens "move in" and "move out"; child 0 of
// every panel but the module chooser is shown only while the panel is open. The back key
// opens the quit panel. Every start advances "Rate Counter"
// (1..15, then 1 again).
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/schedule/routine.h"

namespace jejak {

class HomeSceneController : public platform::Component {
 public:
  static constexpr int kRateCycle = 15;

  platform::Ref<platform::Node> gopanelTransition;
  platform::Ref<platform::Node> goPanelModul;
  platform::Ref<platform::Node> goPanelShop;
  platform::Ref<platform::Node> goPanelMiniGame;
  platform::Ref<platform::Node> goPanelMoreGames;
  platform::Ref<platform::Node> goPanelSettings;
  platform::Ref<platform::Node> goPanelStars;
  platform::Ref<platform::Node> goPanelRate;
  platform::Ref<platform::Node> goPanelQuit;
  std::vector<std::shared_ptr<platform::AudioClip>> clipIntro;

  bool flagModul = false;
  bool flagShop = false;
  bool flagSettings = false;
  bool flagStars = false;
  bool flagMiniGame = false;
  bool flagMoreGames = false;
  int rateCounter = 0;

  template <class F>
  void Fields(F& f) {
    f("gopanelTransition", gopanelTransition);
    f("goPanelModul", goPanelModul);
    f("goPanelShop", goPanelShop);
    f("goPanelMiniGame", goPanelMiniGame);
    f("goPanelMoreGames", goPanelMoreGames);
    f("goPanelSettings", goPanelSettings);
    f("goPanelStars", goPanelStars);
    f("goPanelRate", goPanelRate);
    f("goPanelQuit", goPanelQuit);
    f("clipIntro", clipIntro);
  }

  void OnSceneStart() override;
  void OnFrame() override;

  void OpenModulPanel();
  void CloseModulPanel();
  void OpenShopPanel() { Open(goPanelShop, flagShop); }
  void CloseShopPanel() { Close(goPanelShop, flagShop); }
  void OpenMiniGamePanel() { Open(goPanelMiniGame, flagMiniGame); }
  void CloseMiniGamePanel() { Close(goPanelMiniGame, flagMiniGame); }
  void OpenMoreGamesPanel() { Open(goPanelMoreGames, flagMoreGames); }
  void CloseMoreGamesPanel() { Close(goPanelMoreGames, flagMoreGames); }
  void OpenSettingsPanel() { Open(goPanelSettings, flagSettings); }
  void CloseSettingsPanel() { Close(goPanelSettings, flagSettings); }
  void OpenStarsPanel() { Open(goPanelStars, flagStars); }
  void CloseStarsPanel() { Close(goPanelStars, flagStars); }
  void OpenRatePanel() { OpenAgain(goPanelRate); }
  void CloseRatePanel() { CloseAgain(goPanelRate); }
  void OpenQuitPanel() { OpenAgain(goPanelQuit); }
  void CloseQuitPanel() { CloseAgain(goPanelQuit); }
  /// Quits at once (the game saves the store and the window on its way out).
  void QuitApplication();

  /// The next value of "Rate Counter" after the stored one (a multiple of 15, 0 included: 1).
  static int NextRateCounter(int stored) { return stored % kRateCycle == 0 ? 1 : stored + 1; }

 private:
  static void Open(const platform::Ref<platform::Node>& panel, bool& flag);
  static void Close(const platform::Ref<platform::Node>& panel, bool& flag);
  static void OpenAgain(const platform::Ref<platform::Node>& panel);
  static void CloseAgain(const platform::Ref<platform::Node>& panel);
  platform::Routine IEPlayIntro();
};

}  // namespace jejak
