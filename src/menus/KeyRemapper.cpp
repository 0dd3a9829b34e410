/*
 * Lets the player replace the input of one action binding at a time and keeps the labels in step
 * with the table. BeginCapture marks a binding in capturing_, Update polls for an input on later
 * frames, and Take tries it through Rebind, then installs, saves and shows the new table.
 * capturing_ stays set after a refusal and is cleared by an accepted input, Escape, CancelCapture
 * or ResetBindings.
 */
#include "menus/KeyRemapper.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/BindingRemap.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "state/SavedKeys.h"

namespace menus {

using platform::input::ActionBinding;

const std::vector<ActionBinding>& KeyRemapper::bindings() const {
  const auto* input = platform::input::InputSystem::Of(engine());
  return input != nullptr ? input->bindings() : platform::input::DefaultBindings();
}

void KeyRemapper::Start() { ShowBindings(); }

void KeyRemapper::ShowBindings() {
  const auto& table = bindings();
  for (std::size_t i = 0; i < bindingLabels.size(); ++i) {
    if (!bindingLabels[i]) continue;
    // An empty capturing_ equals no index, so without a capture every set label shows its binding.
    // BeginCapture has range-checked the index it stores.
    if (capturing_ == i) {
      const ActionBinding::Source source = table[i].source;
      bindingLabels[i]->text = std::string(source == ActionBinding::Source::Key                ? kPressAKey
                                           : source == ActionBinding::Source::ControllerButton ? kPressAButton
                                                                                               : kMoveAStick);
    } else {
      // There may be more labels than bindings: the extra ones are emptied.
      bindingLabels[i]->text = i < table.size() ? table[i].Describe() : std::string();
    }
  }
}

void KeyRemapper::Say(std::string_view text) {
  if (message) message->text = std::string(text);
}

void KeyRemapper::BeginCapture(std::size_t bindingIndex) {
  if (bindingIndex >= bindings().size()) {
    log().Warn("settings", "KeyRemapper: no binding {} to change (the table has {})", bindingIndex, bindings().size());
    return;
  }
  capturing_ = bindingIndex;
  begunFrame_ = time().frameCount();
  Say("");
  ShowBindings();
}

void KeyRemapper::CancelCapture() {
  capturing_.reset();
  ShowBindings();
}

void KeyRemapper::ResetBindings() {
  capturing_.reset();
  if (auto* input = platform::input::InputSystem::Of(engine())) input->SetBindings(platform::input::DefaultBindings());
  // Saved even when there is no input system to receive the table.
  prefs().SetString(state::keys::inputBindings, platform::input::EncodeBindings(platform::input::DefaultBindings()));
  Say("Default keys and buttons restored");
  ShowBindings();
}

std::optional<ActionBinding> KeyRemapper::Pressed() const {
  using namespace platform::input;
  const auto* input = InputSystem::Of(engine());
  if (input == nullptr) return std::nullopt;
  const Action any = Action::Gas;  // Rebind keeps the binding's own action
  for (std::size_t k = 0; k < kKeyCount; ++k)
    if (input->GetKeyDown(static_cast<Key>(k))) return ActionBinding::OfKey(any, static_cast<Key>(k));
  for (std::size_t b = 0; b < kControllerButtonCount; ++b)
    if (input->GetControllerButtonDown(static_cast<ControllerButton>(b)))
      return ActionBinding::OfButton(any, static_cast<ControllerButton>(b));
  for (std::size_t a = 0; a < kControllerAxisCount; ++a)
    if (std::abs(input->GetControllerAxis(static_cast<ControllerAxis>(a))) > kAxisThreshold)
      return ActionBinding::OfAxis(any, static_cast<ControllerAxis>(a));
  return std::nullopt;
}

void KeyRemapper::Update() {
  if (!capturing_ || time().frameCount() == begunFrame_) return;
  const std::optional<ActionBinding> input = Pressed();
  if (!input) return;
  // Escape is caught before Take, so it cannot be bound here.
  if (input->source == ActionBinding::Source::Key && input->key == platform::input::Key::Escape) {
    CancelCapture();
    return;
  }
  Take(*input);
}

void KeyRemapper::Take(const ActionBinding& input) {
  auto* system = platform::input::InputSystem::Of(engine());
  if (system == nullptr) return;
  // Works on a copy, so a refused input leaves the system's table untouched.
  std::vector<ActionBinding> table = system->bindings();
  const platform::input::RemapResult result = platform::input::Rebind(table, *capturing_, input);
  if (!result.accepted) {
    Say(result.message);  // the capture goes on: the player can press another
    return;
  }
  const ActionBinding& changed = table[*capturing_];
  // Built before the move below, because changed refers into table.
  const std::string done = std::string(platform::input::ActionName(changed.action)) + ": " + changed.Describe();
  system->SetBindings(std::move(table));
  prefs().SetString(state::keys::inputBindings, platform::input::EncodeBindings(system->bindings()));
  capturing_.reset();
  Say(done);
  ShowBindings();
}

}  // namespace menus
