#pragma once
// Call: the one way a control binds an operation of a behaviour. `Call(gameManager, &GameManager::Retry)`
// is a function that runs the operation through a Ref and does nothing once the behaviour is gone;
// `Calls(a, b, ...)` runs several bindings in order, as one press that does several things.

#include <functional>
#include <utility>

#include "platform/core/Ref.h"

namespace platform {

template <class T, class U>
std::function<void()> Call(Ref<T> target, void (U::*operation)()) {
  static_assert(std::is_base_of_v<U, T>, "the operation must belong to the target's class");
  return [target, operation] {
    if (T* behaviour = target.get()) (behaviour->*operation)();
  };
}

template <class T, class U>
std::function<void()> Call(T& target, void (U::*operation)()) {
  return Call(Ref<T>(target), operation);
}

template <class... F>
std::function<void()> Calls(F... bindings) {
  return [... bindings = std::move(bindings)] { (bindings(), ...); };
}

}  // namespace platform
