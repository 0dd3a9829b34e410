#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "menus/LevelLoader.h"
#include "menus/LoadingScreenScreenshotChanger.h"
#include "menus/TipTextChanger.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "support/GameFixture.h"

namespace {

using testsupport::GameTest;

class MainMenuTest : public GameTest {};

TEST_F(MainMenuTest, FreshStoreShowsZeroBalances) {
  Load("MainMenu");
  EXPECT_EQ(Label("MoneyText"), "0");
  EXPECT_EQ(Label("RubiesText"), "0");
  EXPECT_EQ(engine.Find("LoadingScreen"), nullptr) << "the loading screen waits hidden";
}

TEST_F(MainMenuTest, TheFirstStartChoosesCarOneAndALaterStartKeepsTheChoice) {
  Load("MainMenu");
  EXPECT_EQ(prefs().GetInt("carSel"), 1) << "the first drive has a car";
  EXPECT_EQ(prefs().GetString("theLicensePlate"), "LX2740");
  prefs().SetInt("carSel", 7);
  prefs().SetInt("chosenColorAudi", 5);
  Load("MainMenu");
  EXPECT_EQ(prefs().GetInt("carSel"), 7);
  EXPECT_EQ(prefs().GetInt("chosenColorAudi"), 5);
}

TEST_F(MainMenuTest, StoredBalancesAreGroupedByThousands) {
  prefs().SetInt("MoneyAmount", 1250000);
  prefs().SetInt("RubiesAmount", -3);
  Load("MainMenu");
  EXPECT_EQ(Label("MoneyText"), "1,250,000");
  EXPECT_EQ(Label("RubiesText"), "-3");
}

TEST_F(MainMenuTest, ParkingModeLoadsTheParkingCityBehindAMovingLoadingScreen) {
  Load("MainMenu");
  Click("ParkingModeButton");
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
  while (engine.activeScene().name() == "MainMenu" && labels.size() < 30) {
    labels.push_back(Label("LoadingText"));
    bar.push_back(Object("LoadingBar").GetComponent<platform::ui::Slider>()->value());
    engine.RunFrames(1);
  }
  EXPECT_EQ(engine.activeScene().name(), "ParkingCity");
  EXPECT_EQ(engine.activeScene().buildIndex(), 6);
  EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
  const std::set<std::string> distinct(labels.begin(), labels.end());
  EXPECT_GE(distinct.size(), 4u) << "the bar moves through the stages";
  // The switch happens in the frame that reaches 100%, so the last picture of the screen shows less.
  std::vector<int> percents;
  for (const std::string& l : labels) percents.push_back(std::stoi(l.substr(8)));
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  EXPECT_GE(percents.back(), 75);
}

TEST_F(MainMenuTest, AnUnknownBuildIndexKeepsTheMenu) {
  Load("MainMenu");
  platform::LogCapture capture(engine.log());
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
  for (int round = 0; round < 200 && (tips.size() < 4 || pictures.size() < 6); ++round) {
    // Each menu load shows a fresh loading screen whose behaviours start when it appears.
    platform::SceneObject& screen = *engine.activeScene().FindIncludingInactive("LoadingScreen");
    screen.SetActive(true);
    engine.RunFrames(1);
    tips.insert(Object("TipText").GetComponent<menus::TipTextChanger>()->tipTextSelected);
    pictures.insert(
        Object("LoadingScreenImage").GetComponent<menus::LoadingScreenScreenshotChanger>()->screenshotSelected);
    Load("MainMenu");
  }
  EXPECT_EQ(tips, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(pictures, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(MainMenuTest, QuitAsksTheEngineToStop) {
  Load("MainMenu");
  Click("QuitButton");
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
