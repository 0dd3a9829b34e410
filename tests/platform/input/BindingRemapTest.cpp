// Remapping the action table: a new input for one binding, the refusal of an input already in use,
// and the table as saved text, read back or refused when it is not one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/BindingRemap.h"

namespace {

using namespace platform::input;

// Finds the row that binds this key to this action. The source is compared as well, because the
// key field counts only in key rows. A miss fails the test but still returns 0, so the caller goes
// on with the first row and its later checks may fail too.
std::size_t IndexOf(const std::vector<ActionBinding>& table, Action action, Key key) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].action == action && table[i].source == ActionBinding::Source::Key && table[i].key == key) return i;
  ADD_FAILURE() << "no binding of " << ActionName(action) << " to " << KeyName(key);
  return 0;
}

TEST(BindingRemap, ANewInputKeepsTheActionAndItsDirection) {
  std::vector<ActionBinding> table = DefaultBindings();
  const std::size_t steerLeft = IndexOf(table, Action::Steer, Key::A);
  // The new input names Gas on purpose: Rebind takes only the key from it, and the row keeps its
  // own action and direction.
  const RemapResult result = Rebind(table, steerLeft, ActionBinding::OfKey(Action::Gas, Key::N));
  ASSERT_TRUE(result.accepted) << result.message;
  EXPECT_EQ(table[steerLeft].action, Action::Steer);
  EXPECT_EQ(table[steerLeft].key, Key::N);
  EXPECT_EQ(table[steerLeft].direction, -1.0f) << "still steers left";
  EXPECT_EQ(table.size(), DefaultBindings().size());

  // Its own input again is no change, and no conflict.
  EXPECT_TRUE(Rebind(table, steerLeft, ActionBinding::OfKey(Action::Gas, Key::N)).accepted);
}

TEST(BindingRemap, AnInputInUseOrOfAnotherKindIsRefusedAndTheTableKept) {
  const std::vector<ActionBinding>& defaults = DefaultBindings();
  const std::size_t gasW = IndexOf(defaults, Action::Gas, Key::W);
  std::size_t gasTrigger = 0, handbrakeA = 0;
  // Gas ends with its last axis row, while Handbrake keeps its first button row; for that one, 0
  // doubles as "not found yet".
  for (std::size_t i = 0; i < defaults.size(); ++i) {
    if (defaults[i].action == Action::Gas && defaults[i].source == ActionBinding::Source::ControllerAxis)
      gasTrigger = i;
    if (defaults[i].action == Action::Handbrake && defaults[i].source == ActionBinding::Source::ControllerButton)
      handbrakeA = handbrakeA == 0 ? i : handbrakeA;
  }
  struct Case {
    const char* name;
    std::size_t index;
    ActionBinding input;
    std::string message;
  };
  // N is free in the default table, so the key offered for a stick is refused for its kind and not
  // for a conflict. defaults.size() is one past the last row, the smallest index without a
  // binding.
  const Case cases[] = {
      {"another action's key", gasW, ActionBinding::OfKey(Action::Gas, Key::S), "Key S is already used by Brake"},
      {"a left-steering key named plainly", gasW, ActionBinding::OfKey(Action::Gas, Key::A),
       "Key A is already used by Steer"},
      {"the same action's other key", gasW, ActionBinding::OfKey(Action::Gas, Key::Up),
       "Key Up is already used by Gas"},
      {"a controller button in use", handbrakeA, ActionBinding::OfButton(Action::Gas, ControllerButton::Y),
       "Controller Y is already used by Reset"},
      {"a stick in use", gasTrigger, ActionBinding::OfAxis(Action::Gas, ControllerAxis::LeftX),
       "Controller LeftX is already used by Steer"},
      {"a button for a key", gasW, ActionBinding::OfButton(Action::Gas, ControllerButton::Guide),
       "Press a key for this one"},
      {"a key for a stick", gasTrigger, ActionBinding::OfKey(Action::Gas, Key::N), "Move a stick or trigger"},
      {"no such binding", defaults.size(), ActionBinding::OfKey(Action::Gas, Key::N), "There is no binding"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebind edits the table it is given, so each case gets its own copy.
    std::vector<ActionBinding> table = defaults;
    const RemapResult result = Rebind(table, c.index, c.input);
    EXPECT_FALSE(result.accepted);
    // Compares the beginning only, so a message may go on after the expected words.
    EXPECT_EQ(result.message.substr(0, c.message.size()), c.message);
    // The encoded text covers all rows, so one comparison shows that the refusal left the table
    // alone.
    EXPECT_EQ(EncodeBindings(table), EncodeBindings(defaults)) << "nothing changed";
  }
}

TEST(BindingRemap, TheSavedTextReadsBackAsTheSameTable) {
  // One row is changed before saving; otherwise a reader that just returned the defaults would
  // pass.
  std::vector<ActionBinding> table = DefaultBindings();
  ASSERT_TRUE(
      Rebind(table, IndexOf(table, Action::Steer, Key::Left), ActionBinding::OfKey(Action::Gas, Key::Comma)).accepted);
  const std::string text = EncodeBindings(table);
  // A saved row holds action, source, input and direction. Comma took over the -1 of the Left key
  // it replaced.
  EXPECT_NE(text.find("Steer Key Comma -1"), std::string::npos) << text;
  std::string error;
  const auto read = DecodeBindings(text, &error);
  // The result has to be tested before it is read: a refusal holds no table, and the reason is in
  // error.
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Names the row in a failure, while the separate checks tell whether action, input or
    // direction was lost.
    SCOPED_TRACE(i);
    EXPECT_EQ((*read)[i].action, table[i].action);
    EXPECT_TRUE(SameInput((*read)[i], table[i]));
    EXPECT_EQ((*read)[i].direction, table[i].direction);
  }
}

TEST(BindingRemap, TextThatIsNotATableIsRefusedWithWhere) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Rows are split at "|" and their fields at spaces, and the row number in an error counts from
  // 1, so the bad second row is binding 2. In the last case both rows are valid alone; the text is
  // refused because one input may appear only once.
  const Case cases[] = {
      {"", "no bindings"},
      {"Gas Key W|Fly Key F", "binding 2 ('Fly Key F'): no action named 'Fly'"},
      {"Gas Key Wobble", "no key named 'Wobble'"},
      {"Gas Pedal W", "no input source 'Pedal'"},
      {"Gas Button Z", "no button named 'Z'"},
      {"Gas Axis Sideways", "no axis named 'Sideways'"},
      {"Gas Key W 2", "direction '2' is not -1"},
      {"Gas W", "expected an action, a source and an input"},
      {"Gas Key W|Brake Key W", "Key W is bound twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(DecodeBindings(c.text, &error));
    // Looks for the expected words anywhere in the error, since it may also name the row around
    // them.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
