#pragma once
// Ref<T>: a generational handle to a scene object or component. It reads as empty once its target
// has been destroyed, so behaviours keep Refs across frames and never raw pointers.

#include <type_traits>

#include "platform/core/HandleTable.h"

namespace platform {

template <class T>
class Ref {
  static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from Object");

 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target != nullptr) Bind(*target);
  }
  Ref(T& target) { Bind(target); }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    if (table_ == nullptr) return nullptr;
    return static_cast<T*>(table_->Resolve(handle_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  void Bind(T& target) {
    table_ = target.handleTable();
    handle_ = target.handle();
  }
  HandleTable* table_ = nullptr;
  Handle handle_{};
};

}  // namespace platform
