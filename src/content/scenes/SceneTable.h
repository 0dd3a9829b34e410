#pragma once
// The game's scene table: every scene with its name, build index and builder. Build indices 6
// (the parking city), 7 (the car shop) and 8 (the tutorial) are fixed; the rest are ours.

#include <vector>

#include "platform/core/SceneManager.h"

namespace content {

inline constexpr int kMainMenuIndex = 0;
inline constexpr const char* kMainMenuName = "MainMenu";
inline constexpr int kParkingCityIndex = 6;
inline constexpr const char* kParkingCityName = "ParkingCity";
// A closed test track with every car on a picker, for trying the cars out.
inline constexpr int kTestTrackIndex = 9;
inline constexpr const char* kTestTrackName = "TestTrack";

// Every scene that exists so far, in build-index order. Needs no engine: the command line checks a
// scene against it before anything starts.
const std::vector<platform::SceneEntry>& SceneTable();

// Adds every scene of SceneTable() to the manager. The scenes registered keep what they lay out for
// the manager's life: the parking city is laid out on its first load and shared by every later one.
void RegisterScenes(platform::SceneManager& scenes);

}  // namespace content
