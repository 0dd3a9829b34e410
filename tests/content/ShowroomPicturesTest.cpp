// Pictures of the garage and the shop with a car on the turntable, drawn through the offscreen driver
// and saved under pictures/ for people to look at; checked where it matters: the car stands in the
// middle of the studio, lit, and its name and figures are drawn.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Text.h"
#include "state/CarCatalogue.h"
#include "state/ContentNames.h"
#include "support/PictureFixture.h"

namespace {

using testsupport::Image;
using testsupport::Share;
using testsupport::White;

class ShowroomPicturesTest : public testsupport::PictureTest {};

// Neither the studio's dark greys nor its floor: the lit paint of a car.
bool Paint(glm::vec3 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.25f; }

TEST_F(ShowroomPicturesTest, TheGarageAndTheShopShowTheChosenCarInTheStudio) {
  engine->prefs().SetInt("carSelect", 1);
  engine->scenes().LoadScene(state::kCarSelectorScene);
  const Image garage = Shoot("garage", 30);
  ASSERT_EQ(garage.width, 1280);
  EXPECT_GT(Share(garage, {{520, 280}, {240, 150}}, Paint), 0.3f) << "the car's body in the middle";
  EXPECT_GT(Share(garage, RectOf("CarNameText"), [](glm::vec3 c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; }),
            0.02f)
      << "the car's name in gold";
  EXPECT_GT(Share(garage, RectOf("TorqueText"), White), 0.02f) << "one of the figures";

  engine->prefs().SetInt("carSelect", 13);
  engine->scenes().LoadScene(state::kCarShopScene);
  const Image shop = Shoot("car_shop_scene", 30);
  EXPECT_GT(Share(shop, {{520, 280}, {240, 150}}, [](glm::vec3 c) { return c.r + c.g + c.b > 0.9f; }), 0.2f)
      << "a lit car in the middle";
  // The name is the shown car's, not the one the screen was authored with.
  const platform::SceneObject* name = engine->Find("CarName");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetComponent<platform::ui::Text>()->text, std::string(state::FindCar(13)->modelName));
}

}  // namespace
