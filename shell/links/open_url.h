#pragma once
// Buttons that leave the game for an outside page. Every address is scene content and is
// opened only through the platform's opener (https only, recorded in headless runs).
//
// OpenUrl opens what it is given. OpenUrlLink is the parent gate's end: its right answer
// opens the address, a wrong answer shows the refusal panel instead. OpenUrlGameLink opens
// a game's page in the app store.
#include <string>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace jejak {

class OpenUrl : public platform::Component {
 public:
  template <class F>
  void Fields(F&) {}

  void OpenURL(const std::string& url);
};

class OpenUrlLink : public platform::Component {
 public:
  platform::Ref<platform::Node> panelParentGuardWrongAnswer;
  platform::Ref<platform::Node> panelParentGate;
  platform::Ref<platform::Node> backdropParentGate;
  /// The address the gate's right answer opens.
  std::string urlLink;

  template <class F>
  void Fields(F& f) {
    f("panelParentGuardWrongAnswer", panelParentGuardWrongAnswer);
    f("panelParentGate", panelParentGate);
    f("backdropParentGate", backdropParentGate);
    f("urlLink", urlLink);
  }

  /// A right answer whose button carries the address.
  void OpenURL(const std::string& url);
  void CorrectAnswerParentGate();
  void WrongAnswerParentGate();
};

class OpenUrlGameLink : public platform::Component {
 public:
  std::string urlPlayStore;
  /// The other platform's store page; not used here.
  std::string urlAppStore;

  template <class F>
  void Fields(F& f) {
    f("urlPlayStore", urlPlayStore);
    f("urlAppStore", urlAppStore);
  }

  void OpenURL();
};

}  // namespace jejak
