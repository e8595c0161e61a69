/*
 * Does the part of event sending that needs no value type: naming argument kinds, growing the
 * persistent list and calling its operations. Adding a listener replaces the list, so a send under
 * way keeps walking the one it began with. A target is looked up only when its turn comes, because
 * an earlier listener may have destroyed it.
 */
#include "platform/core/event.h"

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/log/log.h"

namespace platform {

const char* ArgumentKindName(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::None:
      return "nothing";
    case ArgumentKind::Bool:
      return "a bool";
    case ArgumentKind::Int:
      return "an int";
    case ArgumentKind::Float:
      return "a float";
    case ArgumentKind::String:
      return "a string";
    case ArgumentKind::Vec2:
      return "a vector";
    case ArgumentKind::Node:
      return "a node";
    case ArgumentKind::Component:
      return "a component";
    case ArgumentKind::Asset:
      return "an asset";
  }
  return "a value";
}

void EventBase::AddPersistentListener(PersistentListener listener) {
  // Changing the list in place could reallocate the entries under a send that is looping over
  // them.
  auto next =
      persistent_ ? std::make_shared<PersistentList>(*persistent_) : std::make_shared<PersistentList>();
  next->push_back(std::move(listener));
  persistent_ = std::move(next);
}

void EventBase::Send(const PersistentList& list, const Argument& sent) {
  for (const PersistentListener& l : list) {
    if (!l.operation) continue;  // refused by the loader; never sent
    Object* target = l.target.Get();
    if (!target) {
      log::Write((l.origin.empty() ? std::string("event") : l.origin) + ": the target of \"" +
                 l.operation->name + "\" is gone; skipped");
      continue;
    }
    const bool usesSent =
        l.operation->parameter != ArgumentKind::None && std::holds_alternative<std::monostate>(l.argument);
    l.operation->call(*target, usesSent ? sent : l.argument);
  }
}

}  // namespace platform
