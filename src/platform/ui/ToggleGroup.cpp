// ToggleGroup: keeps at most one member on.
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

namespace platform::ui {

// Members are added on first use and never twice; turning one on then silences the rest, each with
// its own event.
void ToggleGroup::Join(Toggle& toggle) {
  for (const auto& m : members_)
    if (m.get() == &toggle) return;
  members_.push_back(Ref<Component>(toggle));
}

void ToggleGroup::NotifyOn(Toggle& on) {
  Join(on);
  // Loops over a copy, because a handler may make another toggle join and so reallocate members_.
  for (const auto& ref : std::vector<Ref<Component>>(members_)) {
    // The cast holds because Join accepts nothing but Toggles.
    auto* t = static_cast<Toggle*>(ref.get());
    if (t == nullptr || t == &on || !t->isOn()) continue;
    t->SetIsOnWithoutNotify(false);
    t->onValueChanged.Invoke(false);
  }
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (const auto& ref : members_)
    if (auto* t = static_cast<Toggle*>(ref.get()); t != nullptr && t->isOn()) return t;
  return nullptr;
}

}  // namespace platform::ui
