#pragma once
// A button's click bound, in a scene file, to an operation of a component named by text:
//
//   {"type": "ButtonBinding", "target": {"node": "Managers", "component": "UIEvents"},
//    "operation": "ResetConfirmDialogEvent"}
//
// Operations are registered by name for a component type (ButtonOperations). Each one gets
// the pressed button's node, which handlers such as the reset dialog's answer need.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"

namespace platform {
class ComponentRegistry;
}

namespace jejak {

class ButtonOperations {
 public:
  using Call = std::function<void(platform::Component& target, platform::Node& button)>;

  /// Registers (or replaces) the operation `name` of components of type T.
  template <class T>
  static void Register(std::string name, std::function<void(T&, platform::Node&)> call) {
    Add(typeid(T), std::move(name),
        [call = std::move(call)](platform::Component& c, platform::Node& b) { call(static_cast<T&>(c), b); });
  }
  /// The operation `name` of the target's own type; null when it has none.
  static const Call* Find(const platform::Component& target, std::string_view name);
  /// Every operation name registered for the target's type, sorted.
  static std::vector<std::string> Names(const platform::Component& target);

 private:
  static void Add(const std::type_info& type, std::string name, Call call);
};

class ButtonBinding : public platform::Component {
 public:
  platform::Ref<platform::Button> button;  ///< null: the Button on this node
  platform::Ref<platform::Component> target;
  std::string operation;

  template <class F>
  void Fields(F& f) {
    f("button", button);
    f("target", target);
    f("operation", operation);
  }

  void OnLoaded() override;
  /// The target is there and has the named operation.
  bool IsBound() const;
  /// Runs the operation as a click would.
  void Run();
};

/// ButtonBinding and the tracing scene's operations (UIEvents, GameManagerSukuKata).
void RegisterButtonBindingComponents(platform::ComponentRegistry& registry);

}  // namespace jejak
