// Where the back ends meet: the UI's input as the input system's frame state gives it.

#include <gtest/gtest.h>

#include "platform/Backends.h"
#include "platform/input/InputTestSupport.h"

namespace {

using platform::input::Key;

class UiInputTest : public inputtest::InputTest {};

// Two frames go through one conversion: the first carries presses and typing, the second only
// releases, so state that lasts can be told from state that belongs to a single frame.
TEST_F(UiInputTest, CarriesPointersAndText) {
  script().MoveMouse({40, 30});
  script().MouseDown();
  script().TouchBegan(2, {300, 400});
  script().TouchBegan(5, {10, 20});
  // The two-byte UTF-8 character must pass through unsplit, and the two calls in this frame join
  // in order into one typedText.
  script().TypeText("h\xc3\xa9");
  script().TypeText("llo");
  script().KeyDown(Key::Backspace);
  script().KeyDown(Key::Backspace, /*repeat=*/true);
  script().KeyDown(Key::Enter);
  script().Wheel(-1, 2);
  Frame();
  platform::ui::UiInput ui = platform::UiInputOf(input);
  // The mouse counts as a pointer and comes first with id -1, followed by both touches in the
  // order they began.
  ASSERT_EQ(ui.pointers.size(), 3u);
  EXPECT_EQ(ui.pointers[0].id, -1);
  EXPECT_EQ(ui.pointers[0].position, glm::vec2(40, 30));
  EXPECT_TRUE(ui.pointers[0].down && ui.pointers[0].pressed);
  EXPECT_EQ(ui.pointers[1].id, 2);
  EXPECT_EQ(ui.pointers[1].position, glm::vec2(300, 400));
  EXPECT_TRUE(ui.pointers[1].pressed);
  EXPECT_EQ(ui.pointers[2].id, 5);
  EXPECT_EQ(ui.typedText, "h\xc3\xa9llo");
  EXPECT_EQ(ui.backspaces, 2) << "held Backspace keeps deleting";
  EXPECT_TRUE(ui.submit);
  EXPECT_EQ(ui.wheel, -1.0f);
  EXPECT_EQ(ui.wheelX, 2.0f);

  script().MouseUp();
  script().TouchEnded(2);
  script().TouchCancelled(5);
  Frame();
  ui = platform::UiInputOf(input);
  // Pointers that end in this frame are still listed, so that their release can be seen.
  ASSERT_EQ(ui.pointers.size(), 3u);
  EXPECT_TRUE(ui.pointers[0].released && !ui.pointers[0].down);
  EXPECT_TRUE(ui.pointers[1].released && !ui.pointers[1].down);
  EXPECT_FALSE(ui.pointers[2].released || ui.pointers[2].down) << "a cancelled touch must not click";
  EXPECT_TRUE(ui.typedText.empty());
  EXPECT_EQ(ui.backspaces, 0);
  // Enter was never let go, so submit follows the key press and not the held key.
  EXPECT_FALSE(ui.submit);
}

}  // namespace
