// The log file: held early lines, rotation within its cap, and the engine opening it in the data
// directory only when that directory is this process's and can be written.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefTestSupport.h"

namespace {

namespace fs = std::filesystem;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
using prefs_test::WriteBytes;

// Every file of the rotation set for "<stem>.log" in `dir`, by name.
std::vector<std::string> LogFiles(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("curbside") && name.ends_with(".log")) names.push_back(name);
  }
  // Directory order is unspecified; sorting lets callers compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(LogFileTest, HeldLinesComeFirstThenEveryLineAsWritten) {
  TempDir dir;
  platform::Log log;
  // Silences the console alone: the Info line below must still reach the file.
  log.SetConsoleLevel(spdlog::level::off);
  // Has to come before the warning, which at that point has no file to go to.
  log.HoldEarlyLines();
  log.Warn("prefs", "moved aside before the file was open");
  // An empty string means success; otherwise it holds the reason.
  ASSERT_EQ(log.OpenFile(dir / "curbside.log"), "");
  log.Info("game", "Red Light -200");
  // Read while the log is still open: nothing waits in a buffer.
  const std::string text = ReadBytes(dir / "curbside.log");
  const auto early = text.find("[warning] [prefs] moved aside before the file was open");
  const auto later = text.find("[info] [game] Red Light -200");
  ASSERT_NE(early, std::string::npos) << text;
  ASSERT_NE(later, std::string::npos) << text;
  EXPECT_LT(early, later);
  // The second search starts one character past the first hit, so npos means the line was written
  // once.
  EXPECT_EQ(text.find("moved aside", text.find("moved aside") + 1), std::string::npos) << "a held line came twice";
}

TEST(LogFileTest, RotatesWithinItsCapKeepingTheNewestLines) {
  TempDir dir;
  platform::Log log;
  log.SetConsoleLevel(spdlog::level::off);
  // 4096 bytes for each file and two older files beside the live one, so at most 3 * 4096 = 12288
  // bytes stay on disk.
  const platform::LogFileLimits limits{4096, 2};
  ASSERT_EQ(log.OpenFile(dir / "curbside.log", limits), "");
  // About 25 KB: six times what the three files hold together.
  for (int i = 0; i < 400; ++i) log.Info("game", "line {:04} {}", i, std::string(20, 'x'));

  // Digits sort before letters, so the live file comes last in the list.
  EXPECT_EQ(LogFiles(dir.Path()), (std::vector<std::string>{"curbside.1.log", "curbside.2.log", "curbside.log"}));
  for (const std::string& name : LogFiles(dir.Path())) EXPECT_LE(fs::file_size(dir / name), limits.maxBytes) << name;
  EXPECT_NE(ReadBytes(dir / "curbside.log").find("line 0399"), std::string::npos);
  // The highest number is the oldest file kept, so a first line missing here has been dropped by
  // rotation.
  EXPECT_EQ(ReadBytes(dir / "curbside.2.log").find("line 0000"), std::string::npos) << "the oldest lines stay";
}

TEST(LogFileTest, AFileThatCannotBeOpenedSaysWhyAndTheLogGoesOn) {
  TempDir dir;
  // A plain file where a folder is needed makes the open fail whatever rights the user has;
  // removed permissions would not stop root.
  WriteBytes(dir / "not-a-folder", "x");
  platform::Log log;
  log.SetConsoleLevel(spdlog::level::off);
  log.HoldEarlyLines();
  EXPECT_EQ(log.OpenFile(dir / "not-a-folder" / "curbside.log"), "Not a directory");
  EXPECT_FALSE(log.HasFile());
  platform::LogCapture capture(log);
  log.Info("game", "still logging");
  EXPECT_TRUE(capture.Contains("still logging"));
}

// --- The engine's log file in its data directory --------------------------------------------------

platform::EngineConfig WithLogFile(const fs::path& dataDir, const fs::path& logFile) {
  platform::EngineConfig config;
  config.dataDir = dataDir;
  config.logFile = logFile;
  return config;
}

TEST(EngineLogFileTest, StartsWithTheStoresOwnLines) {
  TempDir dir;
  const fs::path data = dir / "data";
  fs::create_directory(data);
  // These bytes are no valid store, so the store has something to log while the engine is still
  // being constructed, before the test can touch the log.
  WriteBytes(data / std::string(platform::PrefStore::kFileName), std::string(4096, '\x7f'));
  platform::Engine engine(WithLogFile(data, data / "curbside.log"));
  engine.log().SetConsoleLevel(spdlog::level::off);

  const std::string text = ReadBytes(data / "curbside.log");
  EXPECT_NE(text.find("[prefs]"), std::string::npos) << "the store's line about the broken file is missing:\n" << text;
  EXPECT_NE(text.find("writes its log to " + (data / "curbside.log").string()), std::string::npos) << text;
}

TEST(EngineLogFileTest, ACopyThatDoesNotHoldTheDataDirectoryLeavesTheFileAlone) {
  TempDir dir;
  const fs::path file = dir / "curbside.log";
  platform::Engine first(WithLogFile(dir.Path(), file));
  first.log().SetConsoleLevel(spdlog::level::off);
  // Taken once the first engine has written its opening lines, so any later growth would come from
  // the second.
  const auto before = fs::file_size(file);

  // The first engine is still alive and holds the directory, so this one has to run without a
  // file.
  platform::Engine second(WithLogFile(dir.Path(), file));
  second.log().SetConsoleLevel(spdlog::level::off);
  // Would show up as a larger file if the second log were writing there.
  second.log().Info("game", "from the second copy");
  EXPECT_FALSE(second.log().HasFile());
  EXPECT_EQ(fs::file_size(file), before);
  // No rotated file either: opening the log a second time must not push the first engine's lines
  // aside.
  EXPECT_EQ(LogFiles(dir.Path()), std::vector<std::string>{"curbside.log"});
}

TEST(EngineLogFileTest, AnUnwritableLogFileIsAWarningAndTheEngineRuns) {
  TempDir dir;
  WriteBytes(dir / "blocked", "x");
  // Only the log path is blocked, by a plain file in the place of its folder; the data directory
  // is a separate path, so the preferences still have somewhere to live.
  platform::Engine engine(WithLogFile(dir / "data", dir / "blocked" / "curbside.log"));
  EXPECT_FALSE(engine.log().HasFile());
  // A value set and read back shows that the engine came up usable despite the failed log.
  engine.prefs().SetInt("carSel", 3);
  EXPECT_EQ(engine.prefs().GetInt("carSel"), 3);
}

}  // namespace
