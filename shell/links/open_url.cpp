#include "shell/links/open_url.h"

#include <utility>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/url/url_opener.h"
#include "shell/links/parent_gate.h"

namespace jejak {

bool AskParentGateFor(platform::Component& from, const std::string& url) {
  // A gate in front of a link, not one in front of an action (a reset) that its right answer
  // would run instead; the link's own gate first.
  ParentGate* chosen = nullptr;
  for (ParentGate* gate : from.GetWorld().FindComponents<ParentGate>(true)) {
    if (!gate->link || gate->onRightAnswer.PersistentListenerCount() > 0 ||
        gate->onRightAnswer.ListenerCount() > 0)
      continue;
    if (!chosen || gate->link.Get() == &from) chosen = gate;
  }
  if (chosen) {
    chosen->AskFor(url);
    return true;
  }
  platform::log::Error("\"" + from.GetNode().Name() + "\": no parent gate for links in this scene; " + url +
                       " stays shut");
  return false;
}

void OpenUrl::OpenURL(const std::string& url) {
  AskParentGateFor(*this, url);
}

void OpenUrlLink::OpenURL(const std::string& url) {
  if (!rightAnswerGiven_) {
    AskParentGateFor(*this, url);
    return;
  }
  urlLink = url;
  CorrectAnswerParentGate();
}

void OpenUrlLink::CorrectAnswerParentGate() {
  if (!std::exchange(rightAnswerGiven_, false)) {
    AskParentGateFor(*this, urlLink);
    return;
  }
  if (panelParentGate) panelParentGate->SetActive(false);
  if (!GetWorld().Get<platform::UrlOpener>().Open(urlLink)) return;  // refused or failed: in the log
}

void OpenUrlLink::WrongAnswerParentGate() {
  if (panelParentGate) panelParentGate->SetActive(false);
  if (backdropParentGate) backdropParentGate->SetActive(true);
  if (panelParentGuardWrongAnswer) panelParentGuardWrongAnswer->SetActive(true);
}

void OpenUrlGameLink::OpenURL() {
  if (!urlPlayStore.empty()) AskParentGateFor(*this, urlPlayStore);
}

}  // namespace jejak
