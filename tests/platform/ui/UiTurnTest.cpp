// A UI object turned about the view axis is drawn and hit turned about its pivot, with what is
// below it; and a copy of a UI tree is a copy of its parts.

#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestSupport.h"
#include "platform/log/Log.h"
#include "platform/render/Light.h"
#include "platform/ui/UiClone.h"

namespace {

using namespace content::ui;

class UiTurnTest : public uitest::UiTest {};

// The box round the draw list's vertices from `first` on.
platform::ui::UiRect Extent(const platform::render::UiDrawList& list, std::size_t first, std::size_t end) {
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (std::size_t i = first; i < end; ++i) {
    lo = glm::min(lo, list.vertices[i].position);
    hi = glm::max(hi, list.vertices[i].position);
  }
  return {lo, hi - lo};
}

TEST_F(UiTurnTest, AQuarterTurnStandsABarUpAndCarriesItsChildRound) {
  // A 200 x 20 bar in the middle of the screen, a 20 x 20 square at its right end.
  Image& bar =
      MakeImage(root(), {.name = "Bar", .rect = {.size = {200, 20}}, .color = {1, 0, 0, 1}, .raycastTarget = true});
  MakeImage(bar.object(), {.name = "Tip", .rect = {.position = {90, 0}, .size = {20, 20}}, .color = {0, 0, 1, 1}});
  engine.RunFrames(1);
  EXPECT_EQ(ui.Raycast({730, 360}), &bar.object());

  bar.transform().SetLocalEulerAngles({0, 0, 90});
  const platform::render::UiDrawList& list = *ui.BuildDrawList({1280, 720});
  ASSERT_EQ(list.vertices.size(), 8u);
  const platform::ui::UiRect drawnBar = Extent(list, 0, 4), drawnTip = Extent(list, 4, 8);
  EXPECT_NEAR(drawnBar.min.x, 630, 1e-3f);
  EXPECT_NEAR(drawnBar.min.y, 260, 1e-3f);
  EXPECT_NEAR(drawnBar.size.x, 20, 1e-3f);
  EXPECT_NEAR(drawnBar.size.y, 200, 1e-3f);
  EXPECT_NEAR(drawnTip.center().x, 640, 1e-3f) << "the right end turns up: anticlockwise";
  EXPECT_NEAR(drawnTip.center().y, 270, 1e-3f);

  EXPECT_EQ(ui.Raycast({640, 290}), &bar.object());
  EXPECT_EQ(ui.Raycast({730, 360}), nullptr) << "hits follow the turn";
}

TEST_F(UiTurnTest, ACopyKeepsTheTreeItsTransformsAndItsUiParts) {
  SceneObject& source =
      MakeImage(
          root(),
          {.name = "Label", .rect = {.position = {5, 6}, .size = {70, 30}}, .color = {0, 1, 0, 1}, .cornerRadius = 4})
          .object();
  source.transform().SetLocalEulerAngles({0, 0, 30});
  Text& text = MakeLabel(source, {.name = "Caption", .text = "18", .fontSize = 22, .bold = false});
  text.object().SetActive(false);
  source.AddComponent<platform::render::Light>();  // not a UI part: left out
  platform::LogCapture capture(engine.log());

  SceneObject& copy = platform::ui::CloneUiObject(source, root());
  EXPECT_EQ(copy.name(), "Label");
  EXPECT_EQ(root().transform().children().back(), &copy.transform());
  EXPECT_NEAR(glm::dot(copy.transform().localRotation(), source.transform().localRotation()), 1.0f, 1e-6f);
  const auto& rt = *copy.GetComponent<platform::ui::RectTransform>();
  EXPECT_EQ(rt.anchoredPosition, glm::vec2(5, 6));
  EXPECT_EQ(rt.sizeDelta, glm::vec2(70, 30));
  const auto& image = *copy.GetComponent<Image>();
  EXPECT_EQ(image.color, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(image.cornerRadius, 4.0f);
  EXPECT_EQ(copy.GetComponent<platform::render::Light>(), nullptr);
  EXPECT_TRUE(capture.Contains("left out"));

  platform::Transform* caption = copy.transform().Find("Caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_FALSE(caption->object().activeSelf());
  const auto& copiedText = *caption->object().GetComponent<Text>();
  EXPECT_EQ(copiedText.text, "18");
  EXPECT_EQ(copiedText.fontSize, 22.0f);
  EXPECT_FALSE(copiedText.bold);
  text.text = "36";
  EXPECT_EQ(copiedText.text, "18") << "a copy, not a share";
}

}  // namespace
