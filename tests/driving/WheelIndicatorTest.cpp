// The wheel indicator: it finds the wheel marker after its wait (and again once the car is gone), shows
// only while the detector runs, and lights exactly the tyres that stand in the bay.

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "driving/WheelIndicator.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

namespace {

using driving::WheelIndicator;
using platform::SceneObject;

class WheelIndicatorTest : public testsupport::EngineTest {
 protected:
  WheelIndicatorTest() {
    SceneObject& holder = scene().CreateObject("WheelIndicator");
    indicator = &holder.AddComponent<WheelIndicator>();
    SceneObject& view = scene().CreateObject("View", &holder);
    indicator->view = view;
    body = &view.AddComponent<platform::ui::Image>();
    indicator->body = *body;
    for (std::size_t i = 0; i < 4; ++i) {
      wheels[i] = &scene().CreateObject("Tyre", &view).AddComponent<platform::ui::Image>();
      indicator->wheels[i] = *wheels[i];
    }
    // The stand-in detector: whatever `reading` says, for the marker it is asked about.
    indicator->readDetector = [this](SceneObject& marker) -> std::optional<WheelIndicator::Reading> {
      asked = &marker;
      return reading;
    };
  }

  SceneObject& Marker() { return scene().CreateObject("RayFL"); }
  bool ViewShown() const { return indicator->view->activeSelf(); }

  WheelIndicator* indicator = nullptr;
  platform::ui::Image* body = nullptr;
  std::array<platform::ui::Image*, 4> wheels{};
  std::optional<WheelIndicator::Reading> reading;
  SceneObject* asked = nullptr;
};

TEST_F(WheelIndicatorTest, LightsTheTyresInTheBayWhileTheDetectorRuns) {
  SceneObject& marker = Marker();
  reading = WheelIndicator::Reading{.detecting = true, .in = {true, false, false, false}};
  engine.RunFrames(2);
  EXPECT_FALSE(ViewShown()) << "nothing shown before the marker is found";
  engine.RunFrames(12);  // past 0.2 s
  EXPECT_EQ(asked, &marker);
  ASSERT_TRUE(ViewShown());

  struct Case {
    const char* name;
    bool detecting;
    std::array<bool, 4> in;
  };
  const Case cases[] = {{"front left only", true, {true, false, false, false}},
                        {"the two front ones", true, {true, true, false, false}},
                        {"rear right only", true, {false, false, false, true}},
                        {"all four", true, {true, true, true, true}},
                        {"out of the bay's volume, flags left over", false, {true, true, true, true}},
                        {"none", true, {false, false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reading = WheelIndicator::Reading{.detecting = c.detecting, .in = c.in};
    engine.RunFrames(1);
    EXPECT_EQ(ViewShown(), c.detecting);
    EXPECT_EQ(indicator->shown(), c.detecting);
    bool all = c.detecting;
    for (int i = 0; i < 4; ++i) {
      const bool lit = c.detecting && c.in[static_cast<std::size_t>(i)];
      EXPECT_EQ(indicator->lit(i), lit) << i;
      if (c.detecting) {
        EXPECT_EQ(wheels[static_cast<std::size_t>(i)]->color, lit ? indicator->litColor : indicator->unlitColor) << i;
      }
      all = all && lit;
    }
    if (c.detecting) {
      EXPECT_EQ(body->color, all ? indicator->bodyAllInColor : indicator->bodyColor);
    }
  }

  // No detector on the marker: hidden.
  reading = std::nullopt;
  engine.RunFrames(1);
  EXPECT_FALSE(ViewShown());
}

TEST_F(WheelIndicatorTest, WithoutACarItSaysSoOnceAndLooksAgainUntilOneComes) {
  platform::LogCapture logs(engine.log());
  reading = WheelIndicator::Reading{.detecting = true, .in = {true, true, true, true}};
  engine.RunFrames(3 * 60);
  EXPECT_FALSE(ViewShown());
  EXPECT_EQ(asked, nullptr);
  int lines = 0;
  for (const auto& line : logs.Lines())
    if (line.text.find("no wheel marker") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);

  SceneObject& marker = Marker();
  engine.RunFrames(65);  // within the next second's look
  EXPECT_EQ(asked, &marker);
  EXPECT_TRUE(ViewShown());

  // The car goes (a retry spawns another): the old marker is let go and the new one found.
  scene().Destroy(marker);
  engine.RunFrames(1);
  SceneObject& next = Marker();
  engine.RunFrames(65);
  EXPECT_EQ(asked, &next);
}

}  // namespace
