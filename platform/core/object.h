#pragma once
// Liveness tracking for nodes and components. Every engine object owns a shared
// lifeline; a Ref holds the lifeline and turns into nullptr once the object is gone,
// so references authored in scenes or kept by game code never dangle.
#include <memory>

#include "platform/core/assert.h"

namespace platform {

class Object;

struct Lifeline {
  Object* object;
};

class Object {
 public:
  Object() : lifeline_(std::make_shared<Lifeline>(Lifeline{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { lifeline_->object = nullptr; }
  const std::shared_ptr<Lifeline>& GetLifeline() const { return lifeline_; }
  /// References turn null from now on, although the object still exists (it is being destroyed).
  void Expire() { lifeline_->object = nullptr; }
  bool IsExpired() const { return lifeline_->object == nullptr; }

 private:
  std::shared_ptr<Lifeline> lifeline_;
};

/// A checked reference to a node or component: null once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) lifeline_ = static_cast<const Object*>(target)->GetLifeline();
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const {
    if (!lifeline_ || !lifeline_->object) return nullptr;
    return static_cast<T*>(lifeline_->object);
  }
  T* operator->() const {
    T* target = Get();
    JEJAK_ASSERT(target, "a null or destroyed Ref dereferenced: test it first");
    return target;
  }
  T& operator*() const {
    T* target = Get();
    JEJAK_ASSERT(target, "a null or destroyed Ref dereferenced: test it first");
    return *target;
  }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { lifeline_.reset(); }

 private:
  std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace platform
