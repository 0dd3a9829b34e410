/*
 * Drives the main menu scene as a player would and checks what comes out: labels, saved
 * preferences, the active scene and log lines. A test usually seeds preferences, loads the menu,
 * clicks objects by name and then runs frames by hand, because nothing moves between RunFrames
 * calls. Preferences outlive a scene load, so seeding comes before loading, and loading again
 * stands for another start of the game. Links and videos go through replaceable hooks and a local
 * ad service, which lets the tests read what was opened or paid.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/ui/SponsorCard.h"
#include "menus/LevelLoader.h"
#include "menus/LoadingScreenScreenshotChanger.h"
#include "menus/RateTheGameManager.h"
#include "menus/SettingsMenuUI.h"
#include "menus/SocialMediaOpen.h"
#include "menus/TipTextChanger.h"
#include "menus/TutorialManagerScript.h"
#include "parking/GameManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/services/LocalAdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "state/CarCatalogue.h"
#include "state/SavedKeys.h"
#include "support/GameFixture.h"

namespace {

using testsupport::GameTest;

class MainMenuTest : public GameTest {
 protected:
  // A player who has answered the first-start question.
  void Answered() { prefs().SetInt("isTutorialPopUpShown", 1); }
  // The menu, with its buttons slid into place.
  void LoadMenu() {
    // The clicks that follow need the buttons at rest, so 25 frames pass before the helper
    // returns. Tests that only read labels or call a component directly use Load alone.
    Load("MainMenu");
    engine.RunFrames(25);
  }
  // Find passes over inactive objects, so a false answer means hidden or absent alike. Where that
  // difference matters, a test uses FindIncludingInactive.
  bool Shown(const std::string& name) { return engine.Find(name) != nullptr; }
  // Every key of the schema as it reads now.
  std::vector<std::string> Snapshot() {
    // A key is read both as an integer and as a string, since the schema list does not say here
    // which one it holds. A write of either kind then changes the entry, and comparing two
    // snapshots shows it.
    std::vector<std::string> values;
    for (const std::string& key : state::AllKeys())
      values.push_back(key + "=" + std::to_string(prefs().GetInt(key)) + "/" + prefs().GetString(key));
    return values;
  }
  // The frame counts assume 60 frames a second: 0.2 s is 12 frames and one more makes 13, and 1 s
  // is 60 frames and one more makes 61. A change to a button's delay has to be carried over here.
  static constexpr int kButtonFrames = 13;  // a menu button's 0.2 s, and a frame
  static constexpr int kPopUpFrames = 61;   // a pop-up button's 1 s, and a frame
};

TEST_F(MainMenuTest, FreshStoreShowsZeroBalances) {
  Load("MainMenu");
  EXPECT_EQ(Label("MoneyText"), "0");
  EXPECT_EQ(Label("RubiesText"), "0");
  // The screen is part of the menu scene but inactive, so Find gives null.
  EXPECT_EQ(engine.Find("LoadingScreen"), nullptr) << "the loading screen waits hidden";
}

TEST_F(MainMenuTest, TheQuestionAndTheFirstStartDefaultsComeBackOnEveryStartUntilAnswered) {
  // The checks are shared because the same defaults must hold after three separate loads: the
  // first, the unanswered second, and the one after the question is switched on again.
  const auto expectDefaults = [&] {
    EXPECT_EQ(prefs().GetString("theLicensePlate"), "LX2740");
    EXPECT_EQ(prefs().GetInt("carSel"), 1) << "the first drive has a car";
    EXPECT_EQ(prefs().GetInt("carSelect"), 1);
    EXPECT_EQ(prefs().GetInt("graphicsSelected"), 3);
    EXPECT_EQ(prefs().GetInt("sliderPedalsON"), 1);
    EXPECT_EQ(prefs().GetInt("chosenColorAudi"), 2);
    for (int car = 1; car <= 26; ++car) EXPECT_EQ(prefs().GetInt(state::ChosenColorKey(car)), 2) << car;
  };
  // Money is set before the first load to prove that writing the defaults leaves earned balances
  // alone.
  prefs().SetInt("MoneyAmount", 900);
  LoadMenu();
  EXPECT_TRUE(Shown("TutorialPopUp"));
  expectDefaults();
  EXPECT_EQ(prefs().GetInt("MoneyAmount"), 900) << "the defaults take nothing earned";

  // Unanswered, the next start writes them again over the player's choices.
  prefs().SetInt("carSel", 7);
  // Both values differ from the defaults (car 1, colour 2), so expectDefaults can pass only if the
  // next load really overwrites them.
  prefs().SetInt("chosenColorAudi", 5);
  LoadMenu();
  EXPECT_TRUE(Shown("TutorialPopUp"));
  expectDefaults();

  // No: the question goes a second after its exit clip starts, and a later start writes nothing.
  Click("TutorialNoButton");
  // 51 of the 61 frames pass first and the pop-up must still be there; the last 10 complete the
  // second and it must be gone. Checking both sides catches an exit that is too early as well as
  // one that is too late.
  engine.RunFrames(kPopUpFrames - 10);
  EXPECT_TRUE(Shown("TutorialPopUp")) << "still leaving";
  engine.RunFrames(10);
  EXPECT_FALSE(Shown("TutorialPopUp"));
  EXPECT_EQ(prefs().GetInt("isTutorialPopUpShown"), 1);
  prefs().SetInt("carSel", 7);
  prefs().SetInt("chosenColorAudi", 5);
  // The snapshot is taken after the two choices are changed and just before the load, so a single
  // default written by that load makes the vectors differ.
  const std::vector<std::string> before = Snapshot();
  LoadMenu();
  EXPECT_FALSE(Shown("TutorialPopUp"));
  EXPECT_EQ(Snapshot(), before);

  // Asked again: the next start shows the question and writes the defaults once more.
  Object("TutorialManager").GetComponent<menus::TutorialManagerScript>()->SetTutorialIntFalse();
  LoadMenu();
  EXPECT_TRUE(Shown("TutorialPopUp"));
  expectDefaults();
}

TEST_F(MainMenuTest, YesRecordsTheAnswerAndAsksTheLoaderForTheTutorial) {
  LoadMenu();
  // The capture has to exist before the click, because the click itself may log the line that is
  // looked for below.
  platform::LogCapture capture(engine.log());
  Click("TutorialYesButton");
  // Yes hides the question within the click, whereas No leaves it up for the length of its exit
  // clip.
  EXPECT_FALSE(Shown("TutorialPopUp"));
  EXPECT_EQ(prefs().GetInt("isTutorialPopUpShown"), 1);
  // Build index 8 behind the loading screen, or the line that says there is no such scene.
  EXPECT_TRUE(Shown("LoadingScreen") || capture.Contains("build index 8"));
}

TEST_F(MainMenuTest, StoredBalancesAreGroupedByThousands) {
  // Seven digits need two separators, and the negative value checks that the sign is kept and a
  // single digit gets no separator.
  prefs().SetInt("MoneyAmount", 1250000);
  prefs().SetInt("RubiesAmount", -3);
  Load("MainMenu");
  EXPECT_EQ(Label("MoneyText"), "1,250,000");
  EXPECT_EQ(Label("RubiesText"), "-3");
}

TEST_F(MainMenuTest, ParkingModeLoadsTheParkingCityBehindAMovingLoadingScreen) {
  Answered();
  LoadMenu();
  Click("ParkingModeButton");
  // A menu button acts only after its pulse, so right after the click nothing may have opened; 13
  // frames later the screen must be there.
  EXPECT_EQ(engine.Find("LoadingScreen"), nullptr) << "the button's pulse first";
  engine.RunFrames(kButtonFrames);
  // This is an ASSERT because the tip, picture, label and bar read below belong to the loading
  // screen.
  ASSERT_NE(engine.Find("LoadingScreen"), nullptr);

  // The tip and the picture are drawn when the screen appears.
  const std::string tip = Label("TipText");
  EXPECT_THAT(std::vector<std::string>(menus::TipTextChanger::kTips.begin(), menus::TipTextChanger::kTips.end()),
              testing::Contains(tip));
  auto* changer = Object("LoadingScreenImage").GetComponent<menus::LoadingScreenScreenshotChanger>();
  ASSERT_GE(changer->screenshotSelected, 1);
  ASSERT_LE(changer->screenshotSelected, 6);
  EXPECT_NE(changer->loadingScreenImage->sprite, nullptr);

  std::vector<std::string> labels;
  std::vector<float> bar;
  // Label and bar are read before each frame is run, since the frame that finishes the load also
  // replaces the scene and takes these objects with it. The limit of 30 samples ends the loop if
  // the load never completes, and the scene check below then fails.
  while (engine.activeScene().name() == "MainMenu" && labels.size() < 30) {
    labels.push_back(Label("LoadingText"));
    bar.push_back(Object("LoadingBar").GetComponent<platform::ui::Slider>()->value());
    engine.RunFrames(1);
  }
  EXPECT_EQ(engine.activeScene().name(), "ParkingCity");
  EXPECT_EQ(engine.activeScene().buildIndex(), 6);
  // is_sorted accepts equal neighbours, so the bar may stand still for some frames but may not
  // move back.
  EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
  const std::set<std::string> distinct(labels.begin(), labels.end());
  EXPECT_GE(distinct.size(), 4u) << "the bar moves through the stages";
  // The switch happens in the frame that reaches 100%, so the last picture of the screen shows less.
  std::vector<int> percents;
  // The first eight characters of the label are skipped so that stoi starts at the number; it
  // stops by itself at the first character after the digits.
  for (const std::string& l : labels) percents.push_back(std::stoi(l.substr(8)));
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  EXPECT_GE(percents.back(), 75);
}

TEST_F(MainMenuTest, AnUnknownBuildIndexKeepsTheMenu) {
  Load("MainMenu");
  platform::LogCapture capture(engine.log());
  // The loader is called directly, with no button and so no pulse to wait for. A few frames then
  // pass to give a wrongly started load the chance to show itself before the scene is checked.
  Object("LevelLoader").GetComponent<menus::LevelLoader>()->LoadLevel(42);
  engine.RunFrames(3);
  EXPECT_EQ(engine.activeScene().name(), "MainMenu");
  EXPECT_EQ(engine.Find("LoadingScreen"), nullptr);
  EXPECT_TRUE(capture.Contains("build index 42"));
}

TEST_F(MainMenuTest, EveryTipAndEveryPictureCanBeDrawn) {
  Load("MainMenu");
  std::set<int> tips;
  std::set<int> pictures;
  // The draw is random, so the loop goes on until 4 tips and 6 pictures have been seen, with 200
  // rounds as the limit. Were the six pictures equally likely, a given one would stay unseen that
  // long with a chance of (5/6)^200, about 1.5e-16.
  for (int round = 0; round < 200 && (tips.size() < 4 || pictures.size() < 6); ++round) {
    // Each menu load shows a fresh loading screen whose behaviours start when it appears.
    platform::SceneObject& screen = *engine.activeScene().FindIncludingInactive("LoadingScreen");
    screen.SetActive(true);
    engine.RunFrames(1);
    tips.insert(Object("TipText").GetComponent<menus::TipTextChanger>()->tipTextSelected);
    pictures.insert(
        Object("LoadingScreenImage").GetComponent<menus::LoadingScreenScreenshotChanger>()->screenshotSelected);
    // Loading again gives a new screen that has not drawn yet. The reference to the old one ends
    // with the round and must not be used after this line.
    Load("MainMenu");
  }
  // Comparing whole sets also fails on a number outside the range, such as 0 or 7, which counting
  // the entries would miss.
  EXPECT_EQ(tips, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(pictures, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(MainMenuTest, QuitAsksTheEngineToStop) {
  Answered();
  LoadMenu();
  Click("QuitButton");
  EXPECT_FALSE(engine.quitRequested()) << "the button's pulse first";
  engine.RunFrames(kButtonFrames);
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MainMenuTest, TheButtonsOpenTheirScenes) {
  const std::pair<const char*, const char*> cases[] = {
      {"GarageButton", "CarSelector"},
      {"CarShopButton", "CarShop"},
  };
  Answered();
  for (const auto& [button, scene] : cases) {
    SCOPED_TRACE(button);
    // The previous case has left the menu for another scene, so the menu is loaded afresh for each
    // button.
    LoadMenu();
    Click(button);
    EXPECT_TRUE(engine.RunUntil([&] { return engine.activeScene().name() == scene; }, 60));
  }
  // PLAY asks for the level selection by name; the line says so where it is not part of the game yet.
  LoadMenu();
  platform::LogCapture capture(engine.log());
  Click("PlayButton");
  engine.RunFrames(kButtonFrames + 2);
  EXPECT_TRUE(engine.activeScene().name() == "LevelSelect" || capture.Contains("LevelSelect"));
}

TEST_F(MainMenuTest, SettingsAndAboutSwapWithTheMainPanelAndAboutListsWhereEachLinkGoes) {
  Answered();
  LoadMenu();
  Click("SettingsButton");
  // 28 frames cover the button's 13-frame pulse and leave 15 for the panels to change over.
  engine.RunFrames(kButtonFrames + 15);
  EXPECT_FALSE(Shown("MainMenuUI"));
  EXPECT_TRUE(Shown("SettingsMenuUI"));
  EXPECT_TRUE(Shown("SettingsControls")) << "the settings controls are built into the panel";
  EXPECT_TRUE(Shown("SocialMediaMainMenu"));
  Click("SettingsBackButton");
  // Going back takes longer, 13 + 25 frames, because the main buttons slide in again and their
  // resting height of 0 is checked below.
  engine.RunFrames(kButtonFrames + 25);
  EXPECT_TRUE(Shown("MainMenuUI"));
  EXPECT_FALSE(Shown("SettingsMenuUI"));
  EXPECT_EQ(Object("MainMenuButtons").GetComponent<platform::ui::RectTransform>()->anchoredPosition.y, 0.0f)
      << "the buttons are back in place";

  Click("AboutButton");
  engine.RunFrames(kButtonFrames + 15);
  EXPECT_TRUE(Shown("AboutMenuUI"));
  EXPECT_FALSE(Shown("SocialMediaMainMenu"));
  EXPECT_NE(Label("AboutVersion").find(CURBSIDE_VERSION), std::string::npos);
  using Page = menus::SocialMediaOpen::Page;
  for (int i = 0; i < menus::SocialMediaOpen::kPageCount; ++i) {
    const Page page = menus::SocialMediaOpen::kPages[static_cast<std::size_t>(i)];
    // The names count from 1 and the array from 0, so AboutLink1 shows kPages[0]. Changing the
    // order of kPages therefore changes which page a numbered link opens.
    const std::string link = "AboutLink" + std::to_string(i + 1);
    EXPECT_EQ(Label(link + "Title"), menus::SocialMediaOpen::Title(page));
    EXPECT_EQ(Label(link + "Address"), menus::SocialMediaOpen::Url(page));
  }
  std::vector<std::string> opened;
  // Replacing the hook collects the addresses instead of opening them. It holds a reference to the
  // local vector, so it is good only while this test body runs.
  Object("SocialMedia").GetComponent<menus::SocialMediaOpen>()->openUrl = [&](std::string_view url) {
    opened.emplace_back(url);
  };
  Click("AboutLink7");
  // Comparing the whole vector proves that one press opened one page, and that the seventh link is
  // the privacy policy.
  EXPECT_EQ(opened, std::vector<std::string>{std::string(menus::SocialMediaOpen::Url(Page::PrivacyPolicy))});
  Click("AboutBackButton");
  engine.RunFrames(kButtonFrames + 25);
  EXPECT_FALSE(Shown("AboutMenuUI"));
  EXPECT_TRUE(Shown("SocialMediaMainMenu")) << "the social row is back";
  Click("YoutubeButton");
  EXPECT_EQ(opened.back(), menus::SocialMediaOpen::Url(Page::Youtube));
}

TEST_F(MainMenuTest, TheFreeBonusWaitsForAVideoAndPaysOnceItIsWatched) {
  Answered();
  prefs().SetInt("MoneyAmount", 100);
  LoadMenu();
  auto* bonus = Object("FreeBonusButton").GetComponent<platform::ui::Button>();
  EXPECT_FALSE(bonus->interactable) << "greyed until a video is ready";
  // The ad service needs time before a video is ready; 200 frames, a little over 3 s, is the limit
  // for it.
  ASSERT_TRUE(engine.RunUntil([&] { return bonus->interactable; }, 200));
  Click("FreeBonusButton");
  ASSERT_TRUE(backends.ads->showing());
  EXPECT_FALSE(bonus->interactable) << "no second video while one runs";
  // The limit is 960 frames, or 16 s, one second more than the 15 the sponsor card counts down
  // from.
  ASSERT_TRUE(engine.RunUntil([&] { return Shown("AdBonusUI"); }, 16 * 60));
  // The bonus is added to what was there: 100 + 3500 = 3600, and 0 + 1 rubies.
  EXPECT_EQ(prefs().GetInt("MoneyAmount"), 3600);
  EXPECT_EQ(prefs().GetInt("RubiesAmount"), 1);
  engine.RunFrames(20);
  Click("AdBonusOkButton");
  EXPECT_EQ(Label("MoneyText"), "3,600") << "the balances show the bonus";
  engine.RunFrames(kPopUpFrames);
  EXPECT_FALSE(Shown("AdBonusUI"));
}

TEST_F(MainMenuTest, TheRatingPopUpSaysNoLaterOrPaysOnceForARating) {
  Answered();
  LoadMenu();
  auto& rating = *Object("RateTheGame").GetComponent<menus::RateTheGameManager>();
  std::vector<std::string> opened;
  rating.openUrl = [&](std::string_view url) { opened.emplace_back(url); };
  // The pop-up is held by reference and asked with activeSelf, so it can be checked and shown
  // again while Find does not see it.
  platform::SceneObject& popUp = *rating.rateTheGamePopUp;
  popUp.SetActive(true);
  engine.RunFrames(20);
  Click("RateTheGameNoButton");
  engine.RunFrames(kPopUpFrames);
  EXPECT_FALSE(popUp.activeSelf());
  EXPECT_EQ(prefs().GetInt("hasRated"), 0) << "it can come back";

  popUp.SetActive(true);
  engine.RunFrames(20);
  Click("RateTheGameYesButton");
  // Yes closes the pop-up at once, so no frames are run here, unlike the 61 after No.
  EXPECT_FALSE(popUp.activeSelf());
  EXPECT_EQ(prefs().GetInt("hasRated"), 1);
  // The store began empty, so the labels show the reward alone: 5000 money and 5 rubies.
  EXPECT_EQ(Label("MoneyText"), "5,000");
  EXPECT_EQ(Label("RubiesText"), "5");
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MainMenuTest, AMenuLeftFromAPausedGameRuns) {
  Answered();
  LoadMenu();
  // A time scale of 0 is how a paused game leaves the clock. ExitGame has to set it back to 1, or
  // whatever runs on scaled time in the menu would stand still.
  engine.time().SetTimeScale(0.0f);
  Object("GameManager").GetComponent<parking::GameManager>()->ExitGame();
  engine.RunFrames(2);
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
  engine.RunFrames(25);
  EXPECT_EQ(Object("MainMenuButtons").GetComponent<platform::ui::RectTransform>()->anchoredPosition.y, 0.0f)
      << "the buttons slid in";
}

TEST_F(MainMenuTest, TheSponsorCardCoversTheMenuCountsDownAndSkipsAndTheNextVideoShowsAnotherCar) {
  content::ShowSponsorCards(engine);
  Answered();
  LoadMenu();
  auto& ads = *backends.ads;
  ASSERT_TRUE(engine.RunUntil([&] { return ads.IsReady("rewardedVideo"); }, 200));
  Click("FreeBonusButton");
  ASSERT_TRUE(Shown("SponsorCardBackdrop"));
  EXPECT_EQ(Label("SponsorCardCountdown"), "15");
  const std::string firstCar = Label("SponsorCardCarName");
  EXPECT_NE(firstCar, "");
  EXPECT_FALSE(Shown("SponsorCardSkipButton")) << "not skippable yet";

  // The card takes the presses meant for the menu under it.
  Click("QuitButton");
  // The full pulse is waited out; checking straight after the click would pass even if the press
  // had reached the button.
  engine.RunFrames(kButtonFrames);
  EXPECT_FALSE(engine.quitRequested());

  // The button appears after 5 s, when the countdown has gone from 15 to 10; the limit of 6 s
  // leaves one second to spare.
  ASSERT_TRUE(engine.RunUntil([&] { return Shown("SponsorCardSkipButton"); }, 6 * 60));
  EXPECT_EQ(Label("SponsorCardCountdown"), "10");
  Click("SponsorCardSkipButton");
  EXPECT_FALSE(ads.showing());
  EXPECT_FALSE(Shown("SponsorCardBackdrop"));
  EXPECT_FALSE(Shown("AdBonusUI")) << "a skipped video pays nothing";
  EXPECT_EQ(prefs().GetInt("MoneyAmount"), 0);

  // The next video takes longer to become ready than the first, so up to 21 s are allowed.
  ASSERT_TRUE(engine.RunUntil([&] { return ads.IsReady("rewardedVideo"); }, 21 * 60));
  Click("FreeBonusButton");
  EXPECT_NE(Label("SponsorCardCarName"), firstCar);
}

class MainMenuDebugTest : public GameTest {
 protected:
  // Options is static because it is called to build the argument for the base class, before this
  // object exists.
  MainMenuDebugTest() : GameTest(Options()) {}
  static content::SceneOptions Options() {
    content::SceneOptions options;
    options.debugControls = true;
    return options;
  }
};

TEST_F(MainMenuDebugTest, TheDeveloperControlsAskTheQuestionAndTheRatingAgain) {
  prefs().SetInt("isTutorialPopUpShown", 1);
  prefs().SetInt("hasRated", 1);
  Load("MainMenu");
  // LoadMenu belongs to the other fixture, so its 25-frame wait is repeated here.
  engine.RunFrames(25);
  Click("AskTutorialAgainButton");
  Click("AskRatingAgainButton");
  EXPECT_EQ(prefs().GetInt("isTutorialPopUpShown"), 0);
  EXPECT_EQ(prefs().GetInt("hasRated"), 0);
}

TEST_F(MainMenuTest, TheDeveloperControlsAreNotThereForAPlayer) {
  LoadMenu();
  // The search includes inactive objects, so a button that was merely hidden would still fail this
  // check.
  EXPECT_EQ(engine.activeScene().FindIncludingInactive("AskTutorialAgainButton"), nullptr);
}

}  // namespace
