/*
 * Checks that a LogCapture collects the entries its log receives while it exists, from info level
 * up, with category, level and formatted text.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace {

TEST(LogTest, CaptureSeesInfoAndAboveByCategoryUntilItEnds) {
  platform::Log log;
  log.SetConsoleLevel(spdlog::level::off);
  {
    platform::LogCapture capture(log);
    log.Info("game", "Red Light -200");
    log.Category("game").debug("not at the default level");
    log.Warn("prefs", "moved aside: {}", "prefs.sqlite3.broken-1");
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].category, "game");
    EXPECT_EQ(lines[0].text, "Red Light -200");
    EXPECT_EQ(lines[1].level, spdlog::level::warn);
    EXPECT_EQ(capture.Count("Red Light -200"), 1u);
    EXPECT_TRUE(capture.Contains("broken-1"));
  }
  // A new capture starts empty: the two entries logged earlier are not replayed, so one info line
  // gives a size of 1.
  platform::LogCapture later(log);
  log.Info("game", "after");
  EXPECT_EQ(later.Lines().size(), 1u);
}

}  // namespace
