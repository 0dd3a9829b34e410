/*
 * Plays the garage and the shop by pressing their buttons and checks which car model stands on
 * show, what is saved and what the labels say. A test writes the sold cars and the chosen car to
 * the store and then loads the scene, since the garage goes by the ownership it found when it
 * opened. Steps go through one helper that also checks that the shown model, the showroom's index
 * and the saved index agree, so that rule is tested at each press.
 */
#include <gtest/gtest.h>

#include "platform/ui/Text.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "garage/CarSelector.h"
#include "garage/DataHandler.h"
#include "platform/ui/Button.h"
#include "state/CarCatalogue.h"
#include "state/SavedKeys.h"
#include "support/GameFixture.h"

namespace {

using testsupport::GameTest;

// The garage headless, with the player's owned cars and chosen car in the store before it opens.
class GarageSelectionTest : public GameTest {
 protected:
  // The store is filled before the load: a sold key written once the garage is open has no effect
  // on its steps until the next opening.
  void Open(std::initializer_list<int> owned, int chosen = 1) {
    for (int car : owned) prefs().SetInt(state::CarSoldKey(car), 1);
    prefs().SetInt("isAbarth500Sold", 1);
    prefs().SetInt("carSelect", chosen);
    prefs().SetInt("carSel", chosen);
    Load("CarSelector");
  }
  garage::CarSelector& showroom() { return *Object("CarSelector").GetComponent<garage::CarSelector>(); }
  // The car indices whose model is shown.
  std::vector<int> Shown() {
    std::vector<int> shown;
    // Models count from 0 and cars from 1, so model 11 is car 12. Going through all 26 lets a
    // comparison with a one-car list also prove that no second model is left standing.
    for (int i = 0; i < 26; ++i)
      if (showroom().models[static_cast<std::size_t>(i)]->activeSelf()) shown.push_back(i + 1);
    return shown;
  }
  // One press of a control, then the showroom's next frame.
  int Press(const std::string& button) {
    Click(button);
    // The showroom swaps its models and saves the index in a frame, not in the click, so the
    // checks below have to wait for one.
    engine.RunFrames(1);
    EXPECT_EQ(Shown(), std::vector<int>{showroom().carSelected});
    EXPECT_EQ(prefs().GetInt("carSelected"), showroom().carSelected) << "the saved index follows the model";
    return showroom().carSelected;
  }
  std::string SelectLabel() {
    return Object("SelectCarButton").FindChild("Label")->GetComponent<platform::ui::Text>()->text;
  }
  bool SelectEnabled() { return Object("SelectCarButton").GetComponent<platform::ui::Button>()->interactable; }
};

TEST_F(GarageSelectionTest, StepsPassOverCarsNotOwned) {
  struct Case {
    std::initializer_list<int> owned;
    int from;
    const char* button;
    int expected;
  };
  // With 5 and 9 owned, next from 1 passes over 2 to 4 and lands on 5; next from 9 finds no owned
  // car up to 26 and stays. Previous from 26 runs all the way down to 1.
  const Case cases[] = {
      {{5, 9}, 1, "NextCarButton", 5},     {{5, 9}, 5, "NextCarButton", 9},     {{5, 9}, 9, "NextCarButton", 9},
      {{5, 9}, 9, "PreviousCarButton", 5}, {{5, 9}, 5, "PreviousCarButton", 1}, {{5, 9}, 1, "PreviousCarButton", 1},
      {{}, 1, "NextCarButton", 1},         {{}, 1, "PreviousCarButton", 1},     {{26}, 26, "NextCarButton", 26},
      {{26}, 26, "PreviousCarButton", 1},  {{25}, 25, "NextCarButton", 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " from car " + std::to_string(c.from));
    // Sold keys of the case before would otherwise remain: with 5 still owned, the empty list
    // would step from 1 to 5.
    prefs().DeleteAll();
    Open(c.owned, c.from);
    ASSERT_EQ(showroom().carSelected, c.from) << "the garage opens on the chosen car";
    EXPECT_EQ(Press(c.button), c.expected);
  }
}

TEST_F(GarageSelectionTest, EachCarShownHidesEveryOther) {
  Open({12, 16}, 16);
  EXPECT_EQ(Shown(), std::vector<int>{16});
  EXPECT_EQ(Press("PreviousCarButton"), 12) << "13 to 15 are passed over";
  EXPECT_EQ(Label("CarNameText"), "BMW i8");
  EXPECT_EQ(Label("FuelText"), "PETROL");
  EXPECT_EQ(Label("PowerText"), "368");
  EXPECT_EQ(Label("TorqueText"), "570 Nm");
  EXPECT_EQ(Label("YearText"), "2018");
}

TEST_F(GarageSelectionTest, SelectingTheShownCarChoosesItForTheNextDriveAndTheNextVisit) {
  prefs().SetInt("isTutorialPopUpShown", 1);  // answered: the menu keeps the player's choices
  Open({5, 9}, 1);
  EXPECT_FALSE(SelectEnabled()) << "the shown car is already the driven car";
  Press("NextCarButton");
  EXPECT_TRUE(SelectEnabled());
  Click("SelectCarButton");
  EXPECT_EQ(prefs().GetInt("carSelect"), 5);
  EXPECT_EQ(prefs().GetInt("carSel"), 5);
  EXPECT_EQ(Object("DataHandler").GetComponent<garage::DataHandler>()->carSel, 5);
  EXPECT_FALSE(SelectEnabled()) << "disabled until the next step";
  // The choice is saved within the click, but the label is rewritten only by a later frame.
  engine.RunFrames(1);
  EXPECT_EQ(SelectLabel(), "SELECTED") << "the button says the shown car is the one chosen";
  Press("NextCarButton");
  engine.RunFrames(1);
  EXPECT_EQ(SelectLabel(), "SELECT");
  // Back to 5, so the shown car and the chosen car are the same when the garage is left.
  Press("PreviousCarButton");

  Click("BackButton");
  engine.RunFrames(2);
  ASSERT_EQ(engine.activeScene().name(), "MainMenu");
  engine.RunFrames(25);  // the menu's buttons slide in
  Click("GarageButton");
  engine.RunFrames(14);  // the button's pulse, then the garage
  ASSERT_EQ(engine.activeScene().name(), "CarSelector");
  EXPECT_EQ(showroom().carSelected, 5);
  EXPECT_EQ(Shown(), std::vector<int>{5});
  EXPECT_EQ(prefs().GetInt("u"), 5);
  EXPECT_EQ(prefs().GetInt("a"), 1);
}

// Car 2 is sold in the store at the first press, yet the step stays at 1; the second load picks
// the key up and the same press reaches 2.
TEST_F(GarageSelectionTest, ACarBoughtAfterTheGarageOpenedIsPassedOverUntilItOpensAgain) {
  Open({}, 1);
  prefs().SetInt(state::CarSoldKey(2), 1);
  EXPECT_EQ(Press("NextCarButton"), 1);
  Load("CarSelector");
  EXPECT_EQ(Press("NextCarButton"), 2);
}

TEST_F(GarageSelectionTest, AChosenCarOutOfRangeShowsTheFirstCarWithoutSavingIt) {
  Load("CarSelector");  // a store without the first start's choice: carSelect reads 0
  EXPECT_EQ(showroom().carSelected, 1) << "brought back into range";
  EXPECT_EQ(Shown(), std::vector<int>{1}) << "the authored starting car stays shown";
  EXPECT_EQ(Press("NextCarButton"), 1);
}

// No sold key is written here, so the steps cannot depend on ownership. Three presses to the right
// stay at 26, the last car, and two to the left give 25 and 24.
TEST_F(GarageSelectionTest, TheShopStepsThroughEveryCarOwnedOrNot) {
  prefs().SetInt("carSelect", 26);
  Load("CarShop");
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) seen.push_back(Press("CarRightButton"));
  EXPECT_EQ(seen, (std::vector<int>{26, 26, 26}));
  for (int i = 0; i < 2; ++i) seen.push_back(Press("CarLeftButton"));
  EXPECT_EQ(seen.back(), 24);
}

}  // namespace
