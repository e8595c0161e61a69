#pragma once
// Buttons that leave the game for an outside page. Every address is scene content and is
// opened only through the platform's opener (https to outside hosts only, recorded in
// headless runs), and only after a parent has answered the gate: a child's tap on any of
// these never leaves the game by itself.
//
// OpenUrl and OpenUrlGameLink hand their address to the scene's parent gate, which asks its
// question; without a gate in the scene nothing opens. OpenUrlLink is the gate's end: the
// gate's right answer opens the address, a wrong answer shows the refusal panel instead.
// Bound to a button of its own, OpenUrlLink.OpenURL or CorrectAnswerParentGate asks the gate
// too rather than opening.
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

 private:
  friend class ParentGate;
  bool rightAnswerGiven_ = false;  // set by the gate just before it calls one of the above
};

/// Hands `url` to the parent gate of `from`'s scene (the first one found, even switched off);
/// false (logged) when the scene has none.
bool AskParentGateFor(platform::Component& from, const std::string& url);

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
