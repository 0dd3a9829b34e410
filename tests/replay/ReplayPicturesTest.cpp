// The replay screen as the player sees it, saved as pictures/replay_*.png: the car from a cinematic
// viewpoint with the controls bar (pause, 1x, 2x, the scrub bar and clock, EXIT) over the city, the
// HUD and the driving controls gone; then paused, the button reading PLAY. And the main menu's
// REPLAYS panel with four kept parks (pictures/replays_*.png).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <utility>

#include "content/city/CityLayout.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "replay/DriveRecorder.h"
#include "replay/ReplayLibrary.h"
#include "replay/ReplayScreen.h"
#include "replay/ReplayShelf.h"
#include "state/ContentNames.h"
#include "support/PictureFixture.h"
#include "support/SharedCity.h"

namespace {

using testsupport::Image;
using testsupport::Share;
using testsupport::White;

class ReplayPicturesTest : public testsupport::SharedCity<testsupport::PictureTest> {};

TEST_F(ReplayPicturesTest, TheReplayScreenOverTheCity) {
  StartCity(10);
  Shoot("replay_before", 90);  // the car spawns and settles
  platform::SceneObject* car = engine->FindWithTag(state::kPlayerCarTag);
  ASSERT_NE(car, nullptr);
  // Down the street from the start and a little to the right.
  auto& keys = backends.input->scripted();
  keys.KeyDown(platform::input::Key::W);
  for (int i = 0; i < 150; ++i) engine->Frame(1.0f / 60.0f);
  keys.KeyDown(platform::input::Key::D);
  for (int i = 0; i < 40; ++i) engine->Frame(1.0f / 60.0f);
  keys.KeyUp(platform::input::Key::D);
  keys.KeyUp(platform::input::Key::W);
  keys.KeyDown(platform::input::Key::S);
  for (int i = 0; i < 60; ++i) engine->Frame(1.0f / 60.0f);
  keys.KeyUp(platform::input::Key::S);

  replay::Replay drive = car->GetComponent<replay::DriveRecorder>()->Take();
  drive.header.car = 10;
  auto& screen = *Named("ReplayScreen").GetComponent<replay::ReplayScreen>();
  ASSERT_TRUE(screen.Open(std::move(drive)));

  const Image playing = Shoot("replay_playing", 100);
  EXPECT_FALSE(Named("HudCanvas").activeInHierarchy());
  EXPECT_GT(Share(playing, RectOf("ReplayExitButton"), [](glm::vec3 c) { return c.r > 0.6f && c.g < 0.4f; }), 0.3f)
      << "the red EXIT button";
  EXPECT_GT(Share(playing, RectOf("ReplayClock"), White), 0.02f) << "the clock";

  screen.TogglePause();
  Shoot("replay_paused", 3);
  EXPECT_EQ(screen.pauseLabel->text, "PLAY");
  screen.PlayFast();
  Shoot("replay_fast", 40);
  screen.Exit();
  Shoot("replay_after_exit", 3);
  EXPECT_TRUE(Named("HudCanvas").activeInHierarchy());
}

}  // namespace

namespace {

class MenuReplaysPicturesTest : public testsupport::PictureTest {};

TEST_F(MenuReplaysPicturesTest, TheReplaysPanelListsTheKeptParks) {
  const auto folder = std::filesystem::temp_directory_path() / "curbside-replays-picture";
  std::filesystem::remove_all(folder);
  replay::ReplayLibrary library(folder, engine->log());
  const std::pair<int, float> parks[] = {{0, 41.0f}, {1, 28.5f}, {0, 63.2f}, {2, 19.0f}};
  int car = 3;
  for (auto [hits, seconds] : parks) {
    replay::Replay r;
    r.header.car = car++;
    r.header.hits = hits;
    r.header.seconds = seconds;
    r.header.date = 1798243200 + 86400 * car;
    r.keyframes.push_back({0, {}});
    r.steps.resize(10);
    library.Offer(r);
  }
  engine->prefs().SetInt("isTutorialPopUpShown", 1);
  engine->scenes().LoadScene(state::kMainMenuScene);
  Shoot("replays_menu", 40);
  auto& shelf = *Named("ReplaysPanel").GetComponent<replay::ReplayShelf>();
  shelf.folder = folder;
  Named("ReplaysButton").GetComponent<platform::ui::Button>()->onClick.Invoke();
  const Image panel = Shoot("replays_panel", 20);
  EXPECT_EQ(shelf.entries().size(), 4u);
  EXPECT_GT(Share(panel, RectOf("ReplayRow1PlayButton"), [](glm::vec3 c) { return c.g > 0.6f && c.r < 0.4f; }), 0.3f)
      << "the green PLAY of the best park";
  std::filesystem::remove_all(folder);
}

}  // namespace
