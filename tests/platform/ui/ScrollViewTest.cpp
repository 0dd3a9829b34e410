// Scroll views driven by a scripted mouse and fingers: drags, the wheel, the scroll bar, clipping, and
// presses on the buttons and sliders inside.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/core/Scene.h"

namespace {

using namespace platform::ui;
using namespace content::ui;

class ScrollViewTest : public uitest::UiTest {
 protected:
  // A 400 x 300 view at (100, 100): the viewport is x 100..472 (the bar at 480..500), y 100..400.
  // Ten 200 x 100 buttons in a column, 1000 tall, scroll it 0..700; x 300..472 is bare viewport.
  ScrollViewTest()
      : view(MakeScrollView(root(), {.rect = {.anchor = Anchor::TopLeft, .position = {100, 100}, .size = {400, 300}},
                                     .layout = {.spacing = {0, 0}}})) {
    for (int i = 0; i < 10; ++i)
      items.push_back(&MakeButton(view.content->object(), {.name = "Item" + std::to_string(i),
                                                           .rect = {.size = {200, 100}},
                                                           .onClick = [this, i] { clicked.push_back(i); }}));
    engine.RunFrames(1);
  }
  float Scroll() const { return view.scrollPosition().y; }
  float ItemTop(int i) const { return RectTransform::ScreenRectOf(items[static_cast<std::size_t>(i)]->object()).min.y; }

  ScrollView& view;
  std::vector<Button*> items;
  std::vector<int> clicked;
};

TEST_F(ScrollViewTest, DragScrollsAndStopsAtTheContentsEnds) {
  EXPECT_EQ(view.maxScroll(), glm::vec2(0, 700));
  Press({400, 350});
  struct Step {
    float y, scroll;
  } steps[] = {{250, 100}, {300, 50}, {-600, 700}, {600, 0}, {340, 10}};
  for (const Step& s : steps) {
    Move({400, s.y});
    EXPECT_FLOAT_EQ(Scroll(), s.scroll) << "pointer at y " << s.y;
    EXPECT_FLOAT_EQ(ItemTop(0), 100 - s.scroll) << "the content moves with it";
  }
  Release({400, 340});
  Move({400, 100});
  EXPECT_FLOAT_EQ(Scroll(), 10.0f) << "released, the mouse no longer drags";
  EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollViewTest, APressOnAButtonThatMovesScrollsInsteadOfClicking) {
  int ups = 0;
  items[1]->onPointerUp.Add([&] { ++ups; });
  Press({200, 250});  // item 1
  Move({200, 240});   // within the threshold: still the button's
  EXPECT_FLOAT_EQ(Scroll(), 0.0f);
  Release({200, 240});
  EXPECT_EQ(clicked, (std::vector<int>{1}));

  Press({200, 250});
  Move({200, 200});
  EXPECT_FLOAT_EQ(Scroll(), 50.0f) << "the content follows the pointer from where it went down";
  EXPECT_EQ(ups, 2) << "the button's press ended when the scroll took it";
  EXPECT_FALSE(items[1]->isPressed());
  Move({200, 150});
  Release({200, 150});
  EXPECT_FLOAT_EQ(Scroll(), 100.0f);
  EXPECT_EQ(clicked, (std::vector<int>{1})) << "no click after a scroll";
}

TEST_F(ScrollViewTest, AFingerMovingAlongTheListScrollsItAndOneAlongASliderSlidesIt) {
  // A 0..10 slider below the items, x 100..300: pressed at its centre it reads 5.
  std::vector<float> changes;
  int ups = 0;
  Slider& slider = MakeSlider(view.content->object(), {.rect = {.size = {200, 60}},
                                                       .min = 0,
                                                       .max = 10,
                                                       .onValueChanged = [&](float v) { changes.push_back(v); },
                                                       .onPointerUp = [&] { ++ups; }});
  engine.RunFrames(1);
  struct Case {
    const char* name;
    std::vector<glm::vec2> path;  // from where the finger went down
    float scroll, value;          // once the finger is lifted
  };
  const Case cases[] = {
      {"down the list: a scroll, the slider as it was", {{4, 30}, {6, 80}, {80, 80}}, 680, 2},
      {"along the slider", {{30, 4}, {60, 10}}, 760, 8},
      {"along the slider, then down the list: still the slider's", {{30, 2}, {30, 100}}, 760, 6.5f},
      {"a wobble within the threshold: the slider's", {{0, 10}}, 760, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    slider.SetValueWithoutNotify(2);
    view.SetScrollPosition({0, 760});  // the slider at the viewport's bottom
    changes.clear();
    ups = 0;
    const glm::vec2 at = RectTransform::ScreenRectOf(slider.object()).center();
    FingerDown(1, at);
    engine.RunFrames(1);
    ASSERT_FLOAT_EQ(slider.value(), 5.0f) << "a press sets the value under it";
    for (glm::vec2 step : c.path) {
      Finger(1).position = at + step;
      engine.RunFrames(1);
    }
    FingerUp(1, at + c.path.back());
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(Scroll(), c.scroll);
    EXPECT_FLOAT_EQ(slider.value(), c.value);
    EXPECT_FLOAT_EQ(changes.back(), c.value) << "the last change told is the value kept";
    EXPECT_EQ(ups, 1) << "the slider's drag ends once";
    EXPECT_FALSE(slider.isPressed());
    EXPECT_FALSE(view.dragPointer().has_value());
  }

  // A slider that is not interactable is a bare panel to a finger moving across it.
  slider.interactable = false;
  const glm::vec2 at = RectTransform::ScreenRectOf(slider.object()).center();
  FingerDown(1, at);
  engine.RunFrames(1);
  Finger(1).position = at + glm::vec2(30, 40);
  engine.RunFrames(1);
  FingerUp(1, at + glm::vec2(30, 40));
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(Scroll(), 720.0f);
  EXPECT_FLOAT_EQ(slider.value(), 5.0f);
}

TEST_F(ScrollViewTest, TheScrollBarFollowsAndDrives) {
  Scrollbar& bar = *view.verticalScrollbar();
  EXPECT_FLOAT_EQ(bar.size(), 0.3f) << "300 of 1000 in view";
  EXPECT_FLOAT_EQ(bar.value(), 0.0f);
  view.SetScrollPosition({0, 350});
  EXPECT_FLOAT_EQ(bar.value(), 0.5f);

  // The bar's track at its very bottom (y 100..400): the handle jumps there, and the content with it.
  Click({490, 399});
  EXPECT_FLOAT_EQ(bar.value(), 1.0f);
  EXPECT_FLOAT_EQ(Scroll(), 700.0f);
  EXPECT_FLOAT_EQ(ItemTop(9), 300.0f) << "the last item at the viewport's bottom";

  // Content that shrinks pulls the scroll back inside it, and the bar shows the new share.
  for (int i = 5; i < 10; ++i) scene().Destroy(items[static_cast<std::size_t>(i)]->object());
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(Scroll(), 200.0f);
  EXPECT_FLOAT_EQ(bar.size(), 0.6f);
  EXPECT_FLOAT_EQ(bar.value(), 1.0f);
}

TEST_F(ScrollViewTest, TheWheelScrollsTheViewUnderTheMouse) {
  Move({200, 250});  // over item 1: the button has no use for the wheel, the view takes it
  next.wheel = -2.0f;
  engine.RunFrames(1);
  next.wheel = 0.0f;
  EXPECT_FLOAT_EQ(Scroll(), 2 * view.wheelStep);
  next.wheel = 10.0f;
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(Scroll(), 0.0f) << "clamped at the top";

  // A view that only scrolls sideways takes the wheel too, and the sideways wheel.
  ScrollView& strip =
      MakeScrollView(root(), {.name = "Strip",
                              .rect = {.anchor = Anchor::TopLeft, .position = {600, 100}, .size = {400, 200}},
                              .vertical = false,
                              .horizontal = true,
                              .layout = {.kind = LayoutKind::Row}});
  for (int i = 0; i < 6; ++i) MakePanel(strip.content->object(), {.rect = {.size = {150, 150}}});
  next.wheel = 0.0f;
  Move({700, 150});
  next.wheel = -1.0f;
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(strip.scrollPosition().x, strip.wheelStep);
  next.wheel = 0.0f;
  next.wheelX = 1.0f;
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(strip.scrollPosition().x, 2 * strip.wheelStep);
  EXPECT_FLOAT_EQ(Scroll(), 0.0f) << "the other view is not under the mouse";
}

TEST_F(ScrollViewTest, ItemsPastTheViewportsEdgesCannotBePressed) {
  view.SetScrollPosition({0, 150});
  ASSERT_FLOAT_EQ(ItemTop(0), -50.0f);
  ASSERT_FLOAT_EQ(ItemTop(5), 450.0f);
  Click({200, 40});   // item 0, above the viewport
  Click({200, 460});  // item 5, below it
  EXPECT_TRUE(clicked.empty());
  EXPECT_FALSE(ui.IsPointerOverControl({200, 460}));
  Click({200, 120});  // item 1's part inside the viewport
  EXPECT_EQ(clicked, (std::vector<int>{1}));
}

TEST_F(ScrollViewTest, ASecondFingerDoesNotTakeTheDragOver) {
  FingerDown(1, {400, 350});
  engine.RunFrames(1);
  Finger(1).position = {400, 300};
  engine.RunFrames(1);
  ASSERT_FLOAT_EQ(Scroll(), 50.0f);

  FingerDown(2, {400, 380});
  engine.RunFrames(1);
  Finger(2).position = {400, 180};
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(Scroll(), 50.0f) << "the second finger moves nothing";
  EXPECT_EQ(view.dragPointer(), 1);

  // Nor does a second finger on a button inside hand its press over while the first one scrolls.
  FingerDown(3, {200, 250});
  engine.RunFrames(1);
  Finger(3).position = {200, 150};
  Finger(1).position = {400, 250};
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(Scroll(), 100.0f) << "the first finger still scrolls";
  FingerUp(1, {400, 250});
  FingerUp(2, {400, 180});
  FingerUp(3, {200, 150});
  engine.RunFrames(1);
  EXPECT_FALSE(view.dragPointer().has_value());
  EXPECT_TRUE(clicked.empty()) << "the third finger was lifted over another item";
}

}  // namespace
