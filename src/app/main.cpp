// curbside: the game's entry point. Parses the command line, opens the saved state, puts the back
// ends in place (a window with drawing and sound, or headless) and runs the frame loop.

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "content/scenes/SceneTable.h"
#include "platform/Backends.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"

namespace {

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
    return std::filesystem::path(xdg) / "curbside";
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
    return std::filesystem::path(home) / ".local" / "share" / "curbside";
  return std::filesystem::current_path() / ".curbside";
}

bool RequestScene(platform::SceneManager& scenes, const std::string& scene) {
  if (!scene.empty() && scene.find_first_not_of("0123456789") == std::string::npos) {
    try {
      return scenes.LoadScene(std::stoi(scene));
    } catch (const std::out_of_range&) {
    }
  }
  return scenes.LoadScene(scene);
}

// Prints what the active scene's labels show: the headless player's view of the screen.
void PrintLabels(platform::Engine& engine) {
  platform::Scene& scene = engine.activeScene();
  std::printf("scene \"%s\" (build index %d), frame %lld\n", scene.name().c_str(), scene.buildIndex(),
              static_cast<long long>(engine.time().frameCount()));
  for (const auto& object : scene.objects()) {
    if (!object->activeInHierarchy()) continue;
    if (auto* text = object->GetComponent<platform::ui::Text>())
      std::printf("  %s: %s\n", object->name().c_str(), text->text.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto launched = std::chrono::steady_clock::now();
  CLI::App app{"Curbside: drive through the city, park in the bay, get paid."};
  app.set_version_flag("--version", std::string("curbside ") + CURBSIDE_VERSION);

  bool headless = false;
  int frames = -1;
  std::string scene = "MainMenu";
  std::optional<std::string> dataDir;
  std::optional<std::string> screenshot;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  int width = 1280;
  int height = 720;
  bool noVsync = false;
  bool fullscreen = false;
  app.add_flag("--headless", headless, "Run without a window (scripted input, silent audio, no drawing)");
  app.add_option("--frames", frames, "Run this many frames, then exit (headless default: 1)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--scene", scene, "Start in this scene, by name or build index")->capture_default_str();
  app.add_option("--data-dir", dataDir, "Where the saved state lives (default: $XDG_DATA_HOME/curbside)");
  app.add_option("--screenshot", screenshot, "Save the last frame drawn as a PNG (use with --frames)");
  app.add_option("--width", width, "Window width in pixels")->check(CLI::Range(160, 16384))->capture_default_str();
  app.add_option("--height", height, "Window height in pixels")->check(CLI::Range(120, 16384))->capture_default_str();
  app.add_flag("--fullscreen", fullscreen, "Start fullscreen (F11 switches)");
  app.add_flag("--no-vsync", noVsync, "Draw as fast as possible");
  app.add_option_function<std::uint64_t>(
      "--seed", [&](std::uint64_t s) { seed = s, seedGiven = true; }, "Seed of the random generator");
  CLI11_PARSE(app, argc, argv);
  if (screenshot && headless) {
    std::fprintf(stderr, "--screenshot needs drawing; leave out --headless (no display is fine)\n");
    return 2;
  }

  platform::EngineConfig config;
  config.dataDir = dataDir ? std::filesystem::path(*dataDir) : DefaultDataDir();
  config.randomSeed = seedGiven ? seed : std::random_device{}();
  config.numberFormat = platform::NumberFormat::FromEnvironment();
  config.screenSize = {width, height};
  platform::Engine engine(std::move(config));

  platform::BackendOptions backendOptions;
  backendOptions.window = !headless;
  backendOptions.audioDevice = !headless;
  backendOptions.renderer.window.width = width;
  backendOptions.renderer.window.height = height;
  backendOptions.renderer.window.vsync = !noVsync;
  backendOptions.renderer.window.fullscreen = fullscreen;
  // Without a display the window falls back to the offscreen driver by itself.
  const platform::Backends backends = platform::InstallBackends(engine, backendOptions);
  if (screenshot && backends.renderer == nullptr) {
    std::fprintf(stderr, "--screenshot: no GL context could be made\n");
    return 3;
  }

  content::RegisterScenes(engine.scenes());
  if (!RequestScene(engine.scenes(), scene)) return 2;
  engine.scenes().ProcessLoads();  // the first scene is there before the first frame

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
  for (int i = 0; (frames < 0 || i < frames) && !engine.quitRequested(); ++i) {
    const auto now = std::chrono::steady_clock::now();
    const float dt = frames >= 0 ? engine.config().fixedFrameTime : std::chrono::duration<float>(now - last).count();
    last = now;
    engine.Frame(dt);
    if (!reportedFirstFrame) {
      reportedFirstFrame = true;
      engine.log().Info("app", "first frame drawn {:.0f} ms after start",
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched).count());
    }
    if (!reportedDrivableFrame && engine.FindWithTag("Player2") != nullptr) {
      reportedDrivableFrame = true;
      engine.log().Info("app", "first drivable frame drawn {:.0f} ms after start",
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched).count());
    }
    if (backends.input->ActionPressed(platform::input::Action::Fullscreen)) backends.renderer->window().ToggleFullscreen();
    if (screenshot && i + 1 == frames) {
      if (!backends.renderer->SaveScreenshot(*screenshot)) return 4;
    }
    backends.renderer->Present();
  }
  if (screenshot && frames <= 0 && !backends.renderer->SaveScreenshot(*screenshot)) return 4;
  return 0;
}
