// The rewarded videos' screens as drawn: the shop's TEST DRIVE after one video, its watched-ad
// pop-up, the panel after a test drive, the garage's free bonus, the city's countdown under the
// balances and the double-up on the level-complete panel (saved under pictures/ as test_drive_*.png).

#include <gtest/gtest.h>

#include "garage/TestDriveManager.h"
#include "platform/core/SceneManager.h"
#include "state/CarCatalogue.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/PictureFixture.h"

namespace {

namespace keys = state::keys;
using testsupport::Share;
using testsupport::White;

// The low limit on blue keeps white lettering out: white passes the red and green limits but fails
// on blue.
bool Gold(glm::vec3 c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f; }
bool Ink(glm::vec3 c) { return c.r < 0.45f && c.g < 0.35f && c.b < 0.2f; }  // dark text on an accent button

class TestDrivePicturesTest : public testsupport::PictureTest {
 protected:
  // Processing the load here puts the scene in place without running a frame, so its components
  // can be looked up on the next line. Saved keys the scene reads as it starts have to be set
  // before this call.
  void Open(std::string_view scene) {
    engine->scenes().LoadScene(scene);
    engine->scenes().ProcessLoads();
  }
};

TEST_F(TestDrivePicturesTest, TheShopCountsTheVideosAndThanksForTheBonus) {
  engine->prefs().SetInt(keys::carSelect, 6);
  Open(state::kCarShopScene);
  Shoot("test_drive_shop_start", 3);
  auto* manager = engine->activeScene().FindComponent<garage::TestDriveManager>();
  ASSERT_NE(manager, nullptr);
  // Called on the manager itself and not through a click, so whether the button can be pressed
  // plays no part here.
  manager->TestDriveButton();
  engine->RunFrames(130);  // the videos are ready
  const testsupport::Image half = Shoot("test_drive_shop_one_video", 2);
  EXPECT_GT(Share(half, RectOf("TestDriveText"), Ink), 0.05f) << "TEST DRIVE 1/2 on the button";
  EXPECT_GT(Share(half, RectOf("TestDriveOffer"), Ink), 0.03f);

  // Switched on by hand, so no bonus is paid and only the drawing is checked. The 20 frames let
  // the pop-up settle before the picture.
  Named("WatchedAdBonusUI").SetActive(true);
  const testsupport::Image popUp = Shoot("test_drive_shop_watched_ad", 20);
  EXPECT_GT(Share(popUp, RectOf("WatchedAdRewardMoney"), Gold), 0.03f) << "+3.500 and the coin";
  EXPECT_GT(Share(popUp, RectOf("WatchedAdOkButton"), White), 0.02f);
}

TEST_F(TestDrivePicturesTest, AfterATestDriveTheShopAsksHowItWas) {
  // These two keys are the state a finished test drive leaves for the shop: which car was driven,
  // and the flag that opens the panel. Set by hand, they save playing the whole drive, but they
  // must be there before the shop loads.
  engine->prefs().SetInt(keys::carSelected, 6);
  engine->prefs().SetInt(keys::canActivateTestDriveUI, 1);
  Open(state::kCarShopScene);
  const testsupport::Image panel = Shoot("test_drive_after", 3);
  EXPECT_GT(Share(panel, RectOf("TestDriveCarName"), White), 0.03f) << "the car's name";
  EXPECT_GT(Share(panel, RectOf("TestDriveUIPrice"), Gold), 0.03f) << "its price and the coin";
  EXPECT_GT(Share(panel, RectOf("TestDriveBuyButton"), White), 0.02f);
}

TEST_F(TestDrivePicturesTest, TheGarageOffersTheFreeBonus) {
  Open(state::kCarSelectorScene);
  // At 60 frames a second this is a little over 2 s, past the time the desktop service needs
  // before a video is ready, so the button is drawn as ready.
  engine->RunFrames(130);
  const testsupport::Image garage = Shoot("test_drive_garage_bonus", 2);
  EXPECT_GT(Share(garage, RectOf("FreeBonusButton"), Ink), 0.04f);
  Named("WatchedAdBonusUI").SetActive(true);
  const testsupport::Image popUp = Shoot("test_drive_garage_watched_ad", 20);
  EXPECT_GT(Share(popUp, RectOf("WatchedAdRewardMoney"), Gold), 0.03f);
}

TEST_F(TestDrivePicturesTest, TheCityCountsDownTheDriveAndOffersToDoubleTheReward) {
  // The flag makes the city start as a test drive, and the other key names the car to go back to.
  // The picture is taken 30 frames in, early enough for the clock still to read 2:00.
  engine->prefs().SetInt(keys::oldCarSel, 1);
  engine->prefs().SetInt(keys::isDoingTestDrive, 1);
  StartCity(6);
  const testsupport::Image hud = Shoot("test_drive_city_countdown", 30);
  EXPECT_GT(Share(hud, RectOf("TestDriveClockText"), Gold), 0.05f) << "TEST DRIVE 2:00 under the balances";

  // The panel is opened directly instead of by parking, then given the same 130 frames for its
  // video to become ready.
  Named(state::kLevelCompletePanelName).SetActive(true);
  engine->RunFrames(130);
  const testsupport::Image complete = Shoot("test_drive_city_double_up", 2);
  EXPECT_GT(Share(complete, RectOf("DoubleUpButton"), Ink), 0.04f) << "DOUBLE UP, ready";
  EXPECT_GT(Share(complete, RectOf("LevelCompleteContinueButton"), White), 0.04f);
}

}  // namespace
