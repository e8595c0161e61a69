#pragma once
// A list of listeners that a control calls when something happens (a click, a new value).
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  /// Calls every listener; a listener may add or remove listeners (the change applies next time).
  void Invoke(Args... args) const {
    std::vector<Listener> now = listeners_;
    for (auto& l : now)
      if (l) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace platform
