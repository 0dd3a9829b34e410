/*
 * Runs the shop's buying, stepping and spec labels on a small scene wired in code, with a simple
 * showroom that holds just the index of the car on show. A step moves that index, then the shop
 * refreshes its ownership state and price and the specs are read again; a confirmed purchase
 * changes the store, refreshes state and price and closes the panel. The controls share one view
 * of the showroom and one buy button, so the order in which the calls are bound to a click
 * matters. Tests set money and sold keys in the store, press buttons and compare both the labels
 * and the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "garage/ButtonManagerShop.h"
#include "garage/DataHandler.h"
#include "garage/ShopControl.h"
#include "garage/SpecsManager.h"
#include "platform/core/Call.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/CarCatalogue.h"
#include "state/SavedKeys.h"
#include "support/EngineFixture.h"
#include "support/StandInShowroom.h"

namespace {

using platform::Ref;
using platform::ui::Button;
using platform::ui::Text;
using state::keys::MoneyAmount;

using testsupport::StandInShowroom;

// FindCar's result is used unchecked, so the car has to be one in the catalogue, from 1 to
// kCarCount.
std::string SoldKey(int car) { return std::string(state::FindCar(car)->soldKey); }

// The shop screen as the scene authors it: labels, the buy, step and panel controls bound in the
// order the shop needs, and a showroom starting on `startCar`.
class ShopTest : public testsupport::EngineTest {
 protected:
  void Open(int startCar) {
    platform::Scene& s = scene();
    // The authoring scope lasts until Open returns, so all references and click calls are in place
    // before Start runs the first frame.
    auto authoring = s.BeginAuthoring();
    showroom = s.CreateObject("CarSelector").AddComponent<StandInShowroom>();
    showroom->carSelected = startCar;
    s.CreateObject("DataHandler").AddComponent<garage::DataHandler>();
    auto label = [&](const char* name) { return Ref<Text>(s.CreateObject(name).AddComponent<Text>()); };
    auto button = [&](const char* name) { return Ref<Button>(s.CreateObject(name).AddComponent<Button>()); };

    shop = s.CreateObject("ShopControl").AddComponent<garage::ShopControl>();
    specs = s.CreateObject("SpecsManager").AddComponent<garage::SpecsManager>();
    steps = s.CreateObject("ButtonManagerShop").AddComponent<garage::ButtonManagerShop>();
    // One view of the showroom goes to all three components, so a step made by the buttons is the
    // car that the shop prices and the specs describe.
    const auto index = garage::ShopShowroom::Of(*showroom);
    shop->carSelector = specs->carSelector = steps->carSelector = index;
    shop->moneyAmountText = label("MoneyText");
    shop->rubiesAmountText = label("RubiesText");
    shop->carPrice = label("CarPrice");
    shop->buyCarYesNoText = label("BuyQuestion");
    shop->buyCarPanel = &s.CreateObject("BuyCarPanel");
    shop->buyCarPanel->SetActive(false);
    specs->fuel = label("Fuel");
    specs->hp = label("Hp");
    specs->torque = label("Torque");
    specs->year = label("Year");
    buy = button("Buy");
    yes = button("Yes");
    no = button("No");
    left = button("Left");
    right = button("Right");
    // Two components switch this one button: a step enables it and the shop's state update
    // disables it for an owned car.
    shop->buyButton = steps->buyCarBUTTON = buy;
    steps->carLeft = left;
    steps->carRight = right;

    using garage::ButtonManagerShop;
    using garage::ShopControl;
    using platform::Call;
    using platform::Calls;
    // The state update has to come after the step: run before it, an owned car would be left with
    // its buy button enabled.
    const auto afterStep = Calls(Call(shop, &ShopControl::UpdateCarState), Call(shop, &ShopControl::UpdateCarPrice),
                                 Call(specs, &garage::SpecsManager::SpecsCheck));
    left->onClick.Add(Calls(Call(steps, &ButtonManagerShop::CarLeft), afterStep));
    right->onClick.Add(Calls(Call(steps, &ButtonManagerShop::CarRight), afterStep));
    buy->onClick.Add(Call(shop, &ShopControl::ActivateBuyCarPanel));
    // The purchase comes first so that the same click already shows OWNED and disables the buy
    // button. The panel closes whether or not the money was enough.
    yes->onClick.Add(Calls(Call(shop, &ShopControl::BuyCar), Call(shop, &ShopControl::UpdateCarState),
                           Call(shop, &ShopControl::UpdateCarPrice), Call(shop, &ShopControl::DeactivateBuyCarPanel)));
    no->onClick.Add(Call(shop, &ShopControl::DeactivateBuyCarPanel));
  }
  void Start(int startCar) {
    Open(startCar);
    // The first frame fills the labels, so a test can read the price straight after Start.
    engine.RunFrames(1);
  }
  // A disabled button ignores the press, as it would a player's. The frame afterwards lets the
  // showroom bring an index past either end back into range; a test that wants the state before
  // that invokes onClick itself.
  void Press(const Ref<Button>& b) {
    if (b->IsInteractable()) b->onClick.Invoke();
    engine.RunFrames(1);
  }
  std::string Price() const { return shop->carPrice->text; }
  std::string Money() const { return shop->moneyAmountText->text; }

  // Filled by Open; nothing below may be used before it has run.
  Ref<StandInShowroom> showroom;
  Ref<garage::ShopControl> shop;
  Ref<garage::SpecsManager> specs;
  Ref<garage::ButtonManagerShop> steps;
  Ref<Button> buy, yes, no, left, right;
};

// No sold key is written for car 1, so OWNED cannot come from the store.
TEST_F(ShopTest, CarOneIsOwnedWhateverItsKeyAndCannotBeOpenedForPurchase) {
  prefs().SetInt(MoneyAmount, 1000000);
  Start(1);
  EXPECT_EQ(Price(), "OWNED");
  EXPECT_FALSE(buy->interactable);
  Press(right);
  Press(left);  // a step makes the control interactable; the state update disables it again
  EXPECT_EQ(Price(), "OWNED");
  EXPECT_FALSE(buy->interactable);
  Press(buy);
  EXPECT_FALSE(shop->buyCarPanel->activeSelf());

  // Run directly, the purchase charges car 1's price like any other.
  shop->BuyCar();
  // Being shown as OWNED does not stop the direct call: 980000 is left, and the key, unset until
  // now, becomes 1.
  EXPECT_EQ(prefs().GetInt(MoneyAmount), 1000000 - 20000);
  EXPECT_EQ(prefs().GetInt(SoldKey(1)), 1);
}

// Both sides of the limit with a car at 50000: 49999 buys nothing, 50000 buys it and leaves 0.
TEST_F(ShopTest, PurchaseNeedsAtLeastThePrice) {
  const int car = 14;  // 50000
  prefs().SetInt(MoneyAmount, 49999);
  Start(car);
  EXPECT_TRUE(buy->interactable);
  Press(buy);
  Press(yes);  // one short: nothing bought, no message
  EXPECT_EQ(prefs().GetInt(SoldKey(car)), 0);
  EXPECT_EQ(prefs().GetInt(MoneyAmount), 49999);
  // Money is grouped with a comma, while the price label is the catalogue's own text with a point.
  EXPECT_EQ(Money(), "49,999");
  EXPECT_EQ(Price(), "50.000 <sprite=0>");
  EXPECT_TRUE(buy->interactable);

  // Changed while the shop is open: the purchase goes by the balance in the store at that moment,
  // not by the one shown when the shop opened.
  prefs().SetInt(MoneyAmount, 50000);
  Press(buy);
  Press(yes);  // exactly the price
  EXPECT_EQ(prefs().GetInt(SoldKey(car)), 1);
  EXPECT_EQ(prefs().GetInt(MoneyAmount), 0);
  EXPECT_EQ(Money(), "0");
  EXPECT_EQ(Price(), "OWNED");
  EXPECT_FALSE(buy->interactable);
  EXPECT_FALSE(shop->buyCarPanel->activeSelf());
}

TEST_F(ShopTest, ABalanceBelowZeroShowsItsMinusAndBuysNothing) {
  // Fines can take money below zero; the shop reads it as the player's money and refuses.
  const int car = 14;  // 50000
  prefs().SetInt(MoneyAmount, -1250);
  Start(car);
  EXPECT_EQ(Money(), "-1,250");
  Press(buy);
  Press(yes);
  EXPECT_EQ(prefs().GetInt(SoldKey(car)), 0);
  EXPECT_EQ(prefs().GetInt(MoneyAmount), -1250);
  EXPECT_EQ(Money(), "-1,250");
}

// Car 6 is reached by a step from 5, so the question and the charge must follow the showroom and
// not the car the shop opened on. The change is 600000 - 560000 = 40000.
TEST_F(ShopTest, BuyingTheFerrariAsksItsPriceAndLeavesTheChange) {
  prefs().SetInt(MoneyAmount, 600000);
  Start(5);
  Press(right);
  EXPECT_EQ(Price(), "560.000 <sprite=0>");
  Press(buy);
  EXPECT_TRUE(shop->buyCarPanel->activeSelf());
  EXPECT_EQ(shop->buyCarYesNoText->text, "Are you sure you want to buy this car for 560,000 <sprite=0>?");
  Press(no);
  EXPECT_FALSE(shop->buyCarPanel->activeSelf());
  EXPECT_EQ(prefs().GetInt(MoneyAmount), 600000);

  Press(buy);
  Press(yes);
  EXPECT_EQ(prefs().GetInt(MoneyAmount), 40000);
  EXPECT_EQ(prefs().GetInt(SoldKey(6)), 1);
  EXPECT_EQ(Money(), "40,000");
  EXPECT_EQ(Price(), "OWNED");
  // An owned car is never charged again, however much money there is.
  prefs().SetInt(MoneyAmount, 600000);
  // Called directly because the buy button is disabled by now; the refusal has to come from the
  // purchase itself.
  shop->BuyCar();
  EXPECT_EQ(prefs().GetInt(MoneyAmount), 600000);
}

// The key is in the store before the first frame and no button is pressed, so the opening itself
// must read it.
TEST_F(ShopTest, ACarBoughtEarlierShowsOwnedFromTheFirstFrame) {
  prefs().SetInt(SoldKey(20), 1);
  Start(20);
  EXPECT_EQ(Price(), "OWNED");
  EXPECT_FALSE(buy->interactable);
}

TEST_F(ShopTest, ResetOwnershipShowsEveryPriceAgainAfterTheNextStep) {
  for (const state::CarEntry& car : state::AllCars()) prefs().SetInt(car.soldKey, 1);
  prefs().SetInt(MoneyAmount, 123);
  Start(2);
  EXPECT_EQ(Price(), "OWNED");
  shop->ResetCarOwnership();
  EXPECT_EQ(Price(), "OWNED");  // the copies wait for the next state update
  for (const state::CarEntry& car : state::AllCars()) EXPECT_EQ(prefs().GetInt(car.soldKey), 0) << car.index;
  EXPECT_EQ(prefs().GetInt(MoneyAmount), 123);

  // Stepping down to car 1 first lets the loop reach each car from 2 on with one press to the
  // right.
  Press(left);
  EXPECT_EQ(Price(), "OWNED");  // car 1
  for (int car = 2; car <= state::kCarCount; ++car) {
    Press(right);
    EXPECT_EQ(Price(), state::FindCar(car)->priceLabel) << car;
    // Only 123 is in the wallet, so an enabled buy button says that the car is not owned, not that
    // it can be paid for.
    EXPECT_TRUE(buy->interactable) << car;
  }
}

// Cars 13 and 14 differ in fuel, so one step shows that the text is replaced along with its font
// size.
TEST_F(ShopTest, StepsShowEverySpecAndTheFuelLabelTakesItsSize) {
  Start(13);
  EXPECT_EQ(specs->fuel->text, "ELECTRICITY");
  Press(right);
  EXPECT_EQ(specs->carSelected, 14);
  EXPECT_EQ(specs->fuel->text, "PETROL");
  EXPECT_EQ(specs->fuel->fontSize, 16.0f);
  EXPECT_EQ(specs->hp->text, "230");
  EXPECT_EQ(specs->torque->text, "350 Nm");
  EXPECT_EQ(specs->year->text, "2014");
}

TEST_F(ShopTest, AStepPastTheEndChangesNoLabelAndBuysNothing) {
  prefs().SetInt(MoneyAmount, 10000000);
  prefs().SetInt(SoldKey(26), 1);
  Start(26);
  const std::string fuel = specs->fuel->text;
  // Invoked without a frame, because Press would let the showroom correct the index first. The
  // step has enabled the buy button, and with no car 27 the state update does not disable it.
  right->onClick.Invoke();  // index 27 until the showroom's next frame
  EXPECT_EQ(Price(), "OWNED");
  EXPECT_EQ(specs->fuel->text, fuel);
  EXPECT_TRUE(buy->interactable);
  // No car has index 27, so the enabled button must still lead to no charge.
  shop->BuyCar();
  EXPECT_EQ(prefs().GetInt(MoneyAmount), 10000000);
  engine.RunFrames(1);
  EXPECT_EQ(showroom->carSelected, 26);
}

// The car on show, 7, reaches the data holder, while the saved choice keeps its 3.
TEST_F(ShopTest, SelectHandsTheShownCarToTheDataHolderOnly) {
  prefs().SetInt(state::keys::carSelect, 3);
  Start(7);
  steps->CarSelectorBUTTON();
  EXPECT_EQ(scene().Find("DataHandler")->GetComponent<garage::DataHandler>()->carSel, 7);
  EXPECT_EQ(prefs().GetInt(state::keys::carSelect), 3);
}

TEST_F(ShopTest, ExitGoesToTheMainMenu) {
  Start(1);
  // Registered without a builder, as the test looks only at the name of the scene that becomes
  // active.
  engine.scenes().Register({"MainMenu", 0, nullptr});
  shop->ExitShop();
  engine.RunFrames(1);
  EXPECT_EQ(engine.activeScene().name(), "MainMenu");
}

}  // namespace
