// The garage's customisation screen pressed through as a player would: CUSTOMIZE, the tabs, the
// plate editor, BACK, the car steps, and labels that show what is saved.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garage/CarSelector.h"
#include "platform/ui/Button.h"
#include "state/CarCatalogue.h"
#include "state/SavedKeys.h"
#include "support/GameFixture.h"

namespace {

// The objects that are shown and hidden on the way through the garage.
const std::vector<std::string> kSwitched{
    "CarSelectorUI",          "CarCustomizationUI", "ColorBackground", "RimBackground", "BrakeCaliperBackground",
    "LicensePlateBackground", "LicensePlateUIMenu", "BuyButton",       "BuyRimButton",  "ChangeLicensePlateButton"};

class CustomizationUiTest : public testsupport::GameTest {
 protected:
  // Owns and selects car 1, then loads the garage. The values must be saved before Load, and tests
  // that need more saved state write it before calling Open for the same reason.
  void Open() {
    prefs().SetInt("isAbarth500Sold", 1);
    prefs().SetInt("carSelect", 1);
    prefs().SetInt("carSel", 1);
    Load("CarSelector");
  }
  // The switched objects a player can see now (active in the hierarchy), in the order of kSwitched.
  std::vector<std::string> Visible() {
    std::vector<std::string> visible;
    // Find returns null for an object that is inactive itself or sits under an inactive parent, so
    // a panel left active inside a hidden screen is not listed. The fixed order of kSwitched lets
    // the tests compare whole lists with ==.
    for (const std::string& name : kSwitched)
      if (engine.Find(name) != nullptr) visible.push_back(name);
    return visible;
  }
  // Reads the selector's own field, not the saved choice, so a test can check the two separately.
  int ShownCar() { return Object("CarSelector").GetComponent<garage::CarSelector>()->carSelected; }
};

TEST_F(CustomizationUiTest, CustomizeOpensOnTheColoursAndEachTabShowsItsPanelAndBuyControl) {
  Open();
  EXPECT_EQ(Visible(), (std::vector<std::string>{"CarSelectorUI"})) << "the garage opens on the car selection";

  Click("CustomizeButton");
  EXPECT_EQ(Visible(), (std::vector<std::string>{"CarCustomizationUI", "ColorBackground", "BuyButton"}));

  struct Case {
    const char* tab;
    std::vector<std::string> visible;
  };
  // Calipers and rims come up twice, each time after a different tab: rims after colours and then
  // after calipers, calipers after rims and then after colours. A panel that is hidden only on
  // some of these ways would show up as an extra name.
  const Case cases[] = {
      {"RimsTab", {"CarCustomizationUI", "RimBackground", "BuyRimButton"}},
      {"CalipersTab", {"CarCustomizationUI", "BrakeCaliperBackground"}},
      {"PlateTab", {"CarCustomizationUI", "LicensePlateBackground", "ChangeLicensePlateButton"}},
      {"ColorTab", {"CarCustomizationUI", "ColorBackground", "BuyButton"}},
      {"CalipersTab", {"CarCustomizationUI", "BrakeCaliperBackground"}},
      {"RimsTab", {"CarCustomizationUI", "RimBackground", "BuyRimButton"}},
  };
  for (const Case& c : cases) {
    Click(c.tab);
    EXPECT_EQ(Visible(), c.visible) << c.tab;
  }
}

TEST_F(CustomizationUiTest, ThePlateEditorOpensFromThePlatePanelAndClosesByItsControlOrAnotherTab) {
  prefs().SetString(state::keys::theLicensePlate, "LX2740");
  Open();
  Click("CustomizeButton");
  Click("PlateTab");
  EXPECT_EQ(Label("LicensePlateText"), "LX2740");
  Click("ChangeLicensePlateButton");
  // The plate panel stays visible behind the editor; only the button that opened it gives way.
  EXPECT_EQ(Visible(),
            (std::vector<std::string>{"CarCustomizationUI", "LicensePlateBackground", "LicensePlateUIMenu"}));
  EXPECT_NE(engine.Find("LicensePlateInputField"), nullptr);
  EXPECT_NE(engine.Find("ApplyLicensePlateButton"), nullptr);

  Click("LicensePlateExitButton");
  EXPECT_EQ(Visible(),
            (std::vector<std::string>{"CarCustomizationUI", "LicensePlateBackground", "ChangeLicensePlateButton"}));

  Click("ChangeLicensePlateButton");
  Click("ColorTab");
  EXPECT_EQ(Visible(), (std::vector<std::string>{"CarCustomizationUI", "ColorBackground", "BuyButton"}))
      << "another tab closes the editor";
}

TEST_F(CustomizationUiTest, BackReturnsToTheSelectionAndTheNextVisitLandsOnTheColoursAgain) {
  Open();
  Click("CustomizeButton");
  Click("PlateTab");
  Click("ChangeLicensePlateButton");
  Click("CustomizeBackButton");
  EXPECT_EQ(Visible(), (std::vector<std::string>{"CarSelectorUI"}));
  // The lookup has to include inactive objects, because Find would return null for anything inside
  // the hidden screen.
  auto* screen = engine.activeScene().FindIncludingInactive("CarCustomizationUI");
  ASSERT_NE(screen, nullptr);
  // activeSelf is the object's own flag, which stays true while a hidden parent keeps the object
  // from view.
  EXPECT_TRUE(engine.activeScene().FindIncludingInactive("LicensePlateUIMenu")->activeSelf())
      << "BACK leaves the plate editor as it was, inside the hidden screen";

  Click("CustomizeButton");
  // The editor was still active when the screen was left, so its absence here shows that CUSTOMIZE
  // closes it as well as choosing the colours.
  EXPECT_EQ(Visible(), (std::vector<std::string>{"CarCustomizationUI", "ColorBackground", "BuyButton"}));
  Click("CustomizeBackButton");
  Click("BackButton");
  engine.RunFrames(2);
  EXPECT_EQ(engine.activeScene().name(), "MainMenu") << "the selection screen's BACK still leads to the menu";
}

TEST_F(CustomizationUiTest, TheStepsOnTheCustomisationScreenPassOverCarsNotOwnedLikeTheSelectionsSteps) {
  // With Open's car 1, this makes 1 and 5 the owned cars. Next goes from 1 straight to 5, a second
  // next stays on 5 without wrapping round to 1, and previous goes from 5 back to 1.
  prefs().SetInt(state::CarSoldKey(5), 1);
  Open();
  Click("CustomizeButton");
  Click("CustomizeNextCarButton");
  engine.RunFrames(1);
  EXPECT_EQ(ShownCar(), 5);
  EXPECT_EQ(prefs().GetInt("carSelected"), 5);
  // The selection screen is hidden at this point, so its label is found among the inactive objects
  // too.
  EXPECT_EQ(engine.activeScene().FindIncludingInactive("CarNameText")->GetComponent<platform::ui::Text>()->text,
            "Audi Q7")
      << "the selection's card follows, ready for the way back";
  Click("CustomizeNextCarButton");
  engine.RunFrames(1);
  EXPECT_EQ(ShownCar(), 5) << "no owned car above";
  Click("CustomizePreviousCarButton");
  engine.RunFrames(1);
  EXPECT_EQ(ShownCar(), 1);
  EXPECT_EQ(Visible(), (std::vector<std::string>{"CarCustomizationUI", "ColorBackground", "BuyButton"}))
      << "stepping keeps the screen and the panel";
}

TEST_F(CustomizationUiTest, TheLabelsShowWhatIsSavedWhicheverControllerChangedIt) {
  prefs().SetInt(state::keys::MoneyAmount, 1234567);
  prefs().SetInt(state::keys::RubiesAmount, 12345);
  prefs().SetString(state::keys::theLicensePlate, "LX2740");
  Open();
  Click("CustomizeButton");
  // The same saved rubies are grouped with a comma on the main screen and written as plain digits
  // in the editor, so the two labels are checked separately.
  EXPECT_EQ(Label("MoneyText"), "1,234,567");
  EXPECT_EQ(Label("RubiesText"), "12,345");
  Click("PlateTab");
  Click("ChangeLicensePlateButton");
  EXPECT_EQ(Label("LicensePlateRubiesText"), "12345") << "plain digits in the editor";

  // Written straight to the saved state, with no control pressed and no controller called. One
  // frame must be enough for the labels to pick up the new values.
  prefs().SetInt(state::keys::RubiesAmount, 12340);
  prefs().SetString(state::keys::theLicensePlate, "CURB5");
  engine.RunFrames(1);
  EXPECT_EQ(Label("RubiesText"), "12,340");
  EXPECT_EQ(Label("LicensePlateRubiesText"), "12340");
  // The plate's own label is read once the editor is closed, which shows that the change made
  // meanwhile reached the panel too.
  Click("LicensePlateExitButton");
  EXPECT_EQ(Label("LicensePlateText"), "CURB5");
}

TEST_F(CustomizationUiTest, EveryPaintAndRimSetHasItsControlAndAPriceLabelOfFiveRubies) {
  Open();
  Click("CustomizeButton");
  // Pairs each paint's control with its price label, whose name begins in lower case and cannot be
  // built from the control's name.
  const std::vector<std::pair<std::string, std::string>> colours{
      {"Blue", "blueCarPriceText"},     {"Green", "greenCarPriceText"}, {"Red", "redCarPriceText"},
      {"Yellow", "yellowCarPriceText"}, {"Black", "blackCarPriceText"}, {"White", "whiteCarPriceText"},
      {"Orange", "orangeCarPriceText"}, {"Gray", "grayCarPriceText"}};
  for (const auto& [control, price] : colours) {
    EXPECT_NE(Object(control).GetComponent<platform::ui::Button>(), nullptr) << control;
    EXPECT_EQ(Label(price), "5 <sprite=1>") << price;
  }
  Click("RimsTab");
  for (int n = 1; n <= 6; ++n) {
    EXPECT_NE(Object("RimSet" + std::to_string(n) + "Button").GetComponent<platform::ui::Button>(), nullptr);
    EXPECT_EQ(Label("wheelSet" + std::to_string(n) + "PriceText"), "5 <sprite=1>");
  }
}

TEST_F(CustomizationUiTest, TheItemPressedLastIsMarkedAndAnItemWhosePriceIsHiddenShowsATick) {
  Open();
  Click("CustomizeButton");
  // A halo or tick counts as shown only when it is active in the hierarchy, as Find skips hidden
  // objects.
  auto shown = [&](const std::string& name) { return engine.Find(name) != nullptr; };
  EXPECT_FALSE(shown("BlueHalo")) << "nothing is marked before a press";
  Click("Blue");
  Click("Gray");
  EXPECT_FALSE(shown("BlueHalo"));
  EXPECT_TRUE(shown("GrayHalo")) << "the mark follows the last press";

  Click("RimsTab");
  Click("RimSet6Button");
  EXPECT_TRUE(shown("RimSet6Halo"));
  EXPECT_FALSE(shown("wheelSet6PriceTextOwned"));
  Object("wheelSet6PriceText").SetActive(false);  // as the purchase controller does once it is owned
  // The tick follows the price label's visibility, not a purchase, and needs a frame to notice
  // that the label is gone.
  engine.RunFrames(1);
  EXPECT_TRUE(shown("wheelSet6PriceTextOwned"));
  // Set 5 still has its price label, so the tick must belong to one set and not to the whole
  // panel.
  EXPECT_FALSE(shown("wheelSet5PriceTextOwned"));
  Click("ColorTab");
  // Gray was marked before the rims were opened; neither the change of tab nor the press on a rim
  // set may clear it.
  EXPECT_TRUE(shown("GrayHalo")) << "each panel keeps its own mark";
}

}  // namespace

namespace {

// The scenes as the developers' build registers them.
class DebugControlsTest : public testsupport::GameTest {
 protected:
  // Options is static because it is called for the base class's argument, before this object's own
  // part has been constructed.
  DebugControlsTest() : GameTest(Options()) {}
  static content::SceneOptions Options() {
    content::SceneOptions options;
    options.debugControls = true;
    return options;
  }
};

TEST_F(CustomizationUiTest, APlayersScenesHaveNoDevelopersControls) {
  Open();
  // The customisation screen is opened first, since Find would also return null for a button
  // inside a hidden screen and the check would then prove nothing.
  Click("CustomizeButton");
  EXPECT_EQ(engine.Find("EraseSavedStateButton"), nullptr);
  Load("CarShop");
  EXPECT_EQ(engine.Find("ResetCarsButton"), nullptr);
}

TEST_F(DebugControlsTest, EraseSaveInTheGarageErasesTheWholeSavedStateAndTheShopHasResetCars) {
  // Fills the saved state before the garage loads, so that the erase has something to remove.
  state::WriteFirstStartDefaults(prefs());
  prefs().SetInt(state::keys::RubiesAmount, 40);
  Load("CarSelector");
  Click("CustomizeButton");
  Click("EraseSavedStateButton");
  // HasKey tells a removed key from one that was merely set back to zero, which GetInt could not.
  EXPECT_FALSE(prefs().HasKey(state::keys::RubiesAmount));
  EXPECT_FALSE(prefs().HasKey(state::keys::theLicensePlate));
  EXPECT_FALSE(prefs().HasKey(state::ChosenColorKey(1)));
  // The second half needs a fresh scene: the same debug option must reach the shop as well as the
  // garage.
  Load("CarShop");
  EXPECT_NE(engine.Find("ResetCarsButton"), nullptr);
}

}  // namespace
