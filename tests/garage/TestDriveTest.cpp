// The test drive through the store, as the shop and the city hand it on: two finished videos in the
// shop launch the car on show at the second one, the city gives the player's car back as the saved
// choice at once and returns to the shop after two minutes of game time, and the shop shows its panel
// once. Each "visit" is a fresh scene over the same store, so nothing but saved keys crosses.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "garage/ButtonAnimationManagerCarShop.h"
#include "garage/TestDriveCountdown.h"
#include "garage/TestDriveManager.h"
#include "garage/TestDriveReturn.h"
#include "garage/TestDriveUIButtonManager.h"
#include "garage/TestUIManager.h"
#include "menus/AdManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Call.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/services/LocalAdService.h"
#include "platform/ui/Text.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/EngineFixture.h"
#include "support/StandInShowroom.h"

namespace {

using platform::Ref;
using platform::SceneObject;
using platform::ui::Text;
namespace keys = state::keys;

// Differs from the cars put on show in the tests, except where a test drives the own car on
// purpose, so a mix-up of the two shows in the saved keys.
constexpr int kOwnCar = 3;
// The engine steps 60 frames to a second of game time, so two minutes are 7200 frames.
constexpr int kFrames120s = 120 * 60;

// The store and the recorded loads live on through a test, while the objects belong to the current
// visit: after OpenCity the references set by OpenShop are no longer to be used, and the other way
// round.
class TestDriveTest : public testsupport::EngineTest {
 protected:
  // A fresh scene standing for a scene load: what the last one held is gone, the store stays.
  void NewScene() {
    // The running number gives each visit its own name and index, so a new registration does not
    // collide with an earlier one. The empty builder leaves the scene bare for the caller to fill.
    engine.scenes().Register(
        {.name = "Visit" + std::to_string(visits), .buildIndex = 100 + visits, .build = [](platform::SceneStages&) {}});
    ASSERT_TRUE(engine.scenes().LoadScene(100 + visits));
    ++visits;
    // The load is carried out in a frame; from here on scene() is the new, empty scene.
    engine.RunFrames(1);
  }

  // The shop's part: the showroom on `car`, the manager with its label and the loader's hook.
  void OpenShop(int car) {
    NewScene();
    showroom = scene().CreateObject("CarSelector").AddComponent<testsupport::StandInShowroom>();
    showroom->carSelected = car;
    manager = scene().CreateObject("TestDriveManager").AddComponent<garage::TestDriveManager>();
    label = scene().CreateObject("TestDriveText").AddComponent<Text>();
    // Set before the manager's first frame, so a test can tell whether the opening alone rewrites
    // it.
    label->text = "TEST DRIVE";
    manager->testDriveText = label;
    manager->carSelectorObj = garage::ShopShowroom::Of(*showroom);
    // Records the requested scene instead of loading it, which keeps the visit in place for the
    // checks and leaves the change to the next Open call.
    manager->loadLevel = [this](int index) { loads.push_back(index); };
    panel = &scene().CreateObject("TestDriveUI");
    // Hidden before the panel's manager runs, so a visible panel after the frame below must have
    // been opened by the saved flag.
    panel->SetActive(false);
    panelManager = scene().CreateObject("TestDriveUIButtonManager").AddComponent<garage::TestDriveUIButtonManager>();
    panelManager->testDriveUI = *panel;
    engine.RunFrames(1);
  }

  // The city's part: the driving controls and the return, built last as in the scene.
  void OpenCity() {
    NewScene();
    controls = &scene().CreateObject(std::string(state::kDrivingControlsCanvasName));
    drive = scene().CreateObject("TestDriveReturn").AddComponent<garage::TestDriveReturn>();
    drive->drivingControlsCanvas = *controls;
    drive->loadLevel = [this](int index) { loads.push_back(index); };
    // In this frame the return reads the saved keys, gives the own car back and starts the clock
    // if a drive was launched.
    engine.RunFrames(1);
  }

  // Stands for one finished video by calling what the advertisement would call; the way through
  // the service has a test of its own.
  void Video() { manager->TestDriveButton(); }
  int Key(std::string_view key) { return prefs().GetInt(key); }

  int visits = 0;
  // Scene indices in the order they were asked for. A new visit does not empty the list, so a test
  // that counts later loads clears it first.
  std::vector<int> loads;
  Ref<testsupport::StandInShowroom> showroom;
  Ref<garage::TestDriveManager> manager;
  Ref<Text> label;
  // Owned by the scene, so the pointer is good only until the next NewScene.
  SceneObject* panel = nullptr;
  Ref<garage::TestDriveUIButtonManager> panelManager;
  SceneObject* controls = nullptr;
  Ref<garage::TestDriveReturn> drive;
};

// The saved choice goes 3, 8, 3: the first video puts the own car 3 aside in oldCarSel, the second
// saves car 8 for the city, and the city's first frame copies 3 back.
TEST_F(TestDriveTest, TheCarOnShowAtTheSecondVideoIsDrivenAndTheOwnCarComesBackAsTheChoice) {
  prefs().SetInt(keys::carSel, kOwnCar);
  OpenShop(5);
  EXPECT_EQ(label->text, "TEST DRIVE") << "as authored until the first video";
  Video();
  EXPECT_EQ(label->text, "TEST DRIVE 1/2");
  EXPECT_EQ(Key(keys::oldCarSel), kOwnCar);
  EXPECT_EQ(Key(keys::carSelected), 5);
  EXPECT_TRUE(loads.empty());

  showroom->carSelected = 8;  // the player steps on between the two videos
  Video();
  EXPECT_EQ(label->text, "TEST DRIVE 2/2");
  EXPECT_EQ(loads, std::vector<int>{state::kParkingCityIndex});
  // The count starts again at the launch, so another pair of videos is needed for another drive.
  EXPECT_EQ(manager->adsPlayedForTest, 0);
  EXPECT_EQ(Key(keys::carSel), 8);
  EXPECT_EQ(Key(keys::carSelected), 8);
  EXPECT_EQ(Key(keys::isDoingTestDrive), 1);
  EXPECT_EQ(Key(keys::oldCarSel), kOwnCar);

  OpenCity();
  EXPECT_EQ(Key(keys::carSel), kOwnCar) << "the player's car is the saved choice from the start on";
  EXPECT_EQ(Key(keys::isDoingTestDrive), 0);
  EXPECT_TRUE(drive->running());
  // The tolerance of 0.05 s is three frames, enough for the frame that OpenCity has already run.
  EXPECT_NEAR(drive->secondsLeft(), 120.0, 0.05);
}

TEST_F(TestDriveTest, OneVideoThenLeavingStartsAgainAtNothing) {
  prefs().SetInt(keys::carSel, kOwnCar);
  OpenShop(5);
  Video();
  // The count lives in the manager and not in the store, so a new visit begins at nothing, and the
  // next video is again the first of two.
  OpenShop(6);
  EXPECT_EQ(label->text, "TEST DRIVE");
  Video();
  EXPECT_EQ(label->text, "TEST DRIVE 1/2");
  EXPECT_TRUE(loads.empty());
  EXPECT_EQ(Key(keys::carSel), kOwnCar);
  EXPECT_EQ(Key(keys::isDoingTestDrive), 0);
}

TEST_F(TestDriveTest, TestDrivingTheCarAlreadyDrivenWorksTheSame) {
  prefs().SetInt(keys::carSel, kOwnCar);
  OpenShop(kOwnCar);
  Video();
  Video();
  EXPECT_EQ(loads.size(), 1u);
  OpenCity();
  EXPECT_EQ(Key(keys::carSel), kOwnCar);
  // Old and test car are both 3 here, so the city must go by the saved flag and not by a
  // difference between the two.
  EXPECT_TRUE(drive->running());
}

TEST_F(TestDriveTest, OnlyFinishedVideosCountThroughTheAdvertisementService) {
  // In frames: ready after 6, skippable from 30, finished at 60, and 6 of cool-down.
  platform::services::LocalAdTimings quick{
      .readyDelay = 0.1, .videoLength = 1.0, .skippableAfter = 0.5, .coolDown = 0.1};
  auto service = std::make_unique<platform::services::LocalAdService>(engine.log(), quick);
  // The reference is taken before ownership moves to the engine; the move hands over the pointer
  // and leaves the service where it is.
  platform::services::LocalAdService& ads = *service;
  engine.modules().services = std::move(service);
  prefs().SetInt(keys::carSel, kOwnCar);
  OpenShop(7);
  auto& adManager = scene().CreateObject("AdManager").AddComponent<menus::AdManager>();
  adManager.testDriveManagerObj = manager->object();
  adManager.testDriveButton = platform::Call(manager, &garage::TestDriveManager::TestDriveButton);
  auto watch = [&](bool skip) {
    // Twelve frames are 0.2 s, which covers the cool-down and the ready delay together.
    engine.RunFrames(12);  // ready again
    adManager.PlayRewardedVideoAdTestDrive();
    ASSERT_TRUE(ads.showing());
    if (skip) {
      // About 0.67 s: past the half second after which a skip is allowed, but before the video
      // ends at 1 s.
      engine.RunFrames(40);
      ASSERT_TRUE(ads.Skip());
    } else {
      // About 1.17 s, so the video has run out by itself.
      engine.RunFrames(70);
    }
    ASSERT_FALSE(ads.showing());
  };
  watch(true);
  EXPECT_EQ(manager->adsPlayedForTest, 0) << "a skipped video is not counted";
  EXPECT_EQ(label->text, "TEST DRIVE");
  watch(false);
  EXPECT_EQ(label->text, "TEST DRIVE 1/2");
  // A skip between two finished videos must not take the first one back: the next finished video
  // still completes the pair.
  watch(true);
  EXPECT_TRUE(loads.empty());
  watch(false);
  EXPECT_EQ(loads, std::vector<int>{state::kParkingCityIndex});
  EXPECT_EQ(Key(keys::carSel), 7);
}

TEST_F(TestDriveTest, AfterTwoMinutesOfGameTimeTheShopComesBackWithItsPanelOnce) {
  prefs().SetInt(keys::carSel, kOwnCar);
  OpenShop(5);
  Video();
  Video();
  // The launch from the shop is already recorded; cleared, the list shows only what the city asks
  // for.
  loads.clear();
  OpenCity();

  engine.time().SetTimeScale(0.0f);  // paused: the clock stands
  // Ten seconds' worth of frames at time scale 0, none of which may be taken off the drive.
  engine.RunFrames(600);
  EXPECT_NEAR(drive->secondsLeft(), 120.0, 0.05);
  engine.time().SetTimeScale(1.0f);
  // 7170 frames are 119.5 s, just short of the end; the 40 frames further down carry the clock
  // past 120 s.
  engine.RunFrames(kFrames120s - 30);
  EXPECT_TRUE(loads.empty());
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_EQ(Key(keys::canActivateTestDriveUI), 0);
  engine.RunFrames(40);
  EXPECT_EQ(loads, std::vector<int>{state::kCarShopIndex});
  EXPECT_FALSE(controls->activeSelf()) << "no more driving while the loading screen runs";
  EXPECT_EQ(Key(keys::canActivateTestDriveUI), 1);
  EXPECT_EQ(Key(keys::isDoingTestDrive), 0);
  EXPECT_EQ(Key(keys::carSel), kOwnCar);
  EXPECT_FALSE(drive->running());
  // As long again as the whole drive, to show that the return does not ask for the shop a second
  // time.
  engine.RunFrames(kFrames120s);
  EXPECT_EQ(loads.size(), 1u) << "once";

  OpenShop(kOwnCar);
  EXPECT_TRUE(panel->activeSelf());
  // Already cleared when the panel opens, not when it is dismissed, so leaving the shop with the
  // panel open would not bring it back either.
  EXPECT_EQ(Key(keys::canActivateTestDriveUI), 0);
  panelManager->DeactivateTestDriveUI();
  EXPECT_FALSE(panel->activeSelf());
  OpenShop(kOwnCar);
  EXPECT_FALSE(panel->activeSelf()) << "a second visit shows no panel";
}

TEST_F(TestDriveTest, AnOrdinaryDriveAndAClosedOneLeaveTheOwnCarAndNoPanel) {
  prefs().SetInt(keys::carSel, kOwnCar);
  OpenCity();
  EXPECT_FALSE(drive->running());
  // Without a launch no timed sequence may be left waiting that could later send the player to the
  // shop.
  EXPECT_EQ(drive->runningSequenceCount(), 0u);

  // Closed halfway through a drive: the store already names the player's car.
  OpenShop(9);
  Video();
  Video();
  OpenCity();
  // One minute in, with the own car and the cleared flag already saved, so stopping here needs no
  // tidying up.
  engine.RunFrames(kFrames120s / 2);
  EXPECT_EQ(Key(keys::carSel), kOwnCar);
  EXPECT_EQ(Key(keys::isDoingTestDrive), 0);
  OpenCity();  // the next start, or leaving the city early
  EXPECT_FALSE(drive->running());
  // Longer than a full drive: the one broken off must not carry on in the new visit and set the
  // shop's panel flag.
  engine.RunFrames(kFrames120s + 10);
  EXPECT_EQ(Key(keys::carSel), kOwnCar);
  EXPECT_EQ(Key(keys::canActivateTestDriveUI), 0);
  OpenShop(kOwnCar);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(TestDriveTest, ADriveLaunchedButNeverStartedKeepsTheOwnCarSaved) {
  // Closed between the second video and the city: the test car is still "carSel".
  prefs().SetInt(keys::carSel, kOwnCar);
  OpenShop(9);
  Video();
  Video();
  // Back in the shop instead, a new drive must not take the test car for the player's.
  OpenShop(11);
  Video();
  // After the earlier launch carSel holds 9. Copying it here would make 9 the player's car, so
  // oldCarSel has to stay at 3.
  EXPECT_EQ(Key(keys::oldCarSel), kOwnCar);
  Video();
  EXPECT_EQ(Key(keys::carSel), 11);
  OpenCity();
  EXPECT_EQ(Key(keys::carSel), kOwnCar);
  EXPECT_TRUE(drive->running());
}

TEST_F(TestDriveTest, BadSavedStateOrAMissingLoaderIsLoggedAndLosesNothing) {
  prefs().SetInt(keys::carSel, kOwnCar);
  {
    OpenShop(5);
    manager->loadLevel = nullptr;
    // Each block captures for itself, so a message logged in one cannot satisfy the check in
    // another.
    platform::LogCapture capture(engine.log());
    Video();
    Video();
    EXPECT_TRUE(capture.Contains("no scene loader"));
    EXPECT_EQ(Key(keys::carSel), kOwnCar) << "no launch, no test car saved";
    EXPECT_EQ(Key(keys::isDoingTestDrive), 0);
  }
  {
    // Cars count from 1, so 0 stands for none; the video is refused before it counts.
    showroom->carSelected = 0;  // no car on show
    platform::LogCapture capture(engine.log());
    Video();
    EXPECT_TRUE(capture.Contains("shows no car"));
    EXPECT_EQ(manager->adsPlayedForTest, 0);
  }
  {
    prefs().SetInt(keys::carSel, 12);
    prefs().SetInt(keys::oldCarSel, 0);
    // A state written by hand: a drive is marked as launched, but oldCarSel holds 0. Copying that
    // back would leave the player without a car, so 12 stays, and the flag is still cleared to
    // keep the next visit an ordinary one.
    prefs().SetInt(keys::isDoingTestDrive, 1);
    platform::LogCapture capture(engine.log());
    OpenCity();
    EXPECT_TRUE(capture.Contains("names no car"));
    EXPECT_EQ(Key(keys::carSel), 12) << "kept rather than replaced by no car";
    EXPECT_EQ(Key(keys::isDoingTestDrive), 0);
  }
}

TEST_F(TestDriveTest, TheCountdownShowsWhileADriveRunsAndTurnsRedAtTheEnd) {
  struct Case {
    double left;
    const char* text;
  };
  // Seconds are rounded up, so 119.2 still reads 2:00, 9.5 reads 0:10 and 0.2 reads 0:01; 0:00
  // appears only when nothing is left.
  for (const Case& c : {Case{120.0, "TEST DRIVE 2:00"}, Case{119.2, "TEST DRIVE 2:00"}, Case{102.0, "TEST DRIVE 1:42"},
                        Case{61.0, "TEST DRIVE 1:01"}, Case{9.5, "TEST DRIVE 0:10"}, Case{0.2, "TEST DRIVE 0:01"},
                        Case{0.0, "TEST DRIVE 0:00"}})
    EXPECT_EQ(garage::TestDriveCountdown::Label(c.left), c.text) << c.left;

  prefs().SetInt(keys::carSel, kOwnCar);
  OpenShop(4);
  Video();
  Video();
  OpenCity();
  auto& clock = scene().CreateObject("Hud").AddComponent<garage::TestDriveCountdown>();
  SceneObject& pill = scene().CreateObject("TestDriveClock");
  auto& text = pill.AddComponent<Text>();
  clock.testDrive = drive;
  clock.panel = pill;
  clock.label = text;
  // A little over 18 s have gone with the frame from OpenCity, so just under 102 s are left, which
  // round up to 1:42.
  engine.RunFrames(18 * 60);
  EXPECT_TRUE(pill.activeSelf());
  EXPECT_EQ(text.text, "TEST DRIVE 1:42");
  EXPECT_EQ(text.color, clock.normalColor);
  // About 109 s gone and 11 left: still the normal colour.
  engine.RunFrames(91 * 60);
  EXPECT_EQ(text.color, clock.normalColor) << text.text;
  // Just over 111 s gone, so a little under 9 s are left: rounded up to 0:09, and inside the
  // warning range.
  engine.RunFrames(2 * 60 + 2);
  EXPECT_EQ(text.text, "TEST DRIVE 0:09");
  EXPECT_EQ(text.color, clock.warningColor);
  engine.RunFrames(10 * 60);
  EXPECT_FALSE(pill.activeSelf()) << "gone once the drive is over";

  OpenCity();  // an ordinary drive: never shown
  auto& idle = scene().CreateObject("Hud").AddComponent<garage::TestDriveCountdown>();
  // The test does not hide this panel itself; the countdown has to, as the drive it watches is not
  // running.
  SceneObject& hidden = scene().CreateObject("TestDriveClock");
  idle.testDrive = drive;
  idle.panel = hidden;
  engine.RunFrames(2);
  EXPECT_FALSE(hidden.activeSelf());
}

TEST(TestUIManagerTest, TheTestControlsAreHiddenAtStartAndShownOnlyOnRequest) {
  platform::Engine engine(testsupport::TestEngineConfig());
  auto& holder = engine.activeScene().CreateObject("TestUI");
  auto& ui = holder.AddComponent<garage::TestUIManager>();
  std::vector<SceneObject*> parts;
  // The objects are left visible, so the first check after a frame proves that the manager hid
  // them and not the set-up.
  for (const char* name : {"Fps", "Button1", "Button2", "Button3", "Button4"})
    parts.push_back(&engine.activeScene().CreateObject(name));
  ui.fps = *parts[0];
  ui.button1 = *parts[1];
  ui.button2 = *parts[2];
  ui.button3 = *parts[3];
  ui.button4 = *parts[4];
  engine.RunFrames(1);
  for (SceneObject* p : parts) EXPECT_FALSE(p->activeSelf()) << p->name();
  ui.ShowTestUI();
  for (SceneObject* p : parts) EXPECT_TRUE(p->activeSelf()) << p->name();
  ui.HideTestUI();
  for (SceneObject* p : parts) EXPECT_FALSE(p->activeSelf()) << p->name();
}

TEST(WatchedAdPopUpTest, OkPlaysTheExitClipAndHidesThePopUpASecondLater) {
  using Ok = void (garage::ButtonAnimationManagerCarShop::*)();
  // Pairs each OK handler with the clip it has to play. The pop-up gets both clips in each case,
  // so a handler that plays the other one is caught.
  const std::pair<Ok, std::string_view> cases[] = {
      {&garage::ButtonAnimationManagerCarShop::PlayWatchedAdOkButton, state::kWatchedAdPopUpExitClip},
      {&garage::ButtonAnimationManagerCarShop::PlayWatchedAdOkButtonCarSelector, state::kWatchedAdCarSelectorExitClip}};
  for (const auto& [ok, clip] : cases) {
    SCOPED_TRACE(clip);
    // A new engine for each case, because the pop-up of the case before ends hidden.
    platform::Engine engine(testsupport::TestEngineConfig());
    platform::Scene& scene = engine.activeScene();
    auto& buttons = scene.CreateObject("Canvas").AddComponent<garage::ButtonAnimationManagerCarShop>();
    SceneObject& popUp = scene.CreateObject("WatchedAdBonusUI");
    auto& animation = popUp.AddComponent<platform::anim::Animation>();
    for (std::string_view name : {state::kWatchedAdPopUpExitClip, state::kWatchedAdCarSelectorExitClip})
      animation.AddClip(platform::anim::AnimationClip(std::string(name), 0.9f));
    buttons.watchedAnAdPopUpObj = popUp;
    buttons.watchedAnAdPopUpAnimObj = animation;
    engine.RunFrames(1);
    (buttons.*ok)();
    EXPECT_TRUE(animation.IsPlaying(clip));
    // 55 frames are about 0.92 s: the 0.9 s clip is over, but the pop-up stays until a full second
    // has passed. Ten more frames make 1.08 s.
    engine.RunFrames(55);
    EXPECT_TRUE(popUp.activeSelf()) << "the clip runs first";
    engine.RunFrames(10);
    EXPECT_FALSE(popUp.activeSelf());
  }
}

}  // namespace
