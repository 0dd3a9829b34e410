// The real curbside binary with bad command lines: each is refused with exit code 2 and a message
// that names the option and the problem, before anything starts (the data folder is never made).
// A few good lines must still run.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"

// Runs the built program as a child process and judges it by its exit code, its printed output and
// the files it leaves. RunApp spawns it and collects both output streams through one pipe; RunWith
// fills in the scratch paths and gives the run a private home folder, so tests share no saved
// state. Refusals are one test run over a table of bad lines, while accepted lines, frame times,
// the log file and a second copy have tests of their own.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

struct AppRun {
  int exitCode = -1;   // -1 when it did not exit by itself
  std::string output;  // stdout and stderr together
};

// Starts curbside with `args`, XDG_DATA_HOME pointed at `home` so no run reaches the user's own
// saved state; kills it and fails after `timeout`.
AppRun RunApp(const std::vector<std::string>& args, const fs::path& home,
              std::chrono::seconds timeout = std::chrono::seconds(60)) {
  std::vector<std::string> env;
  // The inherited entry is dropped before the new one is added, as a duplicate could leave the
  // child reading the user's folder. The 14 counts the name with its equals sign, so a variable
  // that merely starts the same way is kept.
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0) env.emplace_back(*e);
  env.push_back("XDG_DATA_HOME=" + home.string());
  // posix_spawn takes null-terminated arrays of pointers. These point into the strings of env, as
  // argv does into argStrings, so both vectors must be complete before the pointers are taken and
  // must outlive the spawn.
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argStrings{CURBSIDE_APP_PATH};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  // File actions run in the order added, so the write end is closed only after stdout and stderr
  // have become copies of it.
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  // The parent's own write end has to be closed after the spawn as well: while it stays open, read
  // never reports the end of output and a finished run would look like a timeout.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  // posix_spawn returns the error number instead of setting errno, so the message is made from the
  // result.
  if (spawned != 0) {
    ::close(pipeFds[0]);
    ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
    return {};
  }

  AppRun run;
  // The limit covers the whole run, not a single read: the time left is worked out afresh on each
  // pass, so a child that keeps printing still runs out of time.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool timedOut = false;
  for (;;) {
    using std::chrono::milliseconds;
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd fd{pipeFds[0], POLLIN, 0};
    const int ready = ::poll(&fd, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    // When poll's wait runs out it returns 0, and the next pass finds no time left and sets
    // timedOut.
    if (ready <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // end of output: the app has closed it by exiting
    run.output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeFds[0]);
  if (timedOut) ::kill(pid, SIGKILL);
  int status = 0;
  // The child is reaped after a timeout too, so no zombie is left behind, and a wait cut short by
  // a signal is tried again.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  if (timedOut) {
    ADD_FAILURE() << "curbside did not finish within " << timeout.count() << " s; output so far:\n" << run.output;
    return run;
  }
  // A run ended by a signal has no exit code, so a crash gives -1 and cannot pass for a refusal.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A scratch folder per test: a file, a folder, and a data folder that only a run that starts makes.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A parameterized test has slashes in its names, which would turn one folder into nested ones.
    // With the process id added, test processes running side by side get separate folders.
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    root = fs::temp_directory_path() / ("curbside_cli_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(root);
    // The data and home folders are deliberately not made here: the tests take their presence as
    // proof that a run got past its command line.
    fs::create_directories(root / "folder");
    std::ofstream(root / "file") << "not a folder";
  }
  void TearDown() override { fs::remove_all(root); }

  // {root}, {data}, {folder} and {file} in an argument stand for the scratch paths.
  std::vector<std::string> Expand(std::vector<std::string> args) const {
    const std::pair<std::string, fs::path> names[] = {
        {"{data}", data()}, {"{folder}", root / "folder"}, {"{file}", root / "file"}, {"{root}", root}};
    // Replaces each occurrence in each argument: with a root of /tmp/r, "{root}/x.png" becomes
    // "/tmp/r/x.png". Expected message fragments go through here as well, so they name the same
    // paths as the arguments did.
    for (auto& arg : args)
      for (const auto& [key, path] : names)
        for (std::size_t at; (at = arg.find(key)) != std::string::npos;) arg.replace(at, key.size(), path.string());
    return args;
  }
  AppRun RunWith(const std::vector<std::string>& args) const { return RunApp(Expand(args), root / "home"); }
  fs::path data() const { return root / "data"; }

  fs::path root;
};

// One row of the refusal table. The name becomes the end of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct BadLine {
  const char* name;
  std::vector<std::string> args;
  // Every fragment must be in the message; {root}, {folder} and {file} stand for the scratch paths.
  std::vector<std::string> says;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadLine's namespace;
// failures then show the row's name instead of the raw bytes.
void PrintTo(const BadLine& line, std::ostream* out) { *out << line.name; }

class BadCommandLine : public CommandLineTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(BadCommandLine, IsRefusedWithCodeTwoBeforeAnythingStarts) {
  const BadLine& line = GetParam();
  const AppRun run = RunWith(line.args);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  for (const std::string& fragment : Expand(line.says)) EXPECT_THAT(run.output, HasSubstr(fragment));
  EXPECT_THAT(run.output, HasSubstr("Run with --help"));
  // One plain message: no engine log lines, no window, no saved state made.
  EXPECT_THAT(run.output, AllOf(Not(HasSubstr("[info]")), Not(HasSubstr("[error]")), Not(HasSubstr("[warning]"))));
  // The two checks cover different slips: data appears if the run used the folder it was given,
  // home if it fell back to the default. The EmptyDataDir row never names data, so for it the
  // second check is the one that counts.
  EXPECT_FALSE(fs::exists(data())) << "the data folder was made";
  EXPECT_FALSE(fs::exists(root / "home")) << "the default data folder was made";
}

const std::string kFramesRange = "--frames takes a whole number from 0 to 10000000, not ";
const std::string kSeedRange = "--seed takes a whole number from 0 to 18446744073709551615, not ";
// Matched word for word as one fragment, so adding, renaming or renumbering a scene in the
// program's message means changing this text as well.
const std::string kScenes =
    "MainMenu (build index 0), CarSelector (1), LevelSelect (2), SettingsMenu (3), The City - Simple Scene (4), "
    "Cartoon_SportCar_B01_exemple 1 (5), ParkingCity (6), CarShop (7), Tutorial (8), Replay (97) and TestTrack (99)";

// Number rows sit just past a limit where there is one: 10000001 frames, widths 159 and 16385,
// height 119. The seed 18446744073709551616 is 2^64, which would wrap to 0 in 64 bits. Forms such
// as ' 5' and '+5' are there because strtol would accept them, while these options take digits
// alone.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadCommandLine,
    ::testing::Values(
        BadLine{"FramesWord", {"--headless", "--frames", "abc", "--data-dir", "{data}"}, {kFramesRange + "'abc'"}},
        BadLine{"FramesNegative", {"--headless", "--frames", "-1", "--data-dir", "{data}"}, {kFramesRange + "'-1'"}},
        BadLine{"FramesPlus", {"--headless", "--frames", "+5", "--data-dir", "{data}"}, {kFramesRange + "'+5'"}},
        BadLine{"FramesHex", {"--headless", "--frames", "0x10", "--data-dir", "{data}"}, {kFramesRange + "'0x10'"}},
        BadLine{"FramesSpace", {"--headless", "--frames", " 5", "--data-dir", "{data}"}, {kFramesRange + "' 5'"}},
        BadLine{"FramesFraction", {"--headless", "--frames", "2.5", "--data-dir", "{data}"}, {kFramesRange + "'2.5'"}},
        BadLine{"FramesTooMany",
                {"--headless", "--frames", "10000001", "--data-dir", "{data}"},
                {kFramesRange + "'10000001'"}},
        BadLine{"FramesWithoutValue", {"--headless", "--data-dir", "{data}", "--frames"}, {"--frames needs a value"}},
        BadLine{"FramesTwice",
                {"--headless", "--frames", "1", "--frames", "2", "--data-dir", "{data}"},
                {"--frames can be given only once"}},
        BadLine{"SeedNegative", {"--headless", "--seed", "-1", "--data-dir", "{data}"}, {kSeedRange + "'-1'"}},
        BadLine{"SeedTwoToThe64",
                {"--headless", "--seed", "18446744073709551616", "--data-dir", "{data}"},
                {kSeedRange + "'18446744073709551616'"}},
        BadLine{"SeedFarTooLarge",
                {"--headless", "--seed", "99999999999999999999999", "--data-dir", "{data}"},
                {kSeedRange + "'99999999999999999999999'"}},
        BadLine{"WidthTooSmall",
                {"--headless", "--width", "159", "--data-dir", "{data}"},
                {"--width takes a whole number from 160 to 16384, not '159'"}},
        BadLine{"WidthTooLarge",
                {"--headless", "--width", "16385", "--data-dir", "{data}"},
                {"--width takes a whole number from 160 to 16384, not '16385'"}},
        BadLine{"HeightTooSmall",
                {"--headless", "--height", "119", "--data-dir", "{data}"},
                {"--height takes a whole number from 120 to 16384, not '119'"}},
        BadLine{"HeightWord",
                {"--headless", "--height", "tall", "--data-dir", "{data}"},
                {"--height takes a whole number from 120 to 16384, not 'tall'"}},
        BadLine{"UnknownOption", {"--headless", "--bogus", "--data-dir", "{data}"}, {"not expected: --bogus"}},
        BadLine{"StrayArgument", {"--headless", "stray", "--data-dir", "{data}"}, {"not expected: stray"}},
        BadLine{"SwitchWithValue",
                {"--headless=maybe", "--data-dir", "{data}"},
                {"--headless is a switch and takes no value, not 'maybe'"}},
        BadLine{"UnknownSceneName",
                {"--headless", "--scene", "NoSuchScene", "--data-dir", "{data}"},
                {"--scene: no scene is named 'NoSuchScene'", kScenes}},
        BadLine{"UnknownSceneIndex",
                {"--headless", "--scene", "42", "--data-dir", "{data}"},
                {"--scene: no scene has build index 42", kScenes}},
        BadLine{"SceneNamesAreExact",
                {"--headless", "--scene", "mainmenu", "--data-dir", "{data}"},
                {"no scene is named 'mainmenu'", kScenes}},
        BadLine{"EmptyDataDir", {"--headless", "--data-dir", ""}, {"--data-dir takes a folder, not an empty name"}},
        BadLine{"ScreenshotHeadless",
                {"--headless", "--frames", "1", "--screenshot", "{root}/x.png", "--data-dir", "{data}"},
                {"--screenshot needs drawing; leave out --headless"}},
        BadLine{"ScreenshotWithoutFrames",
                {"--frames", "0", "--screenshot", "{root}/x.png", "--data-dir", "{data}"},
                {"--screenshot needs at least one frame", "--frames 1 or more"}},
        BadLine{"ScreenshotMissingFolder",
                {"--frames", "1", "--screenshot", "{root}/missing/x.png", "--data-dir", "{data}"},
                {"--screenshot", "the folder '{root}/missing' does not exist"}},
        BadLine{"ScreenshotIsAFolder",
                {"--frames", "1", "--screenshot", "{folder}", "--data-dir", "{data}"},
                {"--screenshot '{folder}' is a folder", "{folder}/shot.png"}},
        BadLine{"ScreenshotInAFile",
                {"--frames", "1", "--screenshot", "{file}/x.png", "--data-dir", "{data}"},
                {"--screenshot", "'{file}' is not a folder"}},
        BadLine{"ScreenshotEmpty",
                {"--frames", "1", "--screenshot", "", "--data-dir", "{data}"},
                {"--screenshot takes a file name"}},
        BadLine{"FrameTimesHeadless",
                {"--headless", "--frame-times", "{root}/t.txt", "--data-dir", "{data}"},
                {"--frame-times times drawn frames; leave out --headless"}},
        BadLine{"FrameTimesMissingFolder",
                {"--frames", "1", "--frame-times", "{root}/missing/t.txt", "--data-dir", "{data}"},
                {"--frame-times", "the folder '{root}/missing' does not exist"}},
        BadLine{"UnknownView",
                {"--headless", "--scene", "ParkingCity", "--view", "Junction", "--data-dir", "{data}"},
                {"--view: no view is named 'Junction'. The views are start, junction, street and lot."}}),
    [](const ::testing::TestParamInfo<BadLine>& param) { return std::string(param.param.name); });

// Read as octal, 010 would be 8, so the output must say frame 10. The newline in the fragment ends
// the number, keeping frame 100 from matching. The preferences file shows that the data folder,
// absent after a refusal, is made by a run that starts.
TEST_F(CommandLineTest, LeadingZerosAreDecimal) {
  const AppRun run = RunWith({"--headless", "--frames", "010", "--data-dir", "{data}"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("scene \"MainMenu\" (build index 0), frame 10\n"));
  EXPECT_TRUE(fs::exists(data() / "prefs.sqlite3"));
}

TEST_F(CommandLineTest, ScenesByNameOrIndexAndTheLimitsOfEachNumber) {
  struct Good {
    std::vector<std::string> args;
    std::string says;
  };
  // The accepted side of the table's limits: the largest seed and 0, and both ends of width and
  // height, crossed so that two runs cover all four. Rows without --frames expect frame 1, the
  // default for a headless run.
  const Good lines[] = {
      {{"--scene", "0"}, "scene \"MainMenu\" (build index 0), frame 1\n"},
      {{"--scene", "MainMenu", "--frames", "0"}, "scene \"MainMenu\" (build index 0), frame 0\n"},
      {{"--seed", "18446744073709551615", "--width", "16384", "--height", "120"}, "frame 1\n"},
      {{"--seed", "0", "--width", "160", "--height", "16384"}, "frame 1\n"},
  };
  for (const Good& line : lines) {
    std::vector<std::string> args = {"--headless", "--data-dir", "{data}"};
    args.insert(args.end(), line.args.begin(), line.args.end());
    const AppRun run = RunWith(args);
    SCOPED_TRACE(::testing::PrintToString(line.args));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr(line.says));
  }
}

// One line a frame from the second swap on; the offscreen driver draws where there is no display.
TEST_F(CommandLineTest, FrameTimesHoldOneLineForEachSwapAfterTheFirst) {
  // Placed directly in the scratch root, which already exists, because a missing folder would be
  // refused.
  const fs::path file = data().parent_path() / "times.txt";
  const AppRun run = RunWith({"--frames", "5", "--frame-times", file.string(), "--data-dir", "{data}"});
  if (run.exitCode == 3) GTEST_SKIP() << "nothing can be drawn here: " << run.output;
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(file);
  std::vector<double> lines;
  for (double ms = 0; in >> ms;) lines.push_back(ms);
  // Each time needs an earlier swap to measure from, so 5 frames give 5 - 1 = 4 lines. Reading
  // stops at anything that is not a number, so stray text would also show up as a wrong count.
  ASSERT_EQ(lines.size(), 4u);
  for (const double ms : lines) EXPECT_GT(ms, 0.0);
}

TEST_F(CommandLineTest, HelpAndVersionExitZero) {
  const AppRun help = RunWith({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_THAT(help.output,
              AllOf(HasSubstr("--frames N"), HasSubstr("0 to 10000000"), HasSubstr("MainMenu (build index 0)")));
  const AppRun version = RunWith({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_THAT(version.output, HasSubstr(std::string("curbside ") + CURBSIDE_VERSION));
}

// A start from the desktop has no terminal: the log goes to curbside.log in the data folder as well,
// and a folder that cannot be written costs the file, not the game.
TEST_F(CommandLineTest, TheLogGoesToTheDataFolderAndAFolderThatCannotBeWrittenOnlyWarns) {
  struct Start {
    std::vector<std::string> args;
    fs::path logFile;  // empty: none can be written
  };
  // The last row puts the data folder beneath a regular file, where no folder can be made whatever
  // the user's permissions. Its empty logFile selects the branch that expects a warning, with the
  // run still reaching frame 2 and exiting 0.
  const Start starts[] = {
      {{"--data-dir", "{data}"}, data() / "curbside.log"},
      {{}, root / "home" / "curbside" / "curbside.log"},  // XDG_DATA_HOME, as the desktop entry starts it
      {{"--data-dir", "{file}/data"}, {}},
  };
  for (const Start& start : starts) {
    std::vector<std::string> args = {"--headless", "--frames", "2"};
    args.insert(args.end(), start.args.begin(), start.args.end());
    SCOPED_TRACE(::testing::PrintToString(args));
    const AppRun run = RunWith(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("scene \"MainMenu\" (build index 0), frame 2\n"));
    if (start.logFile.empty()) {
      EXPECT_THAT(run.output,
                  HasSubstr("[log] cannot write the log file " + (root / "file/data/curbside.log").string()));
      continue;
    }
    std::ifstream in(start.logFile);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_THAT(text, HasSubstr("writes its log to " + start.logFile.string())) << start.logFile;
  }
}

// A copy started while another holds the data directory plays on the saved values, says on screen
// that it saves nothing, and leaves the file as the first copy keeps it.
TEST_F(CommandLineTest, ASecondCopyPlaysOnTheSavedValuesAndSaysSoOnScreen) {
  platform::Log log;
  log.SetConsoleLevel(spdlog::level::off);
  // This process plays the first copy, so the store must stay open while the child runs. If it
  // were not persistent, the child would not be a second copy at all, hence the assertion before
  // going on.
  auto first = platform::PrefStore::Open(data(), log);
  ASSERT_TRUE(first->IsPersistent());
  first->SetInt("MoneyAmount", 15000);
  first->SetInt("RubiesAmount", 3);

  const AppRun run = RunWith({"--headless", "--frames", "3", "--data-dir", "{data}"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("another copy of the game is using"));
  EXPECT_THAT(run.output, HasSubstr("SaveNoticeText: Another copy of Curbside is open"));
  // Only the start of the amount is matched, so 15000 passes with or without a thousands
  // separator.
  EXPECT_THAT(run.output, AllOf(HasSubstr("MoneyText: 15"), HasSubstr("RubiesText: 3")));

  first->SetInt("RubiesAmount", 4);  // the first copy still saves
  // The first store is closed before the folder is opened again, or the reopened one would itself
  // be a second copy. Reading through a new store shows what reached the disk, not what the first
  // held in memory.
  first.reset();
  auto reopened = platform::PrefStore::Open(data(), log);
  EXPECT_EQ(reopened->GetInt("MoneyAmount"), 15000);
  EXPECT_EQ(reopened->GetInt("RubiesAmount"), 4);
  EXPECT_FALSE(reopened->HasKey("carSel")) << "the second copy's first-start defaults reached the file";
  for (const auto& entry : fs::directory_iterator(data()))
    EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr("broken")));
}

}  // namespace
