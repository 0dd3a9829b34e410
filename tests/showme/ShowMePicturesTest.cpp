// The parking city with SHOW ME: the pause panel with its SHOW ME button, and the game's driver at the
// wheel under the "SHOWING YOU HOW" banner, drawn and saved for people to look at.

#include <gtest/gtest.h>

#include <string>

#include "parking/ShowMeManager.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/PictureFixture.h"

namespace {

using testsupport::Dark;
using testsupport::PictureTest;
using testsupport::Share;

class ShowMePictures : public PictureTest {};

TEST_F(ShowMePictures, PausePanelAndTheDriverAtTheWheel) {
  engine->prefs().SetInt(state::keys::RubiesAmount, 3);
  StartCity(10);
  for (int i = 0; i < 90; ++i) engine->Frame(1.0f / 60.0f);
  auto* showMe = Named("ShowMeManager").GetComponent<parking::ShowMeManager>();
  ASSERT_NE(showMe, nullptr);

  Named("PauseButton").GetComponent<platform::ui::Button>()->onClick.Invoke();
  engine->prefs().SetInt(state::keys::RubiesAmount, 0);
  const testsupport::Image greyed = Shoot("show_me_needs_ruby", 2);
  EXPECT_GT(Share(greyed, RectOf("ShowMeNeedsRuby"), [](glm::vec3 c) { return c.r > c.b + 0.2f; }), 0.02f)
      << "the ruby-red \"needs 1 ruby\"";
  engine->prefs().SetInt(state::keys::RubiesAmount, 3);
  const testsupport::Image paused = Shoot("show_me_pause", 2);
  const platform::ui::UiRect button = RectOf("ShowMeButton");
  EXPECT_GT(button.size.x, 100.0f);
  EXPECT_GT(Share(paused, button, [](glm::vec3 c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.35f; }), 0.5f)
      << "the amber SHOW ME button";

  Named("ShowMeButton").GetComponent<platform::ui::Button>()->onClick.Invoke();
  ASSERT_EQ(showMe->phase(), parking::ShowMeManager::Phase::Driving);
  const testsupport::Image driving = Shoot("show_me", 240);
  const platform::ui::UiRect banner = RectOf("ShowMeBanner");
  EXPECT_GT(Share(driving, banner, Dark), 0.4f) << "the banner's bar";
  EXPECT_GT(Share(driving, RectOf("ShowMeStopButton"), [](glm::vec3 c) { return c.r > c.g + 0.2f; }), 0.3f)
      << "the red STOP";

  // Where the prompt stands once the car has stopped in the bay: beside the handbrake button.
  showMe->Stop();
  Named("PullTheHandbrakePrompt").SetActive(true);
  const testsupport::Image prompt = Shoot("show_me_pull_the_handbrake", 2);
  const platform::ui::UiRect at = RectOf("PullTheHandbrakePrompt");
  EXPECT_GT(Share(prompt, at, Dark), 0.4f);
  EXPECT_LT(at.max().x, RectOf(std::string(state::kHandbrakeButtonName).c_str()).min.x + 1.0f) << "left of it";
}

}  // namespace
