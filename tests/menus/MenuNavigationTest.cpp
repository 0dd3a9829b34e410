// The main menu's behaviours on a small scene of their own: each button's clip at once and its action
// only after the wait, a second press a second time; the three panels and the social row; the safe
// area's anchors; the links handed to the link hook.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "menus/ButtonAnimationsManagerScript.h"
#include "menus/LevelLoader.h"
#include "menus/RateTheGameManager.h"
#include "menus/SafeArea.h"
#include "menus/SettingsMenuUI.h"
#include "menus/SocialMediaOpen.h"
#include "menus/TutorialManagerScript.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "state/SavedKeys.h"
#include "support/EngineFixture.h"

namespace {

using menus::ButtonAnimationsManagerScript;
using menus::SettingsMenuUI;
using platform::Ref;
using platform::SceneObject;
using platform::anim::Animation;
using platform::anim::AnimationClip;

// Turns waits in seconds into frames: 0.2 s is 12 frames and 1.0 s is 60.
constexpr int kFramesPerSecond = 60;

// The fixture registers scenes that only count their loads, and Menu builds the menu objects in
// the active scene. Tests then press buttons by calling methods and move time on with RunFrames.
class MenuNavigationTest : public testsupport::EngineTest {
 protected:
  MenuNavigationTest() {
    // Scenes the buttons load: each counts the loads started.
    // Each counts the loads started, and takes a few frames to build, as a real scene does.
    for (const auto& [name, index] : {std::pair{"CarShop", 7}, std::pair{"ParkingCity", 6}})
      engine.scenes().Register({name, index, [this, name = std::string(name)](platform::SceneStages& stages) {
                                  // Counted when the build function is called, before its stages
                                  // run, so a load shows up here as soon as it starts. The name is
                                  // captured as a string of its own because the function outlives
                                  // the loop.
                                  ++loads[name];
                                  // The empty stages keep the load from completing at once, so the
                                  // menu is still there when a second press comes due a few frames
                                  // later.
                                  for (int i = 0; i < 30; ++i) stages.Add([](platform::Scene&) {});
                                }});
    // An empty scene, loaded between table rows to clear away the previous menu.
    engine.scenes().Register({"Blank", 50, nullptr});
  }

  // An object with an Animation holding the named clips.
  Animation& Clips(const std::string& name, std::initializer_list<std::string_view> clips) {
    // Each clip lasts 0.2 s, as long as the shorter of the two button waits.
    auto& animation = scene().CreateObject(name).AddComponent<Animation>();
    for (std::string_view clip : clips) animation.AddClip(AnimationClip(std::string(clip), 0.2f));
    return animation;
  }

  // The menu as the scene wires it, with the game manager's operations counted.
  ButtonAnimationsManagerScript& Menu() {
    // Builds everything in the active scene and reassigns the fixture's references, so after a
    // second call they point at the newest menu. A caller that builds more than one should load an
    // empty scene in between, because some objects are looked up by name.
    auto& panels = scene().CreateObject("SettingsMenu").AddComponent<SettingsMenuUI>();
    mainPanel = scene().CreateObject("MainMenuUI");
    settingsPanel = scene().CreateObject("SettingsMenuUI");
    aboutPanel = scene().CreateObject("AboutMenuUI");
    socialRow = scene().CreateObject("SocialMediaMainMenu");
    settingsPanel->SetActive(false);
    aboutPanel->SetActive(false);
    panels.mainMenuUI = mainPanel;
    panels.settingsMenuUI = settingsPanel;
    panels.aboutMenuUI = aboutPanel;
    panels.socialMediaMainMenu = socialRow;
    // Settings and about each get an Animation of their own, so a test can tell which panel's clip
    // is playing.
    panels.settingsMenuAnimationObj =
        Clips("SettingsClips", {SettingsMenuUI::kSettingsEnterClip, SettingsMenuUI::kSettingsExitClip});
    panels.aboutMenuAnimationObj =
        Clips("AboutClips", {SettingsMenuUI::kAboutEnterClip, SettingsMenuUI::kAboutExitClip});

    auto& menu = scene().CreateObject("ButtonAnimationsManager").AddComponent<ButtonAnimationsManagerScript>();
    menu.settingsMenuObj = panels.object();
    menu.levelLoaderObj = scene().CreateObject("LevelLoader").AddComponent<menus::LevelLoader>().object();
    auto& rating = scene().CreateObject("RateTheGame").AddComponent<menus::RateTheGameManager>();
    rateTheGamePopUp = scene().CreateObject("RateTheGamePopUp");
    rating.rateTheGamePopUp = rateTheGamePopUp;
    menu.rateTheGameObj = rating.object();
    auto& tutorial = scene().CreateObject("TutorialManager").AddComponent<menus::TutorialManagerScript>();
    tutorialPopUp = scene().CreateObject("TutorialPopUp");
    tutorial.tutorialPopUp = tutorialPopUp;
    menu.tutorialPopUpObj = tutorial.object();
    // The fixture keeps no reference to this object. The table finds it by its name, so the name
    // here and the one in the "watched ad ok" row must agree.
    menu.watchedAnAdPopUpObj = scene().CreateObject("AdBonusUI");

    // Makes an object that holds just the common button clip. Every button has its own, so a press
    // that animates the wrong button fails the check.
    const auto button = [&](const char* name) { return Ref<Animation>(Clips(name, {menu.kButtonClip})); };
    menu.garageButtonAnimObj = button("GarageButton");
    menu.carShopButtonAnimObj = button("CarShopButton");
    menu.parkingModeButtonAnimObj = button("ParkingModeButton");
    menu.playButtonAnimObj = button("PlayButton");
    menu.quitButtonAnimObj = button("QuitButton");
    // One Animation for the whole button group. The settings and about buttons both play their
    // exit clip on it.
    menu.settingsButtonAnimObj = Clips("MainMenuButtons", {menu.kGroupOutClip, menu.kGroupInClip});
    // The same Animation as the settings panel's, so the back button's clip is the panel's own
    // exit clip.
    menu.settingsMenuBackButtonAnimObj = panels.settingsMenuAnimationObj;
    menu.rateTheGamePopUpAnimObj = Clips("RateClips", {menu.kRateTheGameExitClip});
    menu.tutorialPopUpAnimObj = Clips("TutorialClips", {menu.kTutorialExitClip});
    menu.watchedAnAdPopUpAnimObj = Clips("WatchedAdClips", {menu.kWatchedAdExitClip});
    // Counting hooks take the place of the real operations, so a press neither starts a game nor
    // quits the test program.
    menu.gameManager = {.LoadCarSelector = [this] { ++calls["LoadCarSelector"]; },
                        .PlayGame = [this] { ++calls["PlayGame"]; },
                        .QuitGame = [this] { ++calls["QuitGame"]; }};
    // The components start in this frame, which also sets the button group's entering clip going.
    // Fields set later would miss the start.
    engine.RunFrames(1);  // started
    return menu;
  }

  // Read with operator[], so a name that was never counted gives 0.
  std::map<std::string, int> loads;
  std::map<std::string, int> calls;
  Ref<SceneObject> mainPanel, settingsPanel, aboutPanel, socialRow, rateTheGamePopUp, tutorialPopUp;
};

// Each row is checked at three moments: the clip right after the press, no action shortly before
// the wait ends, and the action shortly after it.
TEST_F(MenuNavigationTest, EachButtonPlaysItsClipAtOnceAndActsOnlyAfterItsWait) {
  using Op = void (ButtonAnimationsManagerScript::*)();
  struct Case {
    const char* what;
    Op press;
    // A pointer to the member, not to an Animation, because every row builds a new menu and the
    // field has to be read from that one.
    Ref<Animation> ButtonAnimationsManagerScript::*animation;
    std::string_view clip;
    double wait;
    // Whether the action has happened.
    std::function<bool()> acted;
  };
  using B = ButtonAnimationsManagerScript;
  // The lambdas capture the fixture and read its members when called, so they see the counters and
  // panels of the current row although the table is built before any menu exists.
  const Case cases[] = {
      {"garage", &B::PlayGarageButtonAnimation, &B::garageButtonAnimObj, B::kButtonClip, 0.2,
       [this] { return calls["LoadCarSelector"] == 1; }},
      {"car shop", &B::PlayCarShopButtonAnimation, &B::carShopButtonAnimObj, B::kButtonClip, 0.2,
       [this] { return loads["CarShop"] == 1; }},
      {"parking mode", &B::PlayParkingModeButtonAnimation, &B::parkingModeButtonAnimObj, B::kButtonClip, 0.2,
       [this] { return loads["ParkingCity"] == 1; }},
      {"play", &B::PlayLevelSelectButtonAnimation, &B::playButtonAnimObj, B::kButtonClip, 0.2,
       [this] { return calls["PlayGame"] == 1; }},
      {"quit", &B::PlayQuitButtonAnimation, &B::quitButtonAnimObj, B::kButtonClip, 0.2,
       [this] { return calls["QuitGame"] == 1; }},
      {"settings", &B::PlaySettingsButtonAnim, &B::settingsButtonAnimObj, B::kGroupOutClip, 0.2,
       [this] { return settingsPanel->activeSelf() && !mainPanel->activeSelf(); }},
      {"about", &B::PlayAboutButtonAnim, &B::settingsButtonAnimObj, B::kGroupOutClip, 0.2,
       [this] { return aboutPanel->activeSelf() && !socialRow->activeSelf(); }},
      {"settings back", &B::PlaySettingsButtonExitAnim, &B::settingsMenuBackButtonAnimObj, B::kSettingsExitClip, 0.2,
       [this] { return mainPanel->activeSelf() && !settingsPanel->activeSelf(); }},
      {"rating no", &B::PlayRateTheGamePopUpExitAnim, &B::rateTheGamePopUpAnimObj, B::kRateTheGameExitClip, 1.0,
       [this] { return !rateTheGamePopUp->activeSelf(); }},
      {"tutorial no", &B::PlayTutorialPopUpExitAnim, &B::tutorialPopUpAnimObj, B::kTutorialExitClip, 1.0,
       [this] { return !tutorialPopUp->activeSelf() && prefs().GetInt(state::keys::isTutorialPopUpShown) == 1; }},
      {"watched ad ok", &B::PlayWatchedAdOkButton, &B::watchedAnAdPopUpAnimObj, B::kWatchedAdExitClip, 1.0,
       [this] { return engine.Find("AdBonusUI") == nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the previous row's menu, so that lookups by name and the pop-up checks meet only
    // this row's objects.
    ASSERT_TRUE(engine.scenes().LoadScene("Blank"));
    engine.RunFrames(1);
    // Counts and saved values would otherwise carry over: the "tutorial no" row, for one, checks a
    // flag that must not already be set.
    loads.clear();
    calls.clear();
    prefs().DeleteAll();
    ButtonAnimationsManagerScript& menu = Menu();
    // Menu leaves the main panel shown and the settings hidden, which is just what this row
    // expects at the end. Without the swap the check before the wait would find the action already
    // done.
    if (c.press == &B::PlaySettingsButtonExitAnim) {  // back from an open settings panel
      mainPanel->SetActive(false);
      settingsPanel->SetActive(true);
    }
    (menu.*c.press)();
    EXPECT_TRUE((menu.*c.animation)->IsPlaying(c.clip)) << "the clip plays at once";
    // Adding 0.5 rounds to the nearest frame instead of cutting off, so a product slightly under a
    // whole number does not lose one.
    const int waitFrames = static_cast<int>(c.wait * kFramesPerSecond + 0.5);
    // Stops two frames early and ends one frame late, which leaves room for the exact frame in
    // which the wait runs out. For 0.2 s the checks fall after frames 10 and 13, for 1.0 s after
    // frames 58 and 61.
    engine.RunFrames(waitFrames - 2);
    EXPECT_FALSE(c.acted()) << "nothing before the wait is over";
    engine.RunFrames(3);
    EXPECT_TRUE(c.acted()) << "the action once it is";
  }
}

// Each press has its own wait of 12 frames, neither replacing nor blocking the other. The presses
// come at frames 0 and 3 and so act around frames 12 and 15; the checks at frames 9, 13 and 16 see
// 0, 1 and 2 loads.
TEST_F(MenuNavigationTest, ASecondPressWithinTheWaitLoadsASecondTime) {
  ButtonAnimationsManagerScript& menu = Menu();
  menu.PlayCarShopButtonAnimation();
  engine.RunFrames(3);
  menu.PlayCarShopButtonAnimation();
  engine.RunFrames(6);
  EXPECT_EQ(loads["CarShop"], 0);
  engine.RunFrames(4);
  EXPECT_EQ(loads["CarShop"], 1);
  engine.RunFrames(3);
  EXPECT_EQ(loads["CarShop"], 2);
}

// The entering clip plays on the same Animation as the leaving one, so these checks also show that
// one takes over from the other.
TEST_F(MenuNavigationTest, TheButtonGroupEntersWhenTheMenuStartsAndWhenAPanelCloses) {
  ButtonAnimationsManagerScript& menu = Menu();
  EXPECT_TRUE(menu.settingsButtonAnimObj->IsPlaying(menu.kGroupInClip));
  menu.PlaySettingsButtonAnim();
  EXPECT_TRUE(menu.settingsButtonAnimObj->IsPlaying(menu.kGroupOutClip));
  // Longer than the 12-frame wait, so the settings panel is open before the back button is
  // pressed.
  engine.RunFrames(15);
  menu.PlaySettingsButtonExitAnim();
  EXPECT_FALSE(menu.settingsButtonAnimObj->IsPlaying(menu.kGroupInClip)) << "only once the panel has gone";
  // One frame past the wait of the back button. By then the main panel is back and the group
  // enters again.
  engine.RunFrames(13);
  EXPECT_TRUE(menu.settingsButtonAnimObj->IsPlaying(menu.kGroupInClip));
}

// Calls the panel component directly, without a button's wait: opening a panel takes effect at
// once, and only the return to the main panel is delayed.
TEST_F(MenuNavigationTest, PanelsSwitchWithTheirClipsAndAboutHidesTheSocialRowUntilItCloses) {
  Menu();
  auto& panels = *engine.Find("SettingsMenu")->GetComponent<SettingsMenuUI>();
  // Reads the flags in the order main, settings, about, social row, so one comparison covers all
  // four objects.
  const auto shown = [&] {
    return std::vector<bool>{mainPanel->activeSelf(), settingsPanel->activeSelf(), aboutPanel->activeSelf(),
                             socialRow->activeSelf()};
  };
  using V = std::vector<bool>;
  panels.ActivateSettingsMenuUI();
  EXPECT_EQ(shown(), (V{false, true, false, true})) << "the social row stays with the settings";
  EXPECT_TRUE(panels.settingsMenuAnimationObj->IsPlaying(SettingsMenuUI::kSettingsEnterClip));

  // Opened straight from the settings, so the settings panel has to be hidden here too, not just
  // the main one.
  panels.ActivateAboutMenuUI();
  EXPECT_EQ(shown(), (V{false, false, true, false}));
  EXPECT_TRUE(panels.aboutMenuAnimationObj->IsPlaying(SettingsMenuUI::kAboutEnterClip));

  panels.ActivateMainMenuUI();
  // Both exit clips start although only the about panel is open, because the return does not
  // depend on which panel was showing.
  EXPECT_TRUE(panels.aboutMenuAnimationObj->IsPlaying(SettingsMenuUI::kAboutExitClip));
  EXPECT_TRUE(panels.settingsMenuAnimationObj->IsPlaying(SettingsMenuUI::kSettingsExitClip));
  EXPECT_EQ(shown(), (V{false, false, true, false})) << "the exit clips play before the main panel comes back";
  engine.RunFrames(13);
  EXPECT_EQ(shown(), (V{true, false, false, true})) << "the social row is back";
}

// The reference is emptied after start-up. The about panel must still open, so a missing object
// may not cut the switch short.
TEST_F(MenuNavigationTest, AMissingPanelIsNamedInTheLogAndTheOthersStillSwitch) {
  Menu();
  auto& panels = *engine.Find("SettingsMenu")->GetComponent<SettingsMenuUI>();
  panels.socialMediaMainMenu = {};
  platform::LogCapture capture(engine.log());
  panels.ActivateAboutMenuUI();
  EXPECT_TRUE(aboutPanel->activeSelf());
  EXPECT_TRUE(capture.Contains("socialMediaMainMenu is not set"));
}

// The safe rectangle is x, y, width, height in pixels. The lower anchor is its corner divided by
// the screen size, the upper one the corner plus the extent: 100 / 2000 = 0.05 and (100 + 1800) /
// 2000 = 0.95. In the last row -10 is raised to 0, and 1090 / 1000 and 600 / 500 are lowered to 1.
TEST_F(MenuNavigationTest, SafeAreaAnchorsAreTheSafeRectOverTheScreen) {
  struct Case {
    const char* what;
    glm::ivec2 screen;
    glm::vec4 safe;
    glm::vec2 min, max;
  };
  const Case cases[] = {
      {"a desktop window: all of it", {1280, 720}, {0, 0, 1280, 720}, {0, 0}, {1, 1}},
      {"a notch on the left, a bar at the bottom", {2000, 1000}, {100, 0, 1800, 950}, {0.05f, 0}, {0.95f, 0.95f}},
      {"a camera hole at the top", {1000, 2000}, {0, 80, 1000, 1880}, {0, 0.04f}, {1, 0.98f}},
      {"nothing reported: the whole screen", {1280, 720}, {0, 0, 0, 0}, {0, 0}, {1, 1}},
      {"larger than the screen: clamped", {1000, 500}, {-10, 0, 1100, 600}, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the component is added, because the anchors are worked out at that moment: no
    // frame runs between here and the checks.
    engine.SetScreenSize(c.screen, c.safe);
    SceneObject& panel = scene().CreateObject("Panel");
    // Added before SafeArea, which writes its result into this component's anchors.
    auto& rect = panel.AddComponent<platform::ui::RectTransform>();
    auto& fit = panel.AddComponent<menus::SafeArea>();
    EXPECT_NEAR(rect.anchorMin.x, c.min.x, 1e-5f);
    EXPECT_NEAR(rect.anchorMin.y, c.min.y, 1e-5f);
    EXPECT_NEAR(rect.anchorMax.x, c.max.x, 1e-5f);
    EXPECT_NEAR(rect.anchorMax.y, c.max.y, 1e-5f);
    // Compared exactly, because the component's own fields must hold the very values it wrote to
    // the rectangle.
    EXPECT_EQ(fit.minAnchor, rect.anchorMin);
    EXPECT_EQ(fit.maxAnchor, rect.anchorMax);
  }
}

// Nothing asks for a new fit; one frame after the change is enough for the component to notice it.
// The new anchors are 100 / 2000 = 0.05 and 1900 / 2000 = 0.95.
TEST_F(MenuNavigationTest, SafeAreaFitsAgainWhenTheScreenTurns) {
  engine.SetScreenSize({2000, 1000}, {0, 0, 2000, 1000});
  SceneObject& panel = scene().CreateObject("Panel");
  auto& rect = panel.AddComponent<platform::ui::RectTransform>();
  panel.AddComponent<menus::SafeArea>();
  engine.RunFrames(1);
  engine.SetScreenSize({1000, 2000}, {0, 100, 1000, 1800});
  engine.RunFrames(1);
  EXPECT_NEAR(rect.anchorMin.y, 0.05f, 1e-5f);
  EXPECT_NEAR(rect.anchorMax.y, 0.95f, 1e-5f);
}

// Pairs every method with the page it should open, so two methods with swapped pages would fail.
TEST_F(MenuNavigationTest, EachLinkHandsItsOwnAddressToTheLinkHook) {
  auto& social = scene().CreateObject("SocialMedia").AddComponent<menus::SocialMediaOpen>();
  std::vector<std::string> opened;
  // Takes the place of the real link opening and keeps a copy of each address, so no browser
  // starts during the test.
  social.openUrl = [&](std::string_view url) { opened.emplace_back(url); };
  using S = menus::SocialMediaOpen;
  using Page = S::Page;
  const std::pair<void (S::*)(), Page> links[] = {
      {&S::OpenInstagram, Page::Instagram},
      {&S::OpenFacebook, Page::Facebook},
      {&S::OpenTwitter, Page::Twitter},
      {&S::OpenYoutube, Page::Youtube},
      {&S::OpenMakerWebsite, Page::MakerWebsite},
      {&S::OpenTermsAndConditions, Page::TermsAndConditions},
      {&S::OpenPrivacyPolicy, Page::PrivacyPolicy},
  };
  std::set<std::string> distinct;
  for (const auto& [open, page] : links) {
    SCOPED_TRACE(std::string(S::Title(page)));
    // Emptied for each link, so a size of one means exactly one call by this method.
    opened.clear();
    (social.*open)();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], S::Url(page));
    EXPECT_TRUE(opened[0].starts_with("https://")) << opened[0];
    EXPECT_FALSE(S::Title(page).empty());
    distinct.insert(opened[0]);
  }
  // A set drops duplicates, so two pages sharing one address would leave it smaller than the
  // table.
  EXPECT_EQ(distinct.size(), std::size(links)) << "seven different pages";
}

}  // namespace
