/*
 * Keeps one table of named operations, keyed by component type and name, and ties a button's click
 * to an entry of it. When a binding loads, it finds its button and adds a listener; each click
 * then looks the operation up afresh through Run. An unbound binding is logged at load but still
 * listens, so a target or operation supplied later takes effect.
 */
#include "app/bindings/button_binding.h"

#include <algorithm>
#include <map>
#include <typeindex>
#include <utility>

#include "platform/assets/component_registry.h"
#include "platform/log/log.h"

namespace jejak {

namespace {

using OperationTable = std::map<std::pair<std::type_index, std::string>, ButtonOperations::Call, std::less<>>;

OperationTable& Table() {
  // Built on first use, so registering works even during static initialisation.
  static OperationTable table;
  return table;
}

std::string NodePath(const platform::Node& node) {
  std::string path = node.Name();
  for (const platform::Node* p = node.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

}  // namespace

void ButtonOperations::Add(const std::type_info& type, std::string name, Call call) {
  Table()[{std::type_index(type), std::move(name)}] = std::move(call);
}

const ButtonOperations::Call* ButtonOperations::Find(const platform::Component& target,
                                                     std::string_view name) {
  // typeid gives the target's dynamic type and the match is exact: an operation registered for a
  // base class is not found for a derived one.
  auto it = Table().find(std::make_pair(std::type_index(typeid(target)), std::string(name)));
  return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> ButtonOperations::Names(const platform::Component& target) {
  std::vector<std::string> names;
  std::type_index type(typeid(target));
  for (auto& [key, call] : Table())
    if (key.first == type) names.push_back(key.second);
  return names;  // the table's order is already by name within a type
}

void ButtonBinding::OnLoaded() {
  platform::Button* b = button ? button.Get() : GetNode().GetComponent<platform::Button>();
  if (!b) {
    platform::log::Error("ButtonBinding on " + NodePath(GetNode()) + ": no button");
    return;
  }
  if (!IsBound())
    platform::log::Error("ButtonBinding on " + NodePath(GetNode()) + ": " +
                         (target ? "its target has no operation \"" + operation + "\"" : "no target"));
  // The listener holds a Ref rather than a bare this and tests it on each click; a null one makes
  // the click do nothing.
  platform::Ref<ButtonBinding> self(this);
  b->AddListener([self] {
    if (self) self->Run();
  });
}

bool ButtonBinding::IsBound() const {
  return target && ButtonOperations::Find(*target, operation);
}

void ButtonBinding::Run() {
  if (!target) return;
  if (const ButtonOperations::Call* call = ButtonOperations::Find(*target, operation)) {
    platform::Node& pressed = button ? button->GetNode() : GetNode();
    (*call)(*target, pressed);
  }
}

}  // namespace jejak
