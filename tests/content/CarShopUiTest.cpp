// The car shop's screen built on an empty scene over a stand-in showroom: its controls run the
// shop's operations in the order the shop needs, and it draws (saved as pictures/car_shop.png and
// pictures/car_shop_question.png).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/scenes/CarShopUi.h"
#include "garage/DataHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/CarCatalogue.h"
#include "state/SavedKeys.h"
#include "support/EngineFixture.h"
#include "support/PictureFixture.h"
#include "support/StandInShowroom.h"

namespace {

using platform::ui::Button;
using platform::ui::Text;
using state::keys::MoneyAmount;

using testsupport::StandInShowroom;

content::CarShopUi BuildShop(platform::Engine& engine, int startCar, content::CarShopUiOptions options = {}) {
  platform::Scene& scene = engine.activeScene();
  auto authoring = scene.BeginAuthoring();
  scene.CreateObject("DataHandler").AddComponent<garage::DataHandler>();
  auto& showroom = scene.CreateObject("CarSelector").AddComponent<StandInShowroom>();
  showroom.carSelected = startCar;
  const platform::Ref<StandInShowroom> ref(showroom);
  return content::BuildCarShopUi(scene,
                                 {.index = garage::ShopShowroom::Of(showroom),
                                  .showShownCar =
                                      [ref] {
                                        // The Ref is tested on each call because the screen keeps
                                        // this callback after BuildShop has returned, when the
                                        // showroom might already be gone.
                                        if (ref) ref->Show();
                                      }},
                                 options);
}

class CarShopUiTest : public testsupport::EngineTest {
 protected:
  // Presses as a player could: a control that is not interactable is not invoked, yet the frame
  // still runs. A failed assertion leaves only this helper, and the test goes on.
  void Click(Button* b) {
    ASSERT_NE(b, nullptr);
    if (b->IsInteractable()) b->onClick.Invoke();
    engine.RunFrames(1);
  }
};

// Starts on car 5 and steps right to car 6, priced 560,000. With 600,000 saved, the purchase
// leaves 600,000 - 560,000 = 40,000.
TEST_F(CarShopUiTest, StepAskAndBuyThroughTheScreen) {
  prefs().SetInt(MoneyAmount, 600000);
  content::CarShopUi ui = BuildShop(engine, 5);
  engine.RunFrames(1);
  EXPECT_EQ(ui.carName->text, "Audi Q7");
  EXPECT_EQ(ui.shop->moneyAmountText->text, "600,000");
  EXPECT_FALSE(ui.buyCarPanel->activeSelf());
  EXPECT_EQ(ui.resetButton, nullptr) << "the reset control is for debug builds of the scene only";

  Click(ui.carRight);
  // The count covers the whole run so far, so building the screen and its first frame must not
  // have called Show; the single step did.
  EXPECT_EQ(engine.Find("CarSelector")->GetComponent<StandInShowroom>()->shows, 1);
  EXPECT_EQ(ui.carName->text, "Ferrari 458 Speciale");
  EXPECT_EQ(ui.carPrice->text, "560.000 <sprite=0>");
  EXPECT_EQ(ui.specs->fuel->text, "PETROL");

  Click(ui.buyButton);
  EXPECT_TRUE(ui.buyCarPanel->activeSelf());
  // The question groups the price with a comma, while the card above writes the same amount with a
  // dot.
  EXPECT_EQ(ui.buyQuestion->text, "Are you sure you want to buy this car for 560,000 <sprite=0>?");
  Click(ui.noButton);
  EXPECT_FALSE(ui.buyCarPanel->activeSelf());
  // Answering no closes the panel and leaves the balance untouched, so the purchase below starts
  // from the full amount.
  EXPECT_EQ(prefs().GetInt(MoneyAmount), 600000);

  Click(ui.buyButton);
  Click(ui.yesButton);
  EXPECT_FALSE(ui.buyCarPanel->activeSelf());
  EXPECT_EQ(prefs().GetInt(MoneyAmount), 40000);
  EXPECT_EQ(prefs().GetInt(state::FindCar(6)->soldKey), 1);
  EXPECT_EQ(ui.shop->moneyAmountText->text, "40,000");
  EXPECT_EQ(ui.carPrice->text, "OWNED");
  EXPECT_FALSE(ui.buyButton->IsInteractable());
}

TEST_F(CarShopUiTest, TheDebugResetTakesEveryCarBackAndShowsThePrice) {
  // Saved before the build so that the shop opens on a car already owned.
  prefs().SetInt(state::FindCar(6)->soldKey, 1);
  content::CarShopUi ui = BuildShop(engine, 6, {.debugControls = true});
  engine.RunFrames(1);
  EXPECT_EQ(ui.carPrice->text, "OWNED");
  Click(ui.resetButton);
  EXPECT_EQ(prefs().GetInt(state::FindCar(6)->soldKey), 0);
  // Stepping to the next car and back brings car 6 onto the card again before its price is read.
  Click(ui.carRight);
  Click(ui.carLeft);
  EXPECT_EQ(ui.carPrice->text, "560.000 <sprite=0>");
  EXPECT_TRUE(ui.buyButton->IsInteractable());
}

TEST_F(CarShopUiTest, TheDebugTestControlsAreHiddenAtStartAndSkipTheVideos) {
  prefs().SetInt(MoneyAmount, 50);
  content::CarShopUi ui = BuildShop(engine, 5, {.debugControls = true});
  engine.RunFrames(1);
  const char* parts[] = {"TestFps", "TestButton1", "TestButton2", "TestButton3", "TestButton4"};
  for (const char* name : parts) EXPECT_EQ(engine.Find(name), nullptr) << name << " is hidden";
  // Looks the object up at each press, since Find returns null while it is hidden; a control must
  // be shown before it can be pressed.
  auto press = [&](const char* name) {
    platform::SceneObject* o = engine.Find(name);
    ASSERT_NE(o, nullptr) << name;
    Click(o->GetComponent<Button>());
  };
  press("TestUIButton");
  for (const char* name : parts) EXPECT_NE(engine.Find(name), nullptr) << name << " is shown";
  press("TestButton1");
  EXPECT_EQ(ui.testDriveText->text, "TEST DRIVE 1/2");
  press("TestButton2");
  // The starting 50 is kept under the added 100,000, which shows that the button adds to the
  // balance and does not replace it.
  EXPECT_EQ(prefs().GetInt(MoneyAmount), 100050);
  EXPECT_EQ(ui.shop->moneyAmountText->text, "100,050");
  press("TestButton4");
  EXPECT_TRUE(ui.testDriveUI->activeSelf());
  // The same button that showed the parts hides them again.
  press("TestUIButton");
  EXPECT_EQ(engine.Find("TestFps"), nullptr);
}

class CarShopPictureTest : public testsupport::PictureTest {};

// The blue limit keeps white lettering out: (1, 0.8, 0.2) counts as gold, (1, 1, 1) does not.
bool Gold(glm::vec3 c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f; }

TEST_F(CarShopPictureTest, TheShopShowsTheCarItsPriceWithTheCoinAndTheQuestion) {
  engine->prefs().SetInt(MoneyAmount, 600000);
  content::CarShopUi ui = BuildShop(*engine, 6);
  const testsupport::Image shop = Shoot("car_shop", 2);
  EXPECT_GT(testsupport::Share(shop, RectOf("CarPrice"), Gold), 0.04f) << "the price and its coin";
  EXPECT_GT(testsupport::Share(shop, RectOf("CarName"), testsupport::White), 0.03f);
  EXPECT_GT(testsupport::Share(shop, RectOf("Fuel"), testsupport::White), 0.03f);

  // Invoked directly, without a frame of its own; the Shoot that follows runs the frames that draw
  // the question.
  ui.buyButton->onClick.Invoke();
  const testsupport::Image question = Shoot("car_shop_question", 2);
  EXPECT_GT(testsupport::Share(question, RectOf("BuyCarYesNoText"), testsupport::White), 0.02f);
  // The threshold is far lower than for the white text because the coin is a single glyph in a
  // long line.
  EXPECT_GT(testsupport::Share(question, RectOf("BuyCarYesNoText"), Gold), 0.002f) << "the coin in the question";
}

}  // namespace
