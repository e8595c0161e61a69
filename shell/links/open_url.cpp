/*
 * Passes addresses to the platform's UrlOpener, either directly or as the outcome of a parent
 * gate.
 */
#include "shell/links/open_url.h"

#include "platform/core/world.h"
#include "platform/url/url_opener.h"

namespace jejak {

void OpenUrl::OpenURL(const std::string& url) {
  GetWorld().Get<platform::UrlOpener>().Open(url);
}

void OpenUrlLink::OpenURL(const std::string& url) {
  // Stored first because CorrectAnswerParentGate opens the member; the address also stays for
  // later right answers.
  urlLink = url;
  CorrectAnswerParentGate();
}

void OpenUrlLink::CorrectAnswerParentGate() {
  if (panelParentGate) panelParentGate->SetActive(false);
  GetWorld().Get<platform::UrlOpener>().Open(urlLink);
}

void OpenUrlLink::WrongAnswerParentGate() {
  if (panelParentGate) panelParentGate->SetActive(false);
  if (backdropParentGate) backdropParentGate->SetActive(true);
  if (panelParentGuardWrongAnswer) panelParentGuardWrongAnswer->SetActive(true);
}

void OpenUrlGameLink::OpenURL() {
  // With no address set the press does nothing.
  if (!urlPlayStore.empty()) GetWorld().Get<platform::UrlOpener>().Open(urlPlayStore);
}

}  // namespace jejak
