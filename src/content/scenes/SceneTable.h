#pragma once
// The game's scene table: every scene with its name, build index and builder. Build indices 6
// (the parking city), 7 (the car shop) and 8 (the tutorial) are fixed; the rest are ours.

#include <optional>
#include <vector>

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
};

// Adds every scene of SceneTable() to the manager. The scenes registered keep what they lay out for
// the manager's life: the parking city is laid out on its first load and shared by every later one.
void RegisterScenes(platform::SceneManager& scenes, const SceneOptions& options = {});

}  // namespace content
