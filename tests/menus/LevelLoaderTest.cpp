/*
 * Checks the two static functions that turn a load's progress into the label and the bar value,
 * without an engine or a scene. Both treat 0.9 as fully loaded, first for chosen values including
 * odd input, then for the steps of loads with one to eight stages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "menus/LevelLoader.h"

namespace {

using menus::LevelLoader;

// The progress is divided by 0.9 and kept within 0 and 1: 0.225 gives 0.25, and 0.899 gives
// 0.99889, shown as 99%. NaN counts as 0.
TEST(LevelLoaderProgress, LabelAndBarFollowTheLoadProgress) {
  struct Case {
    float progress;
    const char* label;
    float bar;
  };
  const Case cases[] = {
      {0.0f, "Loading 0%", 0.0f},          {0.225f, "Loading 25%", 0.25f},
      {0.45f, "Loading 50%", 0.5f},        {0.5f, "Loading 55%", 0.5555556f},  // 55.55...: truncated, never rounded up
      {0.899f, "Loading 99%", 0.9988889f}, {0.9f, "Loading 100%", 1.0f},       // loaded, waiting for activation
      {1.0f, "Loading 100%", 1.0f},                                            // never above 100
      {-0.1f, "Loading 0%", 0.0f},         {std::numeric_limits<float>::quiet_NaN(), "Loading 0%", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    const std::string label = LevelLoader::ProgressLabel(c.progress);
    EXPECT_EQ(label, c.label);
    EXPECT_EQ(label.find('.'), std::string::npos);
    EXPECT_NEAR(LevelLoader::BarValue(c.progress), c.bar, 1e-6f);
  }
  // Every stage fraction a staged load reports, 1..8 stages: whole percentages only, monotonic.
  for (int stages = 1; stages <= 8; ++stages) {
    // Below any percentage, so the first label, 0%, passes the comparison.
    int last = -1;
    for (int done = 0; done <= stages; ++done) {
      const float progress = 0.9f * static_cast<float>(done) / static_cast<float>(stages);
      const std::string label = LevelLoader::ProgressLabel(progress);
      // Skips the eight characters of "Loading "; stoi then stops at the percent sign.
      const int percent = std::stoi(label.substr(8));
      EXPECT_GE(percent, last);
      EXPECT_LE(percent, 100);
      last = percent;
    }
    EXPECT_EQ(last, 100) << stages << " stages";
  }
}

}  // namespace
