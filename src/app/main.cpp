// curbside: the game's entry point. Parses the command line, opens the saved state and runs the
// engine, in a window or headless.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "content/scenes/SceneTable.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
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
  CLI::App app{"Curbside: drive through the city, park in the bay, get paid."};
  app.set_version_flag("--version", std::string("curbside ") + CURBSIDE_VERSION);

  bool headless = false;
  int frames = -1;
  std::string scene = "MainMenu";
  std::optional<std::string> dataDir;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  app.add_flag("--headless", headless, "Run without a window (null drawing, audio and input)");
  app.add_option("--frames", frames, "Run this many frames, then exit (headless default: 1)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--scene", scene, "Start in this scene, by name or build index")->capture_default_str();
  app.add_option("--data-dir", dataDir, "Where the saved state lives (default: $XDG_DATA_HOME/curbside)");
  app.add_option_function<std::uint64_t>(
      "--seed", [&](std::uint64_t s) { seed = s, seedGiven = true; }, "Seed of the random generator");
  CLI11_PARSE(app, argc, argv);

  platform::EngineConfig config;
  config.dataDir = dataDir ? std::filesystem::path(*dataDir) : DefaultDataDir();
  config.randomSeed = seedGiven ? seed : std::random_device{}();
  config.numberFormat = platform::NumberFormat::FromEnvironment();
  platform::Engine engine(std::move(config));
  content::RegisterScenes(engine.scenes());

  if (!RequestScene(engine.scenes(), scene)) return 2;
  engine.scenes().ProcessLoads();  // the first scene is there before the first frame

  if (!headless) {
    engine.log().Warn("app", "this build has no window yet; running headless");
  }
  const int total = frames >= 0 ? frames : 1;
  for (int i = 0; i < total && !engine.quitRequested(); ++i) engine.Frame(engine.config().fixedFrameTime);
  PrintLabels(engine);
  return 0;
}
