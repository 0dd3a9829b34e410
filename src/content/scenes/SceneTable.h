#pragma once
// The game's scene table: every scene with its name, build index and builder. Build indices 6
// (the parking city), 7 (the car shop) and 8 (the tutorial) are fixed; the rest are ours.

#include <future>
#include <optional>
#include <string_view>
#include <vector>

#include "content/city/Traffic.h"
#include "content/scenes/CityViews.h"
#include "platform/core/SceneManager.h"

namespace content {

// Every scene of the game, in build-index order. Needs no engine: the command line checks a
// scene against it before anything starts.
const std::vector<platform::SceneEntry>& SceneTable();

// How the registered scenes differ from a player's game, for timing and testing.
struct SceneOptions {
  // The camera of every scene with the city holds this view instead of following the car.
  std::optional<CityView> view;
  // The city's minimap drawn and shown (off only to time the frame without it).
  bool minimap = true;
  // The driving scenes at dusk (a dark sky for the headlights) instead of by day.
  bool dusk = false;
  // The player's low beam held on from the start, to time the frame with the headlights lit.
  bool headlights = false;
  // The developers' controls on the screens: the shop's RESET CARS, the garage's ERASE SAVE, the main
  // menu's ASK TUTORIAL AGAIN and ASK RATING AGAIN.
  bool debugControls = false;
  // How many traffic cars drive in the parking city; unset, the density saved in the settings.
  std::optional<city::TrafficDensity> traffic = std::nullopt;
};

// Adds every scene of SceneTable() to the manager. The scenes registered keep what they lay out for
// the manager's life: the parking city is laid out on its first load and shared by every later one.
void RegisterScenes(platform::SceneManager& scenes, const SceneOptions& options = {});
// The same, and the work the first load of `firstScene` needs that touches no engine object starts
// on worker threads at once (the game's painted pictures; for the parking city its layout and
// meshes), so it runs while the window opens; the load finds it done or waits for the rest.
// `chosenCar` (1..26, or 0 for none) picks the steering wheel painted ahead for the driving HUD. The
// value returned waits for the pictures when it goes: keep it until that scene is built.
[[nodiscard]] std::future<void> RegisterScenes(platform::SceneManager& scenes, std::string_view firstScene,
                                               const SceneOptions& options = {}, int chosenCar = 0);

}  // namespace content
