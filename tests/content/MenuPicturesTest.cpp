// Pictures of the main menu and what opens over it — the settings and about panels, the first-start
// question, the rating and bonus pop-ups — and of the sponsor card a rewarded video shows, saved
// under pictures/ for people to look at and checked where it matters.

#include <gtest/gtest.h>

#include <string>

#include "content/ui/SponsorCard.h"
#include "platform/input/InputSystem.h"
#include "platform/services/LocalAdService.h"
#include "state/ContentNames.h"
#include "support/PictureFixture.h"

namespace {

using testsupport::Dark;
using testsupport::Image;
using testsupport::Share;
using testsupport::White;

// The limit on blue is what keeps white out: (1, 1, 1) passes on red and green but not on b <
// 0.45. Each predicate judges one pixel, and Share gives the part of a rectangle that passes.
bool Gold(glm::vec3 c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f; }
bool Green(glm::vec3 c) { return c.g > 0.6f && c.r < 0.4f; }

class MenuPicturesTest : public testsupport::PictureTest {
 protected:
  void Menu(bool answered) {
    engine->prefs().SetInt("isTutorialPopUpShown", answered ? 1 : 0);
    engine->scenes().LoadScene(state::kMainMenuScene);
    // The load is carried out here and not in the next frame, so callers can name objects of the
    // new scene straight away, as ThePopUps does with the rating pop-up.
    engine->scenes().ProcessLoads();
  }
  void Press(const char* name) {
    auto& script = backends.input->scripted();
    script.MoveMouse(RectOf(name).center());
    script.MouseDown();
    // One frame must run with the button held, or the press and release would fall together; the
    // picture is only a by-product. The release is taken up by the frames of the caller's next
    // Shoot.
    Shoot("menu_press", 1);
    script.MouseUp();
  }
};

TEST_F(MenuPicturesTest, TheMenuAndItsPanels) {
  Menu(true);
  const Image main = Shoot("menu_main", 30);
  EXPECT_GT(Share(main, RectOf("Title"), White), 0.08f) << "the title's letters";
  EXPECT_GT(Share(main, RectOf("ParkingModeButton"), Green), 0.4f) << "a green button";
  EXPECT_GT(Share(main, RectOf("InstagramButton"), [](glm::vec3 c) { return c.r > 0.8f && c.g < 0.4f; }), 0.3f)
      << "the social row's red round button";
  EXPECT_GT(Share(main, RectOf("InstagramButton"), White), 0.05f) << "and its glyph";

  Press("SettingsButton");
  const Image settings = Shoot("menu_settings", 30);
  EXPECT_GT(Share(settings, RectOf("SettingsMenuCard"), Dark), 0.5f) << "the settings card";
  EXPECT_GT(Share(settings, RectOf("SettingsMenuCardTitle"), White), 0.05f);
  Press("SettingsBackButton");
  // The 40 frames let the main buttons return to their places, because the next Press aims at the
  // centre of the button's rectangle as it is at that moment.
  Shoot("menu_back", 40);

  Press("AboutButton");
  const Image about = Shoot("menu_about", 30);
  EXPECT_GT(Share(about, RectOf("AboutLink1Address"), Gold), 0.03f) << "each link says where it goes";
  EXPECT_GT(Share(about, RectOf("AboutVersion"), White), 0.03f);
}

TEST_F(MenuPicturesTest, ThePopUps) {
  Menu(false);
  const Image question = Shoot("menu_tutorial_question", 30);
  EXPECT_GT(Share(question, RectOf("TutorialYesButton"), Green), 0.4f);
  EXPECT_GT(Share(question, RectOf("TutorialQuestion"), White), 0.05f);

  // Loading again with the question answered gives a menu without it, so the rating pop-up is
  // pictured alone.
  Menu(true);
  Named("RateTheGamePopUp").SetActive(true);
  const Image rating = Shoot("menu_rating", 30);
  EXPECT_GT(Share(rating, RectOf("RateTheGameRewardText"), Gold), 0.05f) << "the reward for a rating";

  // The rating pop-up is hidden first so that it cannot cover the bonus panel.
  Named("RateTheGamePopUp").SetActive(false);
  Named(state::kAdBonusPanelName).SetActive(true);
  const Image bonus = Shoot("menu_watched_ad", 30);
  EXPECT_GT(Share(bonus, RectOf("AdBonusOkButton"), Green), 0.4f);
}

TEST_F(MenuPicturesTest, TheSponsorCardOfARewardedVideo) {
  content::ShowSponsorCards(*engine);
  Menu(true);
  ASSERT_NE(backends.ads, nullptr);
  // 130 frames at 60 a second are about 2.17 s, just past the 2 s needed.
  Shoot("menu_before_video", 130);  // a video is ready 2 s after the service starts
  ASSERT_TRUE(backends.ads->IsReady("rewardedVideo"));
  // The video is started on the service itself, so this picture does not depend on the bonus
  // button.
  backends.ads->Show("rewardedVideo");
  const Image card = Shoot("sponsor_card", 2);
  EXPECT_GT(Share(card, RectOf("SponsorCardCarName"), White), 0.05f) << "the car's name";
  EXPECT_GT(Share(card, RectOf("SponsorCardPrice"), Gold), 0.03f) << "its price";
  EXPECT_GT(Share(card, RectOf("SponsorCardCountdown"), White), 0.03f) << "the seconds left";
  EXPECT_EQ(engine->Find("SponsorCardSkipButton"), nullptr) << "no skipping yet";
  EXPECT_GT(Share(card, RectOf("Title"), Dark), 0.95f) << "the menu is covered";

  // With the 2 frames already run this makes 302, just over the 5 s after which the card can be
  // skipped.
  const Image skippable = Shoot("sponsor_card_skippable", 5 * 60);
  EXPECT_GT(Share(skippable, RectOf("SponsorCardSkipButton"), White), 0.3f) << "the SKIP button";
}

}  // namespace
