#pragma once
// The accessibility and comfort settings as the game reads them from the store: the colour-safe
// palette, the interface size, the one-handed layout and its side, the handbrake held or toggled,
// reduced camera motion, captions for the game's sounds and controller rumble. Each is its own key
// (state/SavedKeys.h); a missing key is the default, and a saved value out of range is named in the
// log and read as the nearest allowed value, the store left as it was. The driving scenes read
// them as they are built; the interface size also reaches the UI system at start and when changed.

#include <cstdint>

namespace platform {
class Engine;
class Log;
class PrefStore;
}  // namespace platform

namespace menus {

enum class OneHandedLayout : std::int32_t { Off, Left, Right };

struct AccessibilitySettings {
  static constexpr std::int32_t kMinUiScalePercent = 80;
  static constexpr std::int32_t kMaxUiScalePercent = 150;
  static constexpr std::int32_t kUiScaleStep = 10;

  bool colourSafePalette = false;
  std::int32_t uiScalePercent = 100;
  OneHandedLayout oneHanded = OneHandedLayout::Off;
  bool handbrakeHold = false;  // false: one press on, one press off
  bool reducedCameraMotion = false;
  bool subtitles = false;
  bool controllerRumble = true;

  float uiScale() const { return static_cast<float>(uiScalePercent) / 100.0f; }
  bool operator==(const AccessibilitySettings&) const = default;
};

// A percentage in the slider's range and on its steps.
std::int32_t ClampUiScalePercent(std::int32_t percent);

// `log`, when given, hears of saved values that had to be read otherwise.
AccessibilitySettings SavedAccessibility(const platform::PrefStore& store, platform::Log* log = nullptr);

// Writes one setting. The one-handed layout is two keys (on, and its side), written together.
void SaveColourSafePalette(platform::PrefStore& store, bool on);
void SaveUiScalePercent(platform::PrefStore& store, std::int32_t percent);
void SaveOneHandedLayout(platform::PrefStore& store, OneHandedLayout layout);
void SaveHandbrakeHold(platform::PrefStore& store, bool hold);
void SaveReducedCameraMotion(platform::PrefStore& store, bool on);
void SaveSubtitles(platform::PrefStore& store, bool on);
void SaveControllerRumble(platform::PrefStore& store, bool on);

// Puts the saved interface size into the engine's UI system (when there is one).
void ApplySavedUiScale(platform::Engine& engine);

}  // namespace menus
