#pragma once
// KeyRemapper: the key and controller remapping of the settings. Each binding of the input system's
// action table has a label that names its input ("Key W", "Controller A"); BeginCapture on one shows
// "press a key..." (a button or a stick for controller bindings) in its label and takes the next key,
// controller button or stick pushed past half way as the binding's new input. An input another
// binding already uses is refused: `message` says which action holds it and the capture goes on.
// Escape ends a capture with the binding unchanged. Each accepted change is saved at once as
// "inputBindings"; ResetBindings puts the default table back and saves it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/input/ActionBindings.h"
#include "platform/ui/Text.h"

namespace menus {

class KeyRemapper : public platform::Behaviour {
 public:
  static constexpr std::string_view kPressAKey = "press a key...";
  static constexpr std::string_view kPressAButton = "press a button...";
  static constexpr std::string_view kMoveAStick = "move a stick...";
  static constexpr float kAxisThreshold = 0.5f;

  // One label per binding of the table, by index; unset ones are skipped.
  std::vector<platform::Ref<platform::ui::Text>> bindingLabels;
  // Where a refusal (or a finished change) is said; emptied when a capture begins.
  platform::Ref<platform::ui::Text> message;

  void BeginCapture(std::size_t bindingIndex);
  void CancelCapture();
  void ResetBindings();
  std::optional<std::size_t> capturing() const { return capturing_; }
  // The table in force: the input system's, or the defaults without one.
  const std::vector<platform::input::ActionBinding>& bindings() const;
  // Shows every binding in its label.
  void ShowBindings();

 protected:
  void Start() override;
  void Update() override;

 private:
  std::optional<platform::input::ActionBinding> Pressed() const;
  void Take(const platform::input::ActionBinding& input);
  void Say(std::string_view text);

  std::optional<std::size_t> capturing_;
  std::int64_t begunFrame_ = -1;  // the click that began a capture is not its input
};

}  // namespace menus
