#pragma once
// The further settings as the game reads them back from the store, and their re-application when
// the game starts: the music and effects volumes (the audio mixer's groups) and the remapped keys
// and controller inputs. Values the store does not hold keep the engine's defaults; a saved value
// that cannot be used is named in the log and left in the store as it was.

#include <cstdint>

namespace platform {
class Engine;
class PrefStore;
}  // namespace platform

namespace menus {

// The traffic density choice: 0 off, 1 low, 2 normal (also when never saved); out of range clamped.
inline constexpr std::int32_t kTrafficOff = 0;
inline constexpr std::int32_t kTrafficLow = 1;
inline constexpr std::int32_t kTrafficNormal = 2;
std::int32_t SavedTrafficDensity(const platform::PrefStore& store);

// Whether the car's parking sensors sense and beep: on unless switched off.
bool SavedParkingSensorsOn(const platform::PrefStore& store);

// Puts the saved action table into the input system. False (and the defaults kept) when there is
// none saved, no input system, or the saved text is not a table (logged).
bool RestoreSavedBindings(platform::Engine& engine);

// Everything above that lives in the engine: the group volumes, the bindings and the interface size. The app calls it
// once the engine is up, before the first scene.
void ApplySavedSettings(platform::Engine& engine);

}  // namespace menus
