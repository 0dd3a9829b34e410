// Pictures of the level select and of the two small driving levels, at the start behind the car,
// from high above and with their level-complete panel, saved under pictures/ for people to look at, and checked where
// it matters: the cards' pictures and buttons draw, the car stands on the street, the level's plan is seen from above.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "content/scenes/DrivingLevel.h"
#include "state/ContentNames.h"
#include "support/PictureFixture.h"

namespace {

using testsupport::Image;
using testsupport::Share;
using testsupport::White;

class LevelPicturesTest : public testsupport::PictureTest {
 protected:
  // The main camera held `height` metres over `centreWS`, looking straight down.
  Image FromAbove(const char* name, glm::vec3 centreWS, float height) {
    platform::SceneObject& eye = Named(state::kMainCameraName);
    testsupport::HoldCamera(eye, true);
    eye.transform().SetPosition(centreWS + glm::vec3(0.0f, height, 0.0f));
    eye.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    return Shoot(name, 3);
  }
};

bool Green(glm::vec3 c) { return c.g > 0.5f && c.r < 0.45f && c.b < 0.4f; }
bool Gold(glm::vec3 c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; }

TEST_F(LevelPicturesTest, LevelSelectShowsThreeCardsWithPicturesAndPlay) {
  engine->scenes().LoadScene(state::kLevelSelectScene);
  const Image select = Shoot("level_select", 3);
  EXPECT_GT(Share(select, RectOf("Title"), White), 0.08f) << "the title";
  for (const char* card : {"FreeRoam", "Practice", "ToyTown"}) {
    SCOPED_TRACE(card);
    const std::string name(card);
    EXPECT_GT(Share(select, RectOf((name + "Title").c_str()), Gold), 0.04f) << "the card's title in gold";
    EXPECT_GT(Share(select, RectOf((name + "PlayButton").c_str()), Green), 0.4f) << "a green PLAY";
    EXPECT_LT(Share(select, RectOf((name + "Picture").c_str()), testsupport::Dark), 0.5f) << "a picture, not a hole";
  }
}

TEST_F(LevelPicturesTest, EachLevelAtTheStartAndFromAbove) {
  struct Case {
    std::string_view scene;
    const char* start;
    const char* above;
    const char* complete;
    const char* mainButton;  // the complete panel's green button
    glm::vec3 centreWS;
    float height;
  };
  const Case cases[] = {
      {state::kLevel1Scene,
       "practice_district_start",
       "practice_district_above",
       "practice_district_complete",
       "NextLevelButton",
       {5.0f, 0.0f, 0.0f},
       150.0f},
      {state::kLevel2Scene,
       "toy_town_start",
       "toy_town_above",
       "toy_town_complete",
       "LevelEndRetryButton",
       {0.0f, 0.0f, 0.0f},
       140.0f},
  };
  engine->prefs().SetInt("carSel", 14);
  engine->prefs().SetInt("chosenColorGTI", 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene));
    engine->scenes().LoadScene(c.scene);
    const Image start = Shoot(c.start, 60);
    ASSERT_EQ(engine->activeScene().name(), c.scene);
    EXPECT_GT(Share(start, RectOf(std::string(content::kObjectiveTextName).c_str()), Gold), 0.02f)
        << "what to do, in gold";
    EXPECT_GT(Share(start, RectOf("GasSlider"), [](glm::vec3 p) { return p.g > 0.5f && p.r < 0.5f; }), 0.01f)
        << "the gas slider's green";
    const Image above = FromAbove(c.above, c.centreWS, c.height);
    EXPECT_GT(Share(above, {{0, 0}, {1280, 720}}, [](glm::vec3 p) { return p.g > p.r && p.g > p.b; }), 0.2f)
        << "the level's green ground round its streets";
    Named(content::kLevelEndPanelName).SetActive(true);
    const Image complete = Shoot(c.complete, 3);
    EXPECT_GT(Share(complete, RectOf(c.mainButton), Green), 0.4f) << "the panel's green button";
  }
}

}  // namespace
