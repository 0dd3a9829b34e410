// Pictures of the garage's customisation screen, drawn through the offscreen driver and saved under
// pictures/ for people to look at: the selection screen with CUSTOMIZE, each panel, the plate editor
// and the not-enough-rubies notice, at 1280x720 and on a wide phone (2340x1080). Checked where a
// player would notice: the car stays in view over the panel, the swatches wear the paints' colours,
// the rims and the plate are drawn, the notice shows mid-clip.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/cars/CarMaterials.h"
#include "content/scenes/CustomizationUi.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Button.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/PictureFixture.h"

namespace {

using testsupport::Dark;
using testsupport::Image;
using testsupport::Pixel;
using testsupport::Share;
using testsupport::White;

// Neither the studio's greys nor its floor: the lit paint of a car.
bool Paint(glm::vec3 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.25f; }

class CustomizationPicturesTest : public testsupport::PictureTest {
 protected:
  void OpenGarage() {
    engine->prefs().SetInt("carSelect", 1);
    engine->prefs().SetInt(state::keys::RubiesAmount, 12);
    engine->prefs().SetInt(state::keys::MoneyAmount, 1234567);
    engine->prefs().SetString(state::keys::theLicensePlate, "LX2740");
    engine->scenes().LoadScene(state::kCarSelectorScene);
  }
  void Press(const char* name) {
    platform::SceneObject* object = engine->Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<platform::ui::Button>()->onClick.Invoke();
  }
  // The car on the turntable shows above the open panel: the middle of the screen over the panel's top.
  void ExpectCarInView(const Image& picture, const char* panel) {
    const platform::ui::UiRect open = RectOf(panel);
    const platform::ui::UiRect tabs = RectOf("ColorTab");
    EXPECT_GT(Share(picture,
                    {{picture.width * 0.42f, picture.height * 0.42f}, {picture.width * 0.16f, picture.height * 0.12f}},
                    Paint),
              0.3f)
        << "the car's body in the middle, over " << panel;
    EXPECT_GT(open.min.y, picture.height * 0.6f) << panel << " stays in the lower part of the screen";
    EXPECT_LE(tabs.max().y, open.min.y + 1.0f) << "the tabs sit above the panel";
  }
};

TEST_F(CustomizationPicturesTest, EachPanelDrawsUnderTheCarAt1280x720) {
  OpenGarage();
  const Image selection = Shoot("garage_customize_button", 30);
  EXPECT_GT(
      Share(selection, RectOf("CustomizeButton"), [](glm::vec3 c) { return c.r > 0.9f && c.g > 0.65f && c.b < 0.3f; }),
      0.4f)
      << "CUSTOMIZE in gold";

  Press("CustomizeButton");
  Press("Red");                               // previewed: the halo
  Named("redCarPriceText").SetActive(false);  // owned: the tick
  const Image colours = Shoot("customize_color", 3);
  ExpectCarInView(colours, "ColorBackground");
  const auto& paints = content::cars::BodyPaints();
  const char* swatches[] = {"Blue", "Green", "Red", "Yellow", "Black", "White", "Orange", "Gray"};
  for (std::size_t c = 0; c < paints.size(); ++c) {
    const glm::vec2 at = RectOf(swatches[c]).center();
    const glm::vec3 drawn = Pixel(colours, static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_LT(glm::length(drawn - glm::vec3(paints[c]->baseColor)), 0.08f) << swatches[c] << " wears its paint";
  }
  EXPECT_GT(Share(colours, RectOf("ColorTab"), [](glm::vec3 c) { return c.r > 0.9f && c.g > 0.65f && c.b < 0.3f; }),
            0.4f)
      << "the open panel's tab is marked";
  EXPECT_LT(Share(colours, RectOf("RimsTab"), [](glm::vec3 c) { return c.r > 0.9f && c.g > 0.65f && c.b < 0.3f; }),
            0.05f);
  EXPECT_GT(Share(colours, RectOf("RubiesText"), White), 0.03f) << "the balance is drawn";

  Press("RimsTab");
  Press("RimSet2Button");
  const Image rims = Shoot("customize_rims", 3);
  ExpectCarInView(rims, "RimBackground");
  // Each rim set has its own picture: the six buttons differ from each other, pixel by pixel.
  std::vector<std::vector<glm::vec3>> crops;
  for (int n = 1; n <= 6; ++n) {
    const platform::ui::UiRect rect = RectOf(("RimSet" + std::to_string(n) + "Button").c_str());
    EXPECT_GT(Share(rims, rect, [](glm::vec3 c) { return c.r + c.g + c.b > 0.6f; }), 0.03f) << "rim set " << n;
    std::vector<glm::vec3>& crop = crops.emplace_back();
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x)
        crop.push_back(
            Pixel(rims, static_cast<int>(rect.center().x) - 30 + x, static_cast<int>(rect.center().y) - 30 + y));
  }
  for (std::size_t a = 0; a < crops.size(); ++a)
    for (std::size_t b = a + 1; b < crops.size(); ++b) {
      float difference = 0.0f;
      for (std::size_t i = 0; i < crops[a].size(); ++i) difference += glm::length(crops[a][i] - crops[b][i]);
      EXPECT_GT(difference / static_cast<float>(crops[a].size()), 0.04f) << "rim sets " << a + 1 << " and " << b + 1;
    }

  Press("CalipersTab");
  ExpectCarInView(Shoot("customize_calipers", 3), "BrakeCaliperBackground");

  Press("PlateTab");
  const Image plate = Shoot("customize_plate", 3);
  ExpectCarInView(plate, "LicensePlateBackground");
  EXPECT_GT(Share(plate, RectOf("LicensePlateText"), White), 0.4f) << "a white plate";
  EXPECT_GT(Share(plate, RectOf("LicensePlateText"), Dark), 0.05f) << "with its dark text";

  Press("ChangeLicensePlateButton");
  const Image editor = Shoot("customize_plate_editor", 3);
  EXPECT_GT(Share(editor, RectOf("LicensePlateInputField"), White), 0.4f) << "the input";
  EXPECT_GT(Share(editor, RectOf("LicensePlateRubiesText"), White), 0.03f) << "the balance in the editor";

  Press("ColorTab");
  auto* notice = engine->Find("YouDontHaveEnoughRubies")->GetComponent<platform::anim::Animation>();
  const platform::ui::UiRect noticeRect = RectOf("YouDontHaveEnoughRubiesText");
  EXPECT_LT(Share(Shoot("customize_before_notice", 2), noticeRect, White), 0.01f) << "the notice waits unseen";
  ASSERT_TRUE(notice->Play(content::kNotEnoughRubiesClip));
  EXPECT_GT(Share(Shoot("customize_no_rubies", 50), noticeRect, White), 0.04f) << "mid-clip the notice reads";
  EXPECT_LT(Share(Shoot("customize_after_notice", 120), noticeRect, White), 0.01f) << "and it fades out";
}

class CustomizationPhonePicturesTest : public CustomizationPicturesTest {
 protected:
  CustomizationPhonePicturesTest() { windowSize = {2340, 1080}; }
};

TEST_F(CustomizationPhonePicturesTest, TheRimPanelFitsAWidePhone) {
  OpenGarage();
  Shoot("garage_customize_button_phone", 30);
  Press("CustomizeButton");
  Press("RimsTab");
  const Image rims = Shoot("customize_rims_phone", 3);
  ASSERT_EQ(rims.width, 2340);
  ExpectCarInView(rims, "RimBackground");
  const platform::ui::UiRect panel = RectOf("RimBackground");
  EXPECT_GT(panel.min.x, RectOf("CustomizePreviousCarButton").max().x) << "the steps stay clear of the panel";
  EXPECT_LT(panel.max().x, RectOf("CustomizeNextCarButton").min.x);
}

}  // namespace
