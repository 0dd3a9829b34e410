// A garage-sized list drawn through the offscreen driver: 26 cards in a grid inside a scroll view,
// scrolled part of the way, so the cards cut by the viewport's edges show the clipping (saved as
// pictures/scroll_view_cards.png).

#include <gtest/gtest.h>

#include <string>

#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "state/Families.h"
#include "support/PictureFixture.h"

namespace {

using namespace content::ui;
using Picture = testsupport::Image;
using testsupport::Share;

class ScrollViewPictureTest : public testsupport::PictureTest {};

bool CardBlue(glm::vec3 c) { return c.b > 0.8f && c.r < 0.4f && c.g > 0.4f; }

TEST_F(ScrollViewPictureTest, AGridOfCardsScrolledPartWayIsClippedAtTheViewport) {
  platform::Scene& scene = engine->activeScene();
  Canvas& canvas = MakeCanvas(scene, {.name = "Canvas"});
  platform::ui::Image& panel = MakePanel(
      canvas.object(), {.name = "Garage", .rect = {.size = {1500, 860}}, .color = kCard, .cornerRadius = kCardRadius});
  ScrollView& view = MakeScrollView(panel.object(), {.name = "Cars",
                                                     .rect = {.anchor = Anchor::Stretch, .size = {-80, -80}},
                                                     .layout = {.kind = LayoutKind::Grid,
                                                                .padding = {24, 24, 24, 24},
                                                                .alignX = LayoutAlign::Center,
                                                                .cellSize = {240, 170}},
                                                     .color = kInset,
                                                     .cornerRadius = kInsetRadius});
  for (int i = 1; i <= state::kCarCount; ++i)
    MakeButton(view.content->object(),
               {.name = "Car" + std::to_string(i), .style = Style::Secondary, .label = "CAR " + std::to_string(i)});
  engine->Frame(1.0f / 60.0f);  // laid out
  ASSERT_GT(view.maxScroll().y, 0.0f) << "six rows of five do not fit";
  view.SetNormalizedPosition({0, 0.4f});  // the first row cut by the top edge, the fifth by the bottom
  const Picture picture = Shoot("scroll_view_cards", 2);

  const UiRect viewport = RectOf("Viewport");
  EXPECT_GT(Share(picture, viewport, CardBlue), 0.3f) << "the cards in view";
  // Between the viewport and the panel's edge the cards cut by the viewport are not drawn.
  const UiRect above{{viewport.min.x, viewport.min.y - 20}, {viewport.size.x, 16}};
  const UiRect below{{viewport.min.x, viewport.max().y + 4}, {viewport.size.x, 16}};
  EXPECT_EQ(Share(picture, above, CardBlue), 0.0f);
  EXPECT_EQ(Share(picture, below, CardBlue), 0.0f);
  EXPECT_GT(Share(picture, RectOf("Handle"), testsupport::White), 0.5f) << "the scroll bar's handle";
  const float firstCard = Share(picture, RectOf("Car1"), CardBlue);
  EXPECT_GT(firstCard, 0.05f) << "the first card's lower part, inside the viewport";
  EXPECT_LT(firstCard, 0.3f) << "and only that";
}

}  // namespace
