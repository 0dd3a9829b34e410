#pragma once
// Remapping the action table: the player gives one binding of the table a new key or controller
// input, keeping its action and direction. An input already bound anywhere in the table is refused
// with a message naming the action that holds it, so one key never drives two things. The table is
// written to and read from one line of text, so it can be saved in the store:
//   "Gas Key W|Gas Key Up|Gas Axis TriggerRight|Steer Key A -1|..."
// (action, source, input, and the direction when it is −1). Depends on ActionBindings only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ActionBindings.h"

namespace platform::input {

// True when the two bindings read the same key, the same controller button or the same axis.
bool SameInput(const ActionBinding& a, const ActionBinding& b);

struct RemapResult {
  bool accepted = false;
  // Why a remap was refused ("Key W is already used by Gas"); empty when accepted.
  std::string message;
};

// Gives table[index] the input of `input` (its source and key, button or axis; the action and
// direction of table[index] stay). Refused, with the table unchanged, when another binding already
// uses that input, when the source is of another kind (a key for a key, a button for a button, an
// axis for an axis, so a stick stays analogue) or when `index` is out of range.
RemapResult Rebind(std::vector<ActionBinding>& table, std::size_t index, const ActionBinding& input);

std::string EncodeBindings(const std::vector<ActionBinding>& table);
// The table written by EncodeBindings. Empty (and `error` says where) when the text is not one: an
// unknown action or input name, a missing part, or two bindings on one input.
std::optional<std::vector<ActionBinding>> DecodeBindings(std::string_view text, std::string* error = nullptr);

}  // namespace platform::input
