// The rewarded videos and the test drive in the authored scenes, headless with the desktop
// advertisement service (ready 2 s after start, 15 s videos, 20 s cool-down), pressed as a player
// presses them: the free bonus in the shop and the garage, a whole test drive from the shop to the
// city and back, and the double-up on the city's level-complete panel.

#include <gtest/gtest.h>

#include <string>

#include "driving/BlinkerPlay.h"
#include "driving/CarLights.h"
#include "parking/InstantiatePref.h"
#include "platform/core/SceneManager.h"
#include "platform/services/LocalAdService.h"
#include "platform/ui/Button.h"
#include "state/Balances.h"
#include "state/CarCatalogue.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/GameFixture.h"

namespace {

namespace keys = state::keys;

// Frame counts for the waits below, at 60 frames a second. The two extra frames put a wait just
// past the end of a video or cool-down: 902 frames for the 15 s video and 1202 for the 20 s
// cool-down.
constexpr int kSecond = 60;  // frames
constexpr int kVideo = 15 * kSecond + 2;
constexpr int kCoolDown = 20 * kSecond + 2;

class TestDriveScenesTest : public testsupport::GameTest {
 protected:
  bool Interactable(const std::string& name) { return Object(name).GetComponent<platform::ui::Button>()->interactable; }
  int Key(std::string_view key) { return prefs().GetInt(key); }
};

TEST_F(TestDriveScenesTest, TheFreeBonusWaitsForAVideoPaysAndItsPopUpLeavesWithTheNewBalance) {
  struct Case {
    std::string_view scene;
    const char* moneyLabel;  // where the screen shows the balance afterwards
  };
  // The garage has no label to compare, so nullptr skips the label checks and the step to another
  // car, which belong to the shop. The money goes back to 1000 in each round, so both expect the
  // same sum.
  for (const Case& c : {Case{state::kCarShopScene, "MoneyText"}, Case{state::kCarSelectorScene, nullptr}}) {
    SCOPED_TRACE(c.scene);
    prefs().SetInt(keys::MoneyAmount, 1000);
    Load(c.scene);
    EXPECT_FALSE(Interactable("FreeBonusButton")) << "no video is ready yet";
    EXPECT_FALSE(Shown("WatchedAdBonusUI"));
    // Long enough for the 2 s start and also for a full cool-down, should the first round's video
    // still hold back the second round.
    engine.RunFrames(kCoolDown);
    ASSERT_TRUE(Interactable("FreeBonusButton"));
    Click("FreeBonusButton");
    ASSERT_TRUE(backends.ads->showing());
    EXPECT_FALSE(Interactable("FreeBonusButton")) << "one video at a time";
    engine.RunFrames(kVideo);
    // 1000 plus the bonus of 3500. The money is saved as soon as the video ends, while the label
    // keeps the old balance until the pop-up closes.
    EXPECT_EQ(Key(keys::MoneyAmount), 4500);
    ASSERT_TRUE(Shown("WatchedAdBonusUI"));
    if (c.moneyLabel != nullptr) {
      EXPECT_EQ(Label(c.moneyLabel), "1,000") << "until the pop-up is closed";
    }

    Click("WatchedAdOkButton");
    EXPECT_TRUE(Shown("WatchedAdBonusUI")) << "the exit clip runs first";
    engine.RunFrames(kSecond);
    EXPECT_FALSE(Shown("WatchedAdBonusUI"));
    if (c.moneyLabel != nullptr) {
      EXPECT_EQ(Label(c.moneyLabel), "4,500");
      Click("CarRightButton");
      EXPECT_EQ(Label(c.moneyLabel), "4,500") << "a step shows the balance, not an old copy";
    }
  }
}

// Follows one drive through three scene loads. The shop opens on car 2; one step right shows car 3
// for the first video and two more show car 5 for the second. The count of videos therefore
// carries over between cars, and the car on show at the second video is the one driven.
TEST_F(TestDriveScenesTest, TwoVideosDriveTheCarOnShowInTheCityAndTheShopAsksHowItWas) {
  constexpr int kOwnCar = 2, kTestCar = 5;
  prefs().SetInt(keys::carSel, kOwnCar);
  prefs().SetInt(keys::carSelect, kOwnCar);
  Load(state::kCarShopScene);
  EXPECT_EQ(Label("TestDriveText"), "TEST DRIVE");
  EXPECT_FALSE(Shown("TestDriveUI"));
  Click("CarRightButton");
  engine.RunFrames(2 * kSecond);
  Click("TestDriveButton");
  engine.RunFrames(kVideo);
  EXPECT_EQ(Label("TestDriveText"), "TEST DRIVE 1/2");
  engine.RunFrames(kCoolDown);
  Click("CarRightButton");  // another car for the second video
  Click("CarRightButton");
  ASSERT_EQ(Label("CarName"), std::string(state::FindCar(kTestCar)->modelName));
  Click("TestDriveButton");
  engine.RunFrames(kVideo);
  EXPECT_TRUE(Shown("LoadingScreen"));
  RunUntilScene(state::kParkingCityScene);

  // The spawner and what starts before the return read the test car; from then on the own car is saved.
  auto* spawner = engine.activeScene().FindComponent<parking::InstantiatePref>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->carSel, kTestCar);
  ASSERT_TRUE(spawner->spawnedCar);
  EXPECT_EQ(engine.activeScene().FindComponent<driving::BlinkerPlay>()->carSel, kTestCar);
  EXPECT_EQ(Key(keys::carSel), kOwnCar);
  EXPECT_EQ(Key(keys::isDoingTestDrive), 0);
  // Half a second, so that the light lookup at 0.2 s has run before its car is read.
  engine.RunFrames(kSecond / 2);
  auto* lights = engine.activeScene().FindComponent<driving::CarLights>();
  ASSERT_NE(lights, nullptr);
  EXPECT_EQ(lights->carSel, kOwnCar) << "the light lookup runs 0.2 s in, after the return started";
  EXPECT_EQ(Label("TestDriveClockText"), "TEST DRIVE 2:00");

  engine.RunFrames(60 * kSecond);
  EXPECT_EQ(Label("TestDriveClockText"), "TEST DRIVE 1:00");
  // Together with the half second and the minute already run, this comes to 30 + 3600 + 3568 =
  // 7198 frames, two short of the full 120 s, so the drive must still be on.
  engine.RunFrames(60 * kSecond - kSecond / 2 - 2);
  EXPECT_EQ(engine.activeScene().name(), state::kParkingCityScene);
  EXPECT_TRUE(Shown(std::string(state::kDrivingControlsCanvasName)));
  // Steps one frame at a time and stops as soon as the controls vanish. The checks after it need
  // the short stretch in which the drive is over but the city is still the active scene; a longer
  // fixed wait could run into the shop.
  for (int i = 0; i < 4 && Shown(std::string(state::kDrivingControlsCanvasName)); ++i) engine.RunFrames(1);
  ASSERT_EQ(engine.activeScene().name(), state::kParkingCityScene) << "the shop loads behind the loading screen";
  EXPECT_FALSE(Shown(std::string(state::kDrivingControlsCanvasName)));
  EXPECT_FALSE(Shown("TestDriveClock"));
  EXPECT_TRUE(Shown("LoadingScreen"));
  // The city leaves this flag for the shop, which clears it when it opens the panel. That is why a
  // later load of the shop does not show the panel again.
  EXPECT_EQ(Key(keys::canActivateTestDriveUI), 1);
  RunUntilScene(state::kCarShopScene);

  ASSERT_TRUE(Shown("TestDriveUI"));
  EXPECT_EQ(Key(keys::canActivateTestDriveUI), 0);
  EXPECT_EQ(Label("TestDriveCarName"), std::string(state::FindCar(kTestCar)->modelName));
  EXPECT_EQ(Label("CarName"), std::string(state::FindCar(kOwnCar)->modelName)) << "the shop opens on the own car";
  // The button buys nothing yet: it closes the panel, turns the shop to the test car and opens the
  // usual question with that car's price.
  Click("TestDriveBuyButton");
  EXPECT_FALSE(Shown("TestDriveUI"));
  EXPECT_EQ(Label("CarName"), std::string(state::FindCar(kTestCar)->modelName));
  ASSERT_TRUE(Shown("BuyCarPanel"));
  EXPECT_EQ(Label("BuyCarYesNoText"), "Are you sure you want to buy this car for " +
                                          state::FormatBalance(state::FindCar(kTestCar)->price, engine.numberFormat()) +
                                          " <sprite=0>?");

  Load(state::kCarShopScene);
  EXPECT_FALSE(Shown("TestDriveUI")) << "once";
}

TEST_F(TestDriveScenesTest, AfterTestDrivingAnOwnedCarThePanelOffersOnlyClose) {
  // The keys stand in for a finished drive in car 1, so the shop opens the panel at once. As the
  // car is already owned, the buy button has to stay hidden.
  prefs().SetInt(keys::carSelected, 1);
  prefs().SetInt(keys::canActivateTestDriveUI, 1);
  Load(state::kCarShopScene);
  ASSERT_TRUE(Shown("TestDriveUI"));
  EXPECT_FALSE(Shown("TestDriveBuyButton"));
  Click("TestDriveCloseButton");
  EXPECT_FALSE(Shown("TestDriveUI"));
}

// The keys hold what a launch saves: the test car 7 in carSel, the own car 3 in oldCarSel, and the
// flag. The spawner must read carSel before the return writes 3 over it; in the other order the
// own car would be spawned. The second load finds the flag cleared and so is an ordinary drive in
// car 3.
TEST_F(TestDriveScenesTest, ALaunchedDriveThatNeverReachedTheCitySpawnsTheTestCarAtTheNextStart) {
  prefs().SetInt(keys::carSel, 7);
  prefs().SetInt(keys::oldCarSel, 3);
  prefs().SetInt(keys::isDoingTestDrive, 1);
  Load(state::kParkingCityScene);
  EXPECT_EQ(engine.activeScene().FindComponent<parking::InstantiatePref>()->carSel, 7);
  EXPECT_EQ(Key(keys::carSel), 3);
  EXPECT_TRUE(Shown("TestDriveClock"));

  Load(state::kParkingCityScene);  // an ordinary drive
  EXPECT_EQ(engine.activeScene().FindComponent<parking::InstantiatePref>()->carSel, 3);
  EXPECT_FALSE(Shown("TestDriveClock"));
}

TEST_F(TestDriveScenesTest, DoubleUpOnTheLevelCompletePanelPaysTheParkingRewardAgain) {
  prefs().SetInt(keys::carSel, 1);
  Load(state::kParkingCityScene);
  // The panel starts inactive, so the lookup has to include inactive objects. Opening it by hand
  // skips the parking itself.
  engine.activeScene().FindIncludingInactive(state::kLevelCompletePanelName)->SetActive(true);
  engine.RunFrames(2 * kSecond);
  ASSERT_TRUE(Interactable("DoubleUpButton"));
  // Set just before the click, so nothing that happened to the money earlier counts: 100 plus the
  // reward of 5000 gives 5100.
  prefs().SetInt(keys::MoneyAmount, 100);
  Click("DoubleUpButton");
  engine.RunFrames(kVideo);
  EXPECT_EQ(Key(keys::MoneyAmount), 5100);
  EXPECT_EQ(Key(keys::RubiesAmount), 1);
  EXPECT_TRUE(Shown(std::string(state::kAdBonusPanelName)));
}

}  // namespace
