/*
 * Ties text names to the shell's C++ component classes and to those of their methods that can be
 * called by name. Each Register call enters one class, and the Operation calls chained to it add
 * its methods as name and member pointer pairs. The compiler checks the pointers but not the
 * strings, so renaming a method breaks the build here, while a mistyped string still compiles.
 */
#include "shell/shell_registration.h"

#include "platform/assets/component_registry.h"
#include "shell/home/home_scene_controller.h"
#include "shell/home/idle_motion_rest.h"
#include "shell/home/progress_notice_banner.h"
#include "shell/links/open_url.h"
#include "shell/links/parent_gate.h"
#include "shell/locale/translated_text.h"
#include "shell/navigation/navigation_registration.h"
#include "shell/prompts/has_settings_key.h"
#include "shell/prompts/message_from_mavora_studio.h"
#include "shell/prompts/review_manager.h"

namespace jejak {

// Keeps no state of its own: everything goes into the registry passed in, which the caller
// chooses.
void RegisterShellComponents(platform::ComponentRegistry& registry) {
  // Navigation components go into the same registry, so a caller of this function gets them too
  // and need not register them separately.
  RegisterNavigationComponents(registry);
  using Home = HomeSceneController;
  // Panels come in Open and Close pairs, each method under its own name; a new panel needs both
  // entries here to be reachable by name.
  registry.Register<Home>("HomeSceneController")
      .Operation("OpenModulPanel", &Home::OpenModulPanel)
      .Operation("CloseModulPanel", &Home::CloseModulPanel)
      .Operation("OpenShopPanel", &Home::OpenShopPanel)
      .Operation("CloseShopPanel", &Home::CloseShopPanel)
      .Operation("OpenMiniGamePanel", &Home::OpenMiniGamePanel)
      .Operation("CloseMiniGamePanel", &Home::CloseMiniGamePanel)
      .Operation("OpenMoreGamesPanel", &Home::OpenMoreGamesPanel)
      .Operation("CloseMoreGamesPanel", &Home::CloseMoreGamesPanel)
      .Operation("OpenSettingsPanel", &Home::OpenSettingsPanel)
      .Operation("CloseSettingsPanel", &Home::CloseSettingsPanel)
      .Operation("OpenStarsPanel", &Home::OpenStarsPanel)
      .Operation("CloseStarsPanel", &Home::CloseStarsPanel)
      .Operation("OpenRatePanel", &Home::OpenRatePanel)
      .Operation("CloseRatePanel", &Home::CloseRatePanel)
      .Operation("OpenQuitPanel", &Home::OpenQuitPanel)
      .Operation("CloseQuitPanel", &Home::CloseQuitPanel)
      .Operation("QuitApplication", &Home::QuitApplication);
  // Registered without operations: the class can be found by name, but none of its methods can.
  registry.Register<IdleMotionRest>("IdleMotionRest");
  registry.Register<ProgressNoticeBanner>("ProgressNoticeBanner")
      .Operation("Dismiss", &ProgressNoticeBanner::Dismiss);
  registry.Register<OpenUrl>("OpenUrl").Operation("OpenURL", &OpenUrl::OpenURL);
  // OpenURL is also an operation of OpenUrl and OpenUrlGameLink; each entry is chained to its own
  // class, so the three bind different methods. This class also exposes one operation for each
  // outcome of the parent gate.
  registry.Register<OpenUrlLink>("OpenUrlLink")
      .Operation("OpenURL", &OpenUrlLink::OpenURL)
      .Operation("CorrectAnswerParentGate", &OpenUrlLink::CorrectAnswerParentGate)
      .Operation("WrongAnswerParentGate", &OpenUrlLink::WrongAnswerParentGate);
  registry.Register<OpenUrlGameLink>("OpenUrlGameLink").Operation("OpenURL", &OpenUrlGameLink::OpenURL);
  registry.Register<ParentGate>("ParentGate")
      .Operation("AskFor", &ParentGate::AskFor)
      .Operation("AskForScene", &ParentGate::AskForScene);
  registry.Register<ReviewManager>("ReviewManager")
      .Operation("UpdateCounter", &ReviewManager::UpdateCounter)
      .Operation("ReviewClicked", &ReviewManager::ReviewClicked);
  registry.Register<MessageFromMavoraStudio>("MessageFromMavoraStudio")
      .Operation("UpdateCounter", &MessageFromMavoraStudio::UpdateCounter);
  registry.Register<HasSettingsKey>("HasSettingsKey");
  // The registered name leaves out the locale namespace, as LanguageSwitch's does below.
  registry.Register<locale::TranslatedText>("TranslatedText");
  registry.Register<locale::LanguageSwitch>("LanguageSwitch")
      .Operation("ToggleLanguage", &locale::LanguageSwitch::ToggleLanguage);
}

}  // namespace jejak
