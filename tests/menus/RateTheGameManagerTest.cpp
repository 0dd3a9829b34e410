// The rating pop-up: when a menu start offers it (one in nine, only after the tutorial question and
// never once rated), what "yes" pays and opens, and "no" hiding it a second after its exit clip.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/RateTheGameManager.h"
#include "platform/anim/AnimationClip.h"
#include "platform/services/Links.h"
#include "state/SavedKeys.h"
#include "support/EngineFixture.h"

namespace {

using platform::SceneObject;
namespace keys = state::keys;

// Each test drives real managers in a bare scene and judges them by three things: the pop-up's
// active flag, the saved keys, and the addresses gathered in `opened`. A manager decides in its
// first frame whether to show its pop-up, so preferences must be written before that frame runs.
class RateTheGameManagerTest : public testsupport::EngineTest {
 protected:
  // A manager with its own hidden pop-up; started by the next frame.
  menus::RateTheGameManager& Add() {
    SceneObject& popUp = scene().CreateObject("RateTheGamePopUp");
    popUp.SetActive(false);
    auto& manager = scene().CreateObject("RateTheGameManager").AddComponent<menus::RateTheGameManager>();
    manager.rateTheGamePopUp = popUp;
    // The recorder stands in for the real opener, so a test can read the address and no browser
    // starts. It captures the fixture, so all managers of a test write to the same list.
    manager.openUrl = [this](std::string_view url) { opened.emplace_back(url); };
    return manager;
  }
  std::vector<std::string> opened;
};

TEST_F(RateTheGameManagerTest, OffersThePopUpOneStartInNineOnlyAfterTheTutorialAndBeforeRating) {
  struct Case {
    int tutorialAnswered, hasRated;
    bool offered;
  };
  for (const Case c : {Case{1, 0, true}, Case{0, 0, false}, Case{1, 1, false}}) {
    SCOPED_TRACE(std::to_string(c.tutorialAnswered) + std::to_string(c.hasRated));
    prefs().SetInt(keys::isTutorialPopUpShown, c.tutorialAnswered);
    prefs().SetInt(keys::hasRated, c.hasRated);
    constexpr int kStarts = 900;
    std::vector<menus::RateTheGameManager*> managers;
    // A manager draws its number when it starts, so 900 of them in one frame give 900 draws
    // without restarting a scene.
    for (int i = 0; i < kStarts; ++i) managers.push_back(&Add());
    engine.RunFrames(1);
    int shown = 0;
    for (auto* m : managers) {
      EXPECT_EQ(m->rateTheGamePopUp->activeSelf(), c.offered && m->chanceToShowRateTheGamePopUp == 1);
      if (c.offered) {
        EXPECT_GE(m->chanceToShowRateTheGamePopUp, 1);
        EXPECT_LE(m->chanceToShowRateTheGamePopUp, 9);
      }
      shown += m->rateTheGamePopUp->activeSelf() ? 1 : 0;
      m->object().SetActive(false);
    }
    if (c.offered) {
      // The count is random with a standard deviation of about 9.4 (the root of 900 * 1/9 * 8/9),
      // so both bounds lie more than four deviations from 100.
      EXPECT_GT(shown, 60);  // 100 expected
      EXPECT_LT(shown, 140);
    } else {
      EXPECT_EQ(shown, 0);
    }
  }
}

TEST_F(RateTheGameManagerTest, YesPaysOnceOpensTheStorePageAndPaysAgainOnlyAfterAReset) {
  prefs().SetInt(keys::MoneyAmount, 100);
  prefs().SetInt(keys::RubiesAmount, 1);
  auto& manager = Add();
  engine.RunFrames(1);
  // Shown by hand, so the test does not hang on the draw.
  manager.rateTheGamePopUp->SetActive(true);

  manager.YesRateTheGameButton();
  EXPECT_FALSE(manager.rateTheGamePopUp->activeSelf());
  EXPECT_EQ(prefs().GetInt(keys::hasRated), 1);
  // The reward is 5000 money and 5 rubies on top of what was there: 100 becomes 5100 and 1 becomes
  // 6.
  EXPECT_EQ(prefs().GetInt(keys::MoneyAmount), 5100);
  EXPECT_EQ(prefs().GetInt(keys::RubiesAmount), 6);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], platform::services::StorePageUrl());
  EXPECT_FALSE(opened[0].empty());

  manager.YesRateTheGameButton();  // a second press of the same pop-up
  EXPECT_EQ(prefs().GetInt(keys::MoneyAmount), 5100);
  EXPECT_EQ(prefs().GetInt(keys::RubiesAmount), 6);

  // Clearing the saved flag is what allows another payment: 5100 becomes 10100 and 6 becomes 11.
  manager.SetRateTheGameIntFalse();
  EXPECT_EQ(prefs().GetInt(keys::hasRated), 0);
  manager.YesRateTheGameButton();
  EXPECT_EQ(prefs().GetInt(keys::MoneyAmount), 10100);
  EXPECT_EQ(prefs().GetInt(keys::RubiesAmount), 11);
  EXPECT_EQ(prefs().GetInt(keys::hasRated), 1);
}

TEST_F(RateTheGameManagerTest, NoPlaysTheExitClipAndHidesAfterOneSecondSavingNothing) {
  auto& manager = Add();
  auto& anim = manager.object().AddComponent<platform::anim::Animation>();
  anim.AddClip(platform::anim::AnimationClip(std::string(menus::RateTheGameManager::kExitClip), 1.0f));
  manager.rateTheGamePopUpAnimObj = anim;
  engine.RunFrames(1);
  manager.rateTheGamePopUp->SetActive(true);

  manager.PlayRateTheGamePopUpExitAnim();
  EXPECT_TRUE(anim.IsPlaying(menus::RateTheGameManager::kExitClip));
  // At 1/60 s a frame, 50 frames are 0.83 s, short of the one-second delay; 15 more make 1.08 s,
  // just past it.
  engine.RunFrames(50);
  EXPECT_TRUE(manager.rateTheGamePopUp->activeSelf()) << "still on during the clip";
  engine.RunFrames(15);
  EXPECT_FALSE(manager.rateTheGamePopUp->activeSelf());
  EXPECT_EQ(prefs().GetInt(keys::hasRated), 0);
  EXPECT_TRUE(opened.empty());
}

}  // namespace
