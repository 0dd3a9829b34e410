/*
 * Checks how a canvas turns reference units into screen pixels. The first test asks the canvas for
 * its scale directly; the others set the engine's screen size and safe area, build panels through
 * the content helpers and read back the rectangles, which follow from anchor, pivot, parent and
 * scale together.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace {

using namespace platform::ui;
using namespace content::ui;

class CanvasLayoutTest : public testsupport::EngineTest {};

TEST_F(CanvasLayoutTest, ScaleFromReferenceResolution) {
  Canvas& canvas = MakeCanvas(scene(), {.referenceResolution = {1920, 1080}});
  struct Case {
    glm::vec2 screen;
    float match, scale;
  } cases[] = {
      {{1920, 1080}, 0.5f, 1.0f},  {{1280, 720}, 0.5f, 2.0f / 3.0f}, {{3840, 2160}, 0.0f, 2.0f},
      {{2400, 1080}, 0.0f, 1.25f}, {{2400, 1080}, 1.0f, 1.0f},       {{2400, 1080}, 0.5f, 1.1180340f},
  };
  // The two axis ratios blend as powers, not as a plain average: at 2400x1080 the width gives 1.25
  // and the height 1, so a match of 0.5 gives the square root of 1.25, about 1.118.
  for (const Case& c : cases) {
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ScaleFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST_F(CanvasLayoutTest, AnchorsPivotAndScaleGiveScreenRects) {
  Canvas& canvas = MakeCanvas(scene(), {.referenceResolution = {1920, 1080}});
  engine.SetScreenSize({960, 540}, {0, 0, 960, 540});  // scale 0.5
  Image& panel =
      MakePanel(canvas.object(), {.rect = {.anchor = Anchor::TopRight, .position = {-20, 40}, .size = {400, 200}}});
  Image& inner = MakePanel(panel.object(), {.rect = {.anchor = Anchor::Stretch, .size = {-40, -40}}});
  Image& corner = MakeImage(panel.object(), {.rect = {.anchor = Anchor::BottomLeft, .size = {50, 50}}});
  const UiRect p = panel.transform().object().GetComponent<RectTransform>()->ScreenRect();
  // Offsets scale like sizes: -20 becomes 10 pixels in from the right edge, and 40 becomes 20
  // pixels down.
  EXPECT_EQ(p.min, glm::vec2(960 - 10 - 200, 20));
  EXPECT_EQ(p.size, glm::vec2(200, 100));
  const UiRect i = RectTransform::ScreenRectOf(inner.object());
  // A stretched size is added to the parent's, so -40 leaves 20 units, here 10 pixels, on each
  // side.
  EXPECT_EQ(i.min, p.min + glm::vec2(10, 10));
  EXPECT_EQ(i.size, glm::vec2(180, 80));
  EXPECT_EQ(RectTransform::ScreenRectOf(corner.object()).min, glm::vec2(p.min.x, p.max().y - 25));

  // Local scale grows the panel about its pivot (its top-right corner) and its children with it.
  panel.transform().SetLocalScale({2, 2, 1});
  const UiRect scaled = RectTransform::ScreenRectOf(panel.object());
  EXPECT_EQ(scaled.max().x, p.max().x);
  EXPECT_EQ(scaled.size, glm::vec2(400, 200));
  EXPECT_EQ(RectTransform::ScreenRectOf(inner.object()).size, glm::vec2(360, 160));
}

TEST_F(CanvasLayoutTest, SafeAreaFitting) {
  Canvas& canvas = MakeCanvas(scene(), {.referenceResolution = {1280, 720}, .fitSafeArea = true});
  engine.SetScreenSize({1280, 720}, {40, 0, 1200, 700});
  Image& bar = MakePanel(canvas.object(), {.rect = {.anchor = Anchor::StretchTop, .size = {0, 100}}});
  const UiRect r = RectTransform::ScreenRectOf(bar.object());
  EXPECT_EQ(r.min, glm::vec2(40, 0));
  // The height stays 100 because the scale comes from the whole screen; only the placement uses
  // the safe area.
  EXPECT_EQ(r.size, glm::vec2(1200, 100));
}

}  // namespace
