// Rebinding one binding of the action table, and the table as one line of text.

#include "platform/input/BindingRemap.h"

#include <fmt/format.h>

namespace platform::input {

namespace {

// Changes single bindings and converts the whole table to and from one line of text. Rebind and
// DecodeBindings both rest on SameInput to keep each input in at most one row, the first against
// the table in hand and the second against the rows decoded so far. Encoding writes the display
// names of actions and inputs, and decoding finds the enum values again by searching those same
// names, so the text does not depend on enum numbers. Failures come back as messages, with no
// partial result.
constexpr char kSeparator = '|';

// Tries the values 0 to count - 1 in order and returns the first whose name matches exactly, case
// included. This needs enums numbered from 0 without gaps, with count as their sentinel.
template <class E, class NameOf>
std::optional<E> EnumFromName(std::string_view name, std::size_t count, NameOf nameOf) {
  for (std::size_t i = 0; i < count; ++i)
    if (nameOf(static_cast<E>(i)) == name) return static_cast<E>(i);
  return std::nullopt;
}

std::string_view SourceWord(ActionBinding::Source source) {
  switch (source) {
    case ActionBinding::Source::Key: return "Key";
    case ActionBinding::Source::ControllerButton: return "Button";
    case ActionBinding::Source::ControllerAxis: return "Axis";
  }
  return "Key";
}

// Empty pieces are dropped, so "a||b" and "a|b|" both give "a" and "b", and empty text gives no
// parts. The parts are views into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // The test is <= so that a start just past a trailing separator is still a legal position for
  // find; the empty piece found there is skipped.
  while (start <= text.size()) {
    const std::size_t end = text.find(separator, start);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    if (stop > start) parts.push_back(text.substr(start, stop - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

// Reads "Action Source Input" with an optional fourth word. On failure it fills why and returns
// nothing; the caller adds the entry's position and text.
std::optional<ActionBinding> DecodeOne(std::string_view entry, std::string& why) {
  const std::vector<std::string_view> words = Split(entry, ' ');
  if (words.size() != 3 && words.size() != 4) {
    why = "expected an action, a source and an input";
    return std::nullopt;
  }
  const auto action = EnumFromName<Action>(words[0], kActionCount, ActionName);
  if (!action) {
    why = fmt::format("no action named '{}'", words[0]);
    return std::nullopt;
  }
  float direction = 1.0f;
  if (words.size() == 4) {
    // 1 is implied by leaving the word out, so "-1" is the single spelling accepted here, and "1"
    // is refused.
    if (words[3] != "-1") {
      why = fmt::format("direction '{}' is not -1", words[3]);
      return std::nullopt;
    }
    direction = -1.0f;
  }
  if (words[1] == "Key") {
    if (auto key = EnumFromName<Key>(words[2], kKeyCount, KeyName))
      return ActionBinding::OfKey(*action, *key, direction);
  } else if (words[1] == "Button") {
    if (auto b = EnumFromName<ControllerButton>(words[2], kControllerButtonCount, ControllerButtonName))
      return ActionBinding::OfButton(*action, *b, direction);
  } else if (words[1] == "Axis") {
    if (auto axis = EnumFromName<ControllerAxis>(words[2], kControllerAxisCount, ControllerAxisName))
      return ActionBinding::OfAxis(*action, *axis, direction);
  } else {
    why = fmt::format("no input source '{}'", words[1]);
    return std::nullopt;
  }
  // Reached when the source word was known but its input name was not: "Gas Key Foo" gives "no key
  // named 'Foo'".
  why =
      fmt::format("no {} named '{}'", words[1] == "Key" ? "key" : (words[1] == "Button" ? "button" : "axis"), words[2]);
  return std::nullopt;
}

// "Key W", "Controller A": the input alone, without the way it pushes its action.
std::string InputName(ActionBinding binding) {
  // The parameter is a copy, so clearing the direction here leaves the caller's binding alone.
  binding.direction = 1.0f;
  return binding.Describe();
}

}  // namespace

bool SameInput(const ActionBinding& a, const ActionBinding& b) {
  if (a.source != b.source) return false;
  switch (a.source) {
    case ActionBinding::Source::Key: return a.key == b.key;
    case ActionBinding::Source::ControllerButton: return a.button == b.button;
    case ActionBinding::Source::ControllerAxis: return a.axis == b.axis;
  }
  return false;
}

RemapResult Rebind(std::vector<ActionBinding>& table, std::size_t index, const ActionBinding& input) {
  if (index >= table.size()) return {false, fmt::format("There is no binding {} to change", index)};
  ActionBinding& target = table[index];
  if (input.source != target.source) {
    const bool wantsKey = target.source == ActionBinding::Source::Key;
    return {false, wantsKey ? "Press a key for this one"
                            : (target.source == ActionBinding::Source::ControllerAxis ? "Move a stick or trigger"
                                                                                      : "Press a controller button")};
  }
  // Giving a binding the input it already has succeeds and changes nothing.
  if (SameInput(target, input)) return {true, {}};
  for (std::size_t i = 0; i < table.size(); ++i)
    if (i != index && SameInput(table[i], input))
      return {false, fmt::format("{} is already used by {}", InputName(table[i]), ActionName(table[i].action))};
  // The new row is completed in a copy before target is overwritten, so the old action and
  // direction are still there to read. Moving Steer from A to F keeps -1, and F then steers left.
  ActionBinding changed = input;
  changed.action = target.action;
  changed.direction = target.direction;
  target = changed;
  return {true, {}};
}

std::string EncodeBindings(const std::vector<ActionBinding>& table) {
  std::string out;
  for (const ActionBinding& b : table) {
    if (!out.empty()) out += kSeparator;
    std::string_view input;
    switch (b.source) {
      case ActionBinding::Source::Key: input = KeyName(b.key); break;
      case ActionBinding::Source::ControllerButton: input = ControllerButtonName(b.button); break;
      case ActionBinding::Source::ControllerAxis: input = ControllerAxisName(b.axis); break;
    }
    out += fmt::format("{} {} {}", ActionName(b.action), SourceWord(b.source), input);
    // Only the sign is stored, which is enough for directions of 1 and -1.
    if (b.direction < 0.0f) out += " -1";
  }
  return out;
}

std::optional<std::vector<ActionBinding>> DecodeBindings(std::string_view text, std::string* error) {
  std::vector<ActionBinding> table;
  std::size_t n = 0;
  // Entries are checked in order and the first bad one ends the decoding. n counts from 1, and
  // empty entries are not counted because Split drops them.
  for (std::string_view entry : Split(text, kSeparator)) {
    ++n;
    std::string why;
    std::optional<ActionBinding> b = DecodeOne(entry, why);
    if (!b) {
      if (error != nullptr) *error = fmt::format("binding {} ('{}'): {}", n, entry, why);
      return std::nullopt;
    }
    for (const ActionBinding& earlier : table)
      if (SameInput(earlier, *b)) {
        if (error != nullptr) *error = fmt::format("binding {} ('{}'): {} is bound twice", n, entry, InputName(*b));
        return std::nullopt;
      }
    table.push_back(*b);
  }
  // Text that is empty or holds only separators ends up here, so a successful result has at least
  // one binding.
  if (table.empty()) {
    if (error != nullptr) *error = "no bindings";
    return std::nullopt;
  }
  return table;
}

}  // namespace platform::input
