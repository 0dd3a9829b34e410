/*
 * Drives sliders, scrollbars, an input field, toggles and a dropdown with scripted input, and
 * checks both the value each control holds and the events it reports. A test builds its control on
 * the fixture's canvas, then moves the mouse or fingers by screen coordinates. Each mouse step or
 * typed text runs a frame by itself, while finger changes wait for the test to run one. The
 * expected values come from the control's place on the 1280x720 screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"

namespace {

using namespace platform::ui;
using namespace content::ui;

class UiControlsTest : public uitest::UiTest {};

// The slider spans x = 340..940 (600 wide) at y = 360.
TEST_F(UiControlsTest, SliderDragMapsPointerToValue) {
  std::vector<float> changes;
  int ups = 0;
  Slider& s = MakeSlider(root(), {.rect = {.size = {600, 60}},
                                  .min = 0,
                                  .max = 10,
                                  .value = 5,
                                  .onValueChanged = [&](float v) { changes.push_back(v); },
                                  .onPointerUp = [&] { ++ups; }});
  // The value is (x - 340) / 600 * 10, held to the range: 490 gives 150 / 600 * 10 = 2.5, while
  // 1200 and 100 lie past the ends and give 10 and 0.
  struct Case {
    float x, value;
  } cases[] = {{340, 0}, {490, 2.5f}, {640, 5}, {940, 10}, {1200, 10}, {100, 0}};
  Press({640, 360});
  for (const Case& c : cases) {
    Move({c.x, 360});
    EXPECT_NEAR(s.value(), c.value, 1e-4f) << "pointer x " << c.x;
  }
  Release({100, 360});
  EXPECT_EQ(ups, 1);
  // Pressing at 640 gave 5 = the start value: no change event; repeats at the ends are not reported.
  EXPECT_EQ(changes, (std::vector<float>{0, 2.5f, 5, 10, 0}));
}

TEST_F(UiControlsTest, SlidersAndScrollbarsFollowTheFingerThatTookThem) {
  std::vector<int> ups;
  // Positions count from the screen centre with y growing downwards, so -200 puts the slider at y
  // = 360 - 200 = 160, clear of the bar at 560.
  Slider& s = MakeSlider(root(), {.rect = {.position = {0, -200}, .size = {600, 60}}, .min = 0, .max = 10});
  s.onPointerUp.Add([&](const PointerEvent& e) { ups.push_back(e.pointerId); });
  // A horizontal bar 1000 wide at x = 140..1140, y = 560, with a handle of 0.2: travel 800 from x = 240.
  Scrollbar& bar = MakeScrollbar(
      root(), {.rect = {.position = {0, 200}, .size = {1000, 40}}, .direction = ScrollbarDirection::LeftToRight});

  FingerDown(1, {490, 160});                // slider 2.5
  FingerDown(3, {240 + 800 * 0.25f, 560});  // bar 0.25
  // The first fingers get a frame of their own, so both controls are already taken when fingers 2
  // and 4 land.
  engine.RunFrames(1);
  FingerDown(2, {900, 160});
  FingerDown(4, {240 + 800 * 0.9f, 560});
  engine.RunFrames(1);
  EXPECT_NEAR(s.value(), 2.5f, 1e-4f) << "a second finger does not take the slider over";
  EXPECT_NEAR(bar.value(), 0.25f, 1e-4f);
  // Changing just the position leaves the finger down from the frame before, which makes this a
  // drag. Had the slider followed finger 2, it would read (800 - 340) / 600 * 10, about 7.67.
  Finger(2).position = {800, 160};
  Finger(4).position = {240 + 800 * 0.8f, 560};
  engine.RunFrames(1);
  EXPECT_NEAR(s.value(), 2.5f, 1e-4f) << "nor drags it";
  EXPECT_NEAR(bar.value(), 0.25f, 1e-4f);
  FingerUp(2, {800, 160});
  FingerUp(4, {240 + 800 * 0.8f, 560});
  engine.RunFrames(1);
  EXPECT_TRUE(ups.empty()) << "its release is not the slider's";

  Finger(1).position = {640, 160};
  Finger(3).position = {240 + 800 * 0.5f, 560};
  engine.RunFrames(1);
  EXPECT_NEAR(s.value(), 5.0f, 1e-4f) << "the first finger still drags it";
  EXPECT_NEAR(bar.value(), 0.5f, 1e-4f);
  FingerUp(1, {640, 160});
  engine.RunFrames(1);
  // The list holds finger 1 alone: the release of finger 2 over the same slider added nothing.
  EXPECT_EQ(ups, (std::vector<int>{1}));
}

TEST_F(UiControlsTest, SliderWholeNumbersRoundAndFillFollows) {
  Slider& s = MakeSlider(root(), {.rect = {.size = {600, 60}}, .min = 0, .max = 4, .wholeNumbers = true});
  Press({340 + 600 * 0.6f, 360});  // 2.4 -> 2
  EXPECT_EQ(s.value(), 2.0f);
  Move({340 + 600 * 0.65f, 360});  // 2.6 -> 3
  EXPECT_EQ(s.value(), 3.0f);
  Release({340 + 600 * 0.65f, 360});
  // The anchors follow the rounded value and not the pointer: 3 of 4 is 0.75, although the pointer
  // stands at 0.65.
  EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, 0.75f);
  EXPECT_FLOAT_EQ(s.handleRect->anchorMin.x, 0.75f);
}

TEST_F(UiControlsTest, ScrollbarStepsSnap) {
  // A horizontal bar 1000 wide at x = 140..1140 with a handle of 0.2 -> travel 800 from x = 240.
  Scrollbar& bar = MakeScrollbar(
      root(), {.rect = {.size = {1000, 40}}, .direction = ScrollbarDirection::LeftToRight, .size = 0.2f, .steps = 5});
  // Five steps leave four gaps of 0.25, and a raw value goes to the nearest stop: 0.13 * 4 = 0.52
  // rounds to 1, giving 0.25, and 0.62 * 4 = 2.48 rounds to 2, giving 0.5. Values outside 0..1 end
  // at the nearer end.
  struct Case {
    float raw, snapped;
  } cases[] = {{0.0f, 0.0f},   {0.1f, 0.0f}, {0.13f, 0.25f}, {0.5f, 0.5f}, {0.62f, 0.5f},
               {0.63f, 0.75f}, {0.9f, 1.0f}, {1.4f, 1.0f},   {-1.0f, 0.0f}};
  for (const Case& c : cases) {
    bar.SetValue(c.raw);
    EXPECT_FLOAT_EQ(bar.value(), c.snapped) << "raw " << c.raw;
  }
  // Pressing the track puts the handle's centre under the pointer, snapped.
  Click({240 + 800 * 0.3f, 360});
  // The pointer stands at 0.3 of the travel, and 0.3 * 4 = 1.2 rounds to stop 1.
  EXPECT_FLOAT_EQ(bar.value(), 0.25f);
  bar.numberOfSteps = 0;
  bar.SetValue(0.37f);
  EXPECT_FLOAT_EQ(bar.value(), 0.37f) << "continuous without steps";
  // The handle's near edge moves over the part of the track the handle leaves free, 1 - 0.2 = 0.8,
  // so it stands at 0.37 * 0.8 = 0.296.
  EXPECT_FLOAT_EQ(bar.handleRect->anchorMin.x, 0.37f * 0.8f);
}

TEST_F(UiControlsTest, InputFieldTypesUtf8AndBackspacesWholeCodePoints) {
  std::vector<std::string> edits;
  std::string ended;
  InputField& field = MakeInputField(root(), {.rect = {.size = {600, 100}},
                                              .placeholder = "Plate",
                                              .characterLimit = 6,
                                              .onValueChanged = [&](const std::string& t) { edits.push_back(t); },
                                              .onEndEdit = [&](const std::string& t) { ended = t; }});
  Type("ignored");  // not focused yet
  EXPECT_EQ(field.text(), "");
  Click({640, 360});
  EXPECT_TRUE(field.isFocused());
  Type("Ab\xC3\xA9\xE2\x82\xAC");  // A b é €
  EXPECT_EQ(field.text(), "Ab\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(field.textComponent->text, field.text());
  EXPECT_FALSE(field.placeholder->object().activeSelf());
  Type("", 1);
  EXPECT_EQ(field.text(), "Ab\xC3\xA9") << "the euro sign goes as one";
  Type("\xF0\x9F\x9A\x97xyz!");  // a 4-byte car, then letters up to the limit of 6 code points
  // Three code points were left, so the car makes four and x and y fill the limit of 6. The rest
  // is dropped, and the limit counts code points, not bytes: the text is 10 bytes long.
  EXPECT_EQ(field.text(), "Ab\xC3\xA9\xF0\x9F\x9A\x97xy");
  // Six code points are there for ten backspaces; the surplus does nothing.
  Type("", 10);
  EXPECT_EQ(field.text(), "");
  EXPECT_TRUE(field.placeholder->object().activeSelf());
  Type("Z");
  Click({20, 20});  // a press elsewhere ends the edit
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ended, "Z");
  // One event per frame that changed the text: the first typing, the single backspace, the car
  // with its letters, the emptying and the Z. Text typed before the focus counts for none.
  EXPECT_EQ(edits.size(), 5u);
}

TEST_F(UiControlsTest, ToggleGroupKeepsOneOn) {
  auto& group = root().AddComponent<ToggleGroup>();
  std::vector<std::string> log;
  Toggle& a = MakeToggle(
      root(),
      {.name = "A", .rect = {.position = {0, -100}}, .isOn = true, .group = &group, .onValueChanged = [&](bool on) {
         log.push_back(std::string("A") + (on ? "1" : "0"));
       }});
  Toggle& b =
      MakeToggle(root(), {.name = "B", .rect = {.position = {0, 100}}, .group = &group, .onValueChanged = [&](bool on) {
                            log.push_back(std::string("B") + (on ? "1" : "0"));
                          }});
  Click({640, 460});
  EXPECT_TRUE(b.isOn());
  EXPECT_FALSE(a.isOn());
  Click({640, 460});
  EXPECT_TRUE(b.isOn()) << "the only one on cannot be switched off";
  // The old toggle reports off before the new one reports on. Neither A starting on nor the second
  // click on B leaves an entry.
  EXPECT_EQ(log, (std::vector<std::string>{"A0", "B1"}));
  EXPECT_FALSE(a.checkGraphic->object().activeSelf());
}

TEST_F(UiControlsTest, DropdownOpensListAndPicks) {
  int picked = -1;
  Dropdown& d = MakeDropdown(root(), {.rect = {.size = {500, 90}},
                                      .options = {"Low", "Medium", "High"},
                                      .onValueChanged = [&](int v) { picked = v; }});
  EXPECT_EQ(d.captionText->text, "Low");
  Click({640, 360});
  ASSERT_TRUE(d.isExpanded());
  // Items follow below the dropdown (bottom at y = 405), 90 high after an 8 margin: item 2 at 593..683.
  Click({640, 640});
  EXPECT_EQ(picked, 2);
  EXPECT_EQ(d.captionText->text, "High");
  EXPECT_FALSE(d.isExpanded());
  engine.RunFrames(1);
  // Opens the list again at the same place, now with item 2 chosen, so that closing it without a
  // pick has a value to preserve.
  Click({640, 360});
  Click({50, 50});  // the blocker closes it without a pick
  EXPECT_FALSE(d.isExpanded());
  EXPECT_EQ(d.value(), 2);
}

}  // namespace
