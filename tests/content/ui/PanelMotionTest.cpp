/*
 * Drives a menu panel through opening and closing by running engine frames, and reads the motion
 * back from the card's scale and the shade's alpha. Both tests build the same panel through the
 * fixture. Open and Close only start a motion, so frames must run before a result can be checked;
 * 20 frames are a third of a second.
 */
#include "content/ui/PanelMotion.h"

#include <gtest/gtest.h>

#include "content/ui/GameWidgets.h"
#include "content/ui/Widgets.h"
#include "platform/ui/Image.h"
#include "support/GameFixture.h"

namespace {

using content::ui::PanelMotion;

class PanelMotionTest : public testsupport::GameTest {
 protected:
  PanelMotion& MakeMotionPanel() {
    // Held until the function returns, so cardName is set within the same authoring scope as the
    // panel.
    auto authoring = scene().BeginAuthoring();
    auto& canvas = content::ui::MakeCanvas(scene(), {.name = "Canvas"});
    const content::ui::Card card =
        content::ui::MakeCard(canvas.object(), "Menu", "MENU", content::ui::Style::Primary, {800, 600});
    auto& motion = card.panel->AddComponent<PanelMotion>();
    // CardScale looks the card up by this same name, so the two must change together.
    motion.cardName = "MenuCard";
    return motion;
  }
  float CardScale() { return engine.Find("MenuCard")->transform().localScale().x; }
  float ShadeAlpha() { return engine.Find("Menu")->GetComponent<platform::ui::Image>()->color.a; }
};

TEST_F(PanelMotionTest, OpensAndClosesInRealTimeEvenWhenTheGameIsPaused) {
  PanelMotion& panel = MakeMotionPanel();
  engine.RunFrames(1);
  EXPECT_FALSE(panel.object().activeSelf()) << "a panel starts hidden";

  engine.time().SetTimeScale(0.0f);  // the pause menu opens over a frozen game
  panel.Open();
  engine.RunFrames(1);
  EXPECT_TRUE(panel.object().activeInHierarchy());
  EXPECT_LT(CardScale(), 1.0f);
  EXPECT_LT(ShadeAlpha(), panel.shadeAlpha);
  engine.RunFrames(20);  // a third of a second
  EXPECT_FLOAT_EQ(CardScale(), 1.0f);
  EXPECT_FLOAT_EQ(ShadeAlpha(), panel.shadeAlpha);

  panel.Close();
  panel.Close();  // a second press while it leaves changes nothing
  engine.RunFrames(3);
  EXPECT_TRUE(panel.object().activeSelf()) << "it stays on screen while it leaves";
  EXPECT_TRUE(panel.isClosing());
  engine.RunFrames(20);
  EXPECT_FALSE(panel.object().activeSelf());

  panel.Open();  // and it comes back whole
  engine.RunFrames(20);
  EXPECT_TRUE(panel.object().activeSelf());
  EXPECT_FLOAT_EQ(CardScale(), 1.0f);
}

TEST_F(PanelMotionTest, OpeningWhileItLeavesKeepsItOpen) {
  PanelMotion& panel = MakeMotionPanel();
  // Opened before any frame has run, unlike above, so the first frame must not hide it again.
  panel.Open();
  engine.RunFrames(20);
  panel.Close();
  engine.RunFrames(3);
  panel.Open();
  // Longer than the 23 frames within which the first test sees a close finish, so a leftover hide
  // would show by now.
  engine.RunFrames(30);
  EXPECT_TRUE(panel.object().activeSelf()) << "the leaving clip's end must not hide a panel opened again";
  EXPECT_FLOAT_EQ(CardScale(), 1.0f);
}

}  // namespace
