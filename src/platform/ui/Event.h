#pragma once
// ui::Event: the list of operations bound to a control event (a button's onClick, a slider's
// onValueChanged). Scenes bind with Add, the control calls Invoke. Handlers may bind more handlers
// or destroy the control while it runs: Invoke walks a copy. A handler of an event with arguments may
// also take none (a pressed button whose handler has no use for the pointer).

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::ui {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(Handler handler) {
    if (handler) handlers_.push_back(std::move(handler));
  }
  template <class F>
  requires(sizeof...(Args) > 0 && std::is_invocable_v<F&> && !std::is_invocable_v<F&, Args...>) void Add(F handler) {
    if constexpr (std::is_constructible_v<bool, const F&>)
      if (!static_cast<bool>(handler)) return;  // an empty std::function<void()>
    handlers_.push_back([h = std::move(handler)](Args...) mutable { h(); });
  }
  void RemoveAll() { handlers_.clear(); }
  std::size_t size() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }

  void Invoke(Args... args) const {
    const std::vector<Handler> copy = handlers_;
    for (const Handler& h : copy) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace platform::ui
