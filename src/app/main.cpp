// curbside: the game's entry point. Parses the command line, opens the saved state, puts the back
// ends in place (a window with drawing and sound, or headless) and runs the frame loop. A bad command
// line is refused before anything starts (no window, no saved state touched) with one plain message
// and exit code 2.

#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "content/scenes/CityViews.h"
#include "content/scenes/SceneTable.h"
#include "content/ui/SaveNotice.h"
#include "content/ui/SponsorCard.h"
#include "menus/SavedSettings.h"
#include "platform/Backends.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBadCommandLine = 2;
constexpr int kNoDrawing = 3;
constexpr int kScreenshotFailed = 4;
constexpr int kFrameTimesFailed = 5;

// Ten million frames of 1/60 s is over 46 hours: more than any scripted run needs.
constexpr std::uint64_t kMaxFrames = 10'000'000;
constexpr std::uint64_t kMinWidth = 160, kMaxWidth = 16384;
constexpr std::uint64_t kMinHeight = 120, kMaxHeight = 16384;

// Decimal digits only: no sign, no 0x, no spaces; leading zeros are decimal ("010" is ten). Empty
// when the text is not such a number or lies outside min..max.
std::optional<std::uint64_t> WholeNumber(std::string_view text, std::uint64_t min, std::uint64_t max) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (digit > max || value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  if (value < min) return std::nullopt;
  return value;
}

// A bad command line: one message and the usual pointer to --help.
int Refuse(const std::string& message) {
  std::fprintf(stderr, "%s\nRun with --help for more information.\n", message.c_str());
  return kBadCommandLine;
}

// CLI11's own refusals (an unknown option, a missing value, a repeat) in the same plain words; any
// other stays as CLI11 says it.
std::string PlainParseError(const CLI::App* app, const CLI::Error& error) {
  std::string text = error.what();
  const auto option = [&](const std::string& name) { return app->get_option_no_throw(name); };
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    const std::string name = text.substr(0, text.find(':'));
    if (const CLI::Option* o = option(name)) {
      const bool missing = text.find("missing") != std::string::npos;
      text = missing ? fmt::format("{} needs a value: {} {}", name, name, o->get_type_name())
                     : fmt::format("{} can be given only once", name);
    }
  } else if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
    constexpr std::string_view kLead = "Could not convert: ";
    const std::size_t equals = text.find(" = ");
    if (text.starts_with(kLead) && equals != std::string::npos) {
      const std::string name = text.substr(kLead.size(), equals - kLead.size());
      if (const CLI::Option* o = option(name); o != nullptr && o->get_expected_max() == 0)
        text = fmt::format("{} is a switch and takes no value, not '{}'", name, text.substr(equals + 3));
    }
  }
  return text + "\nRun with --help for more information.\n";
}

// The number option's value, or a message that names the option and its range.
struct NumberOption {
  const char* name;
  std::uint64_t min;
  std::uint64_t max;
};

std::optional<std::uint64_t> ReadNumber(const NumberOption& option, const std::string& text, std::string& problem) {
  const auto value = WholeNumber(text, option.min, option.max);
  if (!value)
    problem = fmt::format("{} takes a whole number from {} to {}, not '{}'", option.name, option.min, option.max, text);
  return value;
}

// The scene named, or the one with this build index when the text is all digits.
const platform::SceneEntry* FindScene(const std::string& text) {
  const auto& table = content::SceneTable();
  const auto index = WholeNumber(text, 0, static_cast<std::uint64_t>(std::numeric_limits<int>::max()));
  for (const platform::SceneEntry& entry : table) {
    if (index ? entry.buildIndex == static_cast<int>(*index) : entry.name == text) return &entry;
  }
  return nullptr;
}

// "MainMenu (build index 0), CarSelector (1), ..., CarShop (7) and TestTrack (99)"
std::string SceneList() {
  std::string scenes;
  const auto& table = content::SceneTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (i > 0) scenes += i + 1 == table.size() ? " and " : ", ";
    scenes += table[i].name + (i == 0 ? " (build index " : " (") + std::to_string(table[i].buildIndex) + ")";
  }
  return scenes;
}

std::string SceneProblem(const std::string& text) {
  const bool isIndex = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  const std::string which = text.empty() ? std::string("--scene takes a scene name or build index, not an empty name")
                            : isIndex    ? "--scene: no scene has build index " + text
                                         : "--scene: no scene is named '" + text + "'";
  return fmt::format("{}. The scenes are {}.", which, SceneList());
}

// Whether a picture can be written at `text`, checked before anything runs; empty when it can.
std::optional<std::string> OutputFileProblem(std::string_view option, const std::string& text,
                                             std::string_view example) {
  if (text.empty()) return fmt::format("{} takes a file name such as {}, not an empty name", option, example);
  const fs::path path(text);
  std::error_code error;
  const fs::file_status target = fs::status(path, error);
  if (fs::is_directory(target))
    return fmt::format("{} '{}' is a folder; give a file name in it, such as '{}'", option, text,
                       (path / example).string());
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  const fs::file_status folderStatus = fs::status(folder, error);
  if (folderStatus.type() == fs::file_type::not_found)
    return fmt::format("{} '{}': the folder '{}' does not exist", option, text, folder.string());
  if (folderStatus.type() == fs::file_type::none)
    return fmt::format("{} '{}': cannot look at the folder '{}': {}", option, text, folder.string(), error.message());
  if (!fs::is_directory(folderStatus))
    return fmt::format("{} '{}': '{}' is not a folder", option, text, folder.string());
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return fmt::format("{} '{}': cannot write in the folder '{}': {}", option, text, folder.string(),
                       std::strerror(errno));
  if (fs::exists(target) && ::access(path.c_str(), W_OK) != 0)
    return fmt::format("{} '{}': cannot write over the file: {}", option, text, std::strerror(errno));
  return std::nullopt;
}

bool WriteFrameTimes(const std::string& file, const std::vector<double>& ms) {
  std::FILE* out = std::fopen(file.c_str(), "w");
  bool failed = out == nullptr;
  for (std::size_t i = 0; !failed && i < ms.size(); ++i) failed = std::fprintf(out, "%.3f\n", ms[i]) < 0;
  if (out != nullptr && std::fclose(out) != 0) failed = true;
  if (failed) std::fprintf(stderr, "--frame-times: cannot write '%s': %s\n", file.c_str(), std::strerror(errno));
  return !failed;
}

// The process's peak resident memory in megabytes (VmHWM), or nothing where the system does not say.
std::optional<double> PeakMegabytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return std::nullopt;
  std::optional<double> peak;
  char line[256];
  long kb = 0;
  while (!peak && std::fgets(line, sizeof line, status) != nullptr)
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) peak = static_cast<double>(kb) / 1024.0;
  std::fclose(status);
  return peak;
}

fs::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
    return fs::path(xdg) / "curbside";
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
    return fs::path(home) / ".local" / "share" / "curbside";
  return fs::current_path() / ".curbside";
}

// Prints what the labels on screen show (the active scene's, then those that survive scene loads):
// the headless player's view of the screen.
void PrintLabels(platform::Engine& engine) {
  platform::Scene& active = engine.activeScene();
  std::printf("scene \"%s\" (build index %d), frame %lld\n", active.name().c_str(), active.buildIndex(),
              static_cast<long long>(engine.time().frameCount()));
  for (platform::Scene* scene : {&active, &engine.persistentScene()}) {
    for (const auto& object : scene->objects()) {
      if (!object->activeInHierarchy()) continue;
      if (auto* text = object->GetComponent<platform::ui::Text>())
        std::printf("  %s: %s\n", object->name().c_str(), text->text.c_str());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto launched = std::chrono::steady_clock::now();
  // The worker threads that build the first scene ahead free most of what they allocate; with an
  // arena of their own each, those pages stay with the process. Two arenas share them out.
  mallopt(M_ARENA_MAX, 2);
  CLI::App app{"Curbside: drive through the city, park in the bay, get paid."};
  app.set_version_flag("--version", std::string("curbside ") + CURBSIDE_VERSION);

  bool headless = false;
  std::optional<std::string> framesText;
  std::string scene(state::kMainMenuScene);
  std::optional<std::string> dataDir;
  std::optional<std::string> screenshot;
  std::optional<std::string> seedText;
  std::optional<std::string> frameTimes;
  std::optional<std::string> viewText;
  std::string widthText = "1280";
  std::string heightText = "720";
  bool noVsync = false;
  bool fullscreen = false;
  app.add_flag("--headless", headless, "Run without a window (scripted input, silent audio, no drawing)");
  app.add_option("--frames", framesText,
                 fmt::format("Run N frames of 1/60 s, then exit; 0 to {} (headless default: 1)", kMaxFrames))
      ->type_name("N");
  app.add_option("--scene", scene, "Start in this scene, by name or build index: " + SceneList())
      ->type_name("NAME|INDEX")
      ->capture_default_str();
  app.add_option("--data-dir", dataDir, "Where the saved state lives (default: $XDG_DATA_HOME/curbside)")
      ->type_name("DIR");
  app.add_option("--screenshot", screenshot,
                 "Save the last frame drawn as PNG (frame N of --frames N, else the last before the window closes)")
      ->type_name("FILE");
  app.add_option("--width", widthText, fmt::format("Window width in pixels, {} to {}", kMinWidth, kMaxWidth))
      ->type_name("W")
      ->capture_default_str();
  app.add_option("--height", heightText, fmt::format("Window height in pixels, {} to {}", kMinHeight, kMaxHeight))
      ->type_name("H")
      ->capture_default_str();
  app.add_flag("--fullscreen", fullscreen, "Start fullscreen (F11 switches)");
  app.add_flag("--no-vsync", noVsync, "Draw as fast as possible");
  app.add_option("--seed", seedText, "Seed of the random generator, 0 to 18446744073709551615 (replays the same bays)")
      ->type_name("N");
  app.add_option("--frame-times", frameTimes,
                 "Write the time between one frame's swap and the next, in milliseconds, one line a frame, at exit")
      ->type_name("FILE");
  app.add_option("--view", viewText,
                 "Hold the city's camera at a fixed view instead of following the car: " + content::CityViewList())
      ->type_name("NAME");
  bool noMinimap = false;
  app.add_flag("--no-minimap", noMinimap, "Leave the city's minimap out, to time the frame without it");
  bool dusk = false;
  app.add_flag("--dusk", dusk, "Drive at dusk: a dark sky and a low sun, so the headlights show");
  bool headlights = false;
  bool debugControls = false;
  app.add_flag(
      "--debug-controls", debugControls,
      "Show the developers' controls: the shop's RESET CARS, the garage's ERASE SAVE, the menu's ASK TUTORIAL AGAIN");
  app.add_flag("--headlights", headlights, "Hold the car's low beam on, to time the frame with the headlights lit");
  std::string trafficText;
  app.add_option("--traffic", trafficText,
                 "How many traffic cars drive in the city: off, low or normal (default: the settings' choice)")
      ->type_name("DENSITY");
  app.failure_message(PlainParseError);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end here too, with their output and exit code 0.
    return app.exit(e) == 0 ? 0 : kBadCommandLine;
  }

  // Every value is checked before anything starts, so a bad line opens no window and touches no
  // saved state.
  std::string problem;
  int frames = -1;  // no cap: run until the window closes
  if (framesText) {
    const auto value = ReadNumber({"--frames", 0, kMaxFrames}, *framesText, problem);
    if (!value) return Refuse(problem);
    frames = static_cast<int>(*value);
  }
  const auto width = ReadNumber({"--width", kMinWidth, kMaxWidth}, widthText, problem);
  if (!width) return Refuse(problem);
  const auto height = ReadNumber({"--height", kMinHeight, kMaxHeight}, heightText, problem);
  if (!height) return Refuse(problem);
  std::optional<std::uint64_t> seed;
  if (seedText) {
    seed = ReadNumber({"--seed", 0, std::numeric_limits<std::uint64_t>::max()}, *seedText, problem);
    if (!seed) return Refuse(problem);
  }
  const platform::SceneEntry* startScene = FindScene(scene);
  if (startScene == nullptr) return Refuse(SceneProblem(scene));
  if (dataDir && dataDir->empty()) return Refuse("--data-dir takes a folder, not an empty name");
  if (screenshot) {
    if (headless) return Refuse("--screenshot needs drawing; leave out --headless (no display is fine)");
    if (frames == 0) return Refuse("--screenshot needs at least one frame to capture; give --frames 1 or more");
    if (const auto why = OutputFileProblem("--screenshot", *screenshot, "shot.png")) return Refuse(*why);
  }
  content::SceneOptions sceneOptions;
  if (viewText) {
    sceneOptions.view = content::FindCityView(*viewText);
    if (!sceneOptions.view)
      return Refuse(
          fmt::format("--view: no view is named '{}'. The views are {}.", *viewText, content::CityViewList()));
  }
  if (frameTimes) {
    if (headless) return Refuse("--frame-times times drawn frames; leave out --headless");
    if (const auto why = OutputFileProblem("--frame-times", *frameTimes, "frames.txt")) return Refuse(*why);
  }

  if (trafficText == "off")
    sceneOptions.traffic = content::city::TrafficDensity::Off;
  else if (trafficText == "low")
    sceneOptions.traffic = content::city::TrafficDensity::Low;
  else if (trafficText == "normal")
    sceneOptions.traffic = content::city::TrafficDensity::Normal;
  else if (!trafficText.empty())
    return Refuse(fmt::format("--traffic: '{}' is not a density. Give off, low or normal.", trafficText));
  sceneOptions.minimap = !noMinimap;
  sceneOptions.dusk = dusk;
  sceneOptions.headlights = headlights;
  sceneOptions.debugControls = debugControls;
  platform::EngineConfig config;
  config.dataDir = dataDir ? fs::path(*dataDir) : DefaultDataDir();
  // The log goes to the data directory too, so a game started from the desktop (no terminal) leaves one.
  config.logFile = *config.dataDir / "curbside.log";
  config.randomSeed = seed ? *seed : std::random_device{}();
  config.numberFormat = platform::NumberFormat::FromEnvironment();
  config.screenSize = {static_cast<int>(*width), static_cast<int>(*height)};
  platform::Engine engine(std::move(config));

  // The scene table before the window: what the first scene needs that is pure data (the city's
  // layout and meshes, the painted pictures) is built on worker threads while the window opens.
  const std::future<void> workAhead = content::RegisterScenes(engine.scenes(), startScene->name, sceneOptions,
                                                              engine.prefs().GetInt(state::keys::carSel));

  platform::BackendOptions backendOptions;
  backendOptions.window = !headless;
  backendOptions.audioDevice = !headless;
  backendOptions.renderer.window.width = static_cast<int>(*width);
  backendOptions.renderer.window.height = static_cast<int>(*height);
  backendOptions.renderer.window.vsync = !noVsync;
  backendOptions.renderer.window.fullscreen = fullscreen;
  // Without a display the window falls back to the offscreen driver by itself.
  const auto backendsFrom = std::chrono::steady_clock::now();
  const platform::Backends backends = platform::InstallBackends(engine, backendOptions);
  const auto backendsDone = std::chrono::steady_clock::now();
  if (screenshot && backends.renderer == nullptr) {
    std::fprintf(stderr,
                 "--screenshot: nothing can be drawn here (the line above says why), so no picture was taken\n");
    return kNoDrawing;
  }

  // The settings that live in the engine (the group volumes, the remapped keys) hold from the start.
  menus::ApplySavedSettings(engine);
  engine.scenes().LoadScene(startScene->buildIndex);
  engine.scenes().ProcessLoads();  // the first scene is there before the first frame
  // A session that saves nothing (another copy holds the data directory, a read-only save) says so.
  content::ShowSaveNotice(engine, engine.prefs().notSaving());
  // The desktop's rewarded videos show a sponsor card over every screen.
  content::ShowSponsorCards(engine);
  const auto sceneBuilt = std::chrono::steady_clock::now();
  // What building the scene freed goes back to the system before the first frame's uploads.
  malloc_trim(0);

  if (backends.renderer == nullptr) {
    const int total = frames >= 0 ? frames : 1;
    for (int i = 0; i < total && !engine.quitRequested(); ++i) engine.Frame(engine.config().fixedFrameTime);
    PrintLabels(engine);
    return 0;
  }

  // Windowed: real frame times; a capped run (--frames) uses the fixed step so pictures repeat.
  auto last = std::chrono::steady_clock::now();
  bool reportedFirstFrame = false;
  bool reportedDrivableFrame = false;  // the first frame drawn with the player's car in it
  std::vector<double> swapTimes;       // --frame-times: from each swap to the next
  auto lastSwap = last;
  for (int i = 0; (frames < 0 || i < frames) && !engine.quitRequested(); ++i) {
    const auto now = std::chrono::steady_clock::now();
    const float dt = frames >= 0 ? engine.config().fixedFrameTime : std::chrono::duration<float>(now - last).count();
    last = now;
    engine.Frame(dt);
    if (backends.input->ActionPressed(platform::input::Action::Fullscreen))
      backends.renderer->window().ToggleFullscreen();
    // The last frame: the Nth of --frames N, or the one the window closes on.
    const bool lastFrame = i + 1 == frames || engine.quitRequested();
    if (screenshot && lastFrame && !backends.renderer->SaveScreenshot(*screenshot)) return kScreenshotFailed;
    backends.renderer->Present();
    // A frame counts as drawn once it is on the screen, after the swap.
    if (!reportedFirstFrame) {
      reportedFirstFrame = true;
      engine.log().Info("app", "first frame drawn {:.0f} ms after start",
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched).count());
    }
    if (!reportedDrivableFrame && engine.FindWithTag(state::kPlayerCarTag) != nullptr) {
      reportedDrivableFrame = true;
      const auto drawn = std::chrono::steady_clock::now();
      const auto ms = [](auto from, auto to) { return std::chrono::duration<double, std::milli>(to - from).count(); };
      engine.log().Info("app", "first drivable frame drawn {:.0f} ms after start", ms(launched, drawn));
      engine.log().Info("app",
                        "start: {:.0f} ms to the window, {:.0f} ms window and back ends, {:.0f} ms scene, "
                        "{:.0f} ms frames up to this one",
                        ms(launched, backendsFrom), ms(backendsFrom, backendsDone), ms(backendsDone, sceneBuilt),
                        ms(sceneBuilt, drawn));
    }
    if (frameTimes) {
      const auto swapped = std::chrono::steady_clock::now();
      if (i > 0) swapTimes.push_back(std::chrono::duration<double, std::milli>(swapped - lastSwap).count());
      lastSwap = swapped;
    }
  }
  if (const auto peak = PeakMegabytes()) engine.log().Info("app", "peak memory {:.0f} MB", *peak);
  if (frameTimes && !WriteFrameTimes(*frameTimes, swapTimes)) return kFrameTimesFailed;
  return 0;
}
