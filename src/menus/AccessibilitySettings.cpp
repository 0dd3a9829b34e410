/*
 * Turns saved integers into a checked AccessibilitySettings value and writes single settings back.
 * SavedAccessibility goes key by key through Flag and ClampUiScalePercent, so a bad value affects
 * just its own setting, and reading never writes to the store. The scale passes through
 * ClampUiScalePercent on saving as well as on loading, so both ends agree on the allowed steps.
 * ApplySavedUiScale reads the store afresh, so a new size has to be saved before it is called.
 */
#include "menus/AccessibilitySettings.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/UiSystem.h"
#include "state/SavedKeys.h"

namespace menus {

namespace {

constexpr const char* kLog = "settings";

// A 0/1 flag: anything else is named and read as `fallback`.
bool Flag(const platform::PrefStore& store, std::string_view key, bool fallback, platform::Log* log) {
  if (!store.HasKey(key)) return fallback;
  const std::int32_t v = store.GetInt(key);
  if (v == 0 || v == 1) return v == 1;
  if (log != nullptr) log->Warn(kLog, "saved '{}' is {}, not 0 or 1; playing with {}", key, v, fallback ? 1 : 0);
  return fallback;
}

}  // namespace

std::int32_t ClampUiScalePercent(std::int32_t percent) {
  using S = AccessibilitySettings;
  const std::int32_t clamped = std::clamp(percent, S::kMinUiScalePercent, S::kMaxUiScalePercent);
  // Adding half a step before the integer division rounds to the nearest ten, halves upward: 84
  // gives 89 / 10 * 10 = 80, and 85 gives 90. Clamping first keeps the sum from overflowing; as
  // both limits are multiples of ten, rounding cannot leave the range.
  return (clamped + S::kUiScaleStep / 2) / S::kUiScaleStep * S::kUiScaleStep;
}

AccessibilitySettings SavedAccessibility(const platform::PrefStore& store, platform::Log* log) {
  AccessibilitySettings s;
  s.colourSafePalette = Flag(store, state::keys::colourSafePalette, false, log);
  if (store.HasKey(state::keys::uiScalePercent)) {
    const std::int32_t saved = store.GetInt(state::keys::uiScalePercent);
    s.uiScalePercent = ClampUiScalePercent(saved);
    if (s.uiScalePercent != saved && log != nullptr)
      log->Warn(kLog, "saved interface size {}% is not one of 80..150 % in tens; using {}%", saved, s.uiScalePercent);
  }
  // The side is read just when the layout is on, so a bad side under a switched-off layout is not
  // logged. Side 1 is right; 0, missing or bad is left.
  if (Flag(store, state::keys::oneHandedLayout, false, log))
    s.oneHanded = Flag(store, state::keys::oneHandedSide, false, log) ? OneHandedLayout::Right : OneHandedLayout::Left;
  s.handbrakeHold = Flag(store, state::keys::handbrakeHold, false, log);
  s.reducedCameraMotion = Flag(store, state::keys::reducedCameraMotion, false, log);
  s.subtitles = Flag(store, state::keys::subtitlesOn, false, log);
  s.controllerRumble = Flag(store, state::keys::controllerRumbleOn, true, log);
  return s;
}

void SaveColourSafePalette(platform::PrefStore& store, bool on) { store.SetInt(state::keys::colourSafePalette, on); }

void SaveUiScalePercent(platform::PrefStore& store, std::int32_t percent) {
  store.SetInt(state::keys::uiScalePercent, ClampUiScalePercent(percent));
}

void SaveOneHandedLayout(platform::PrefStore& store, OneHandedLayout layout) {
  // On and side are one choice, so both writes belong to one transaction, and Commit has to come
  // after them.
  platform::PrefStore::Transaction change(store);
  store.SetInt(state::keys::oneHandedLayout, layout == OneHandedLayout::Off ? 0 : 1);
  // Off keeps the side last chosen, so switching back on finds it.
  if (layout != OneHandedLayout::Off) store.SetInt(state::keys::oneHandedSide, layout == OneHandedLayout::Right);
  change.Commit();
}

void SaveHandbrakeHold(platform::PrefStore& store, bool hold) { store.SetInt(state::keys::handbrakeHold, hold); }
void SaveReducedCameraMotion(platform::PrefStore& store, bool on) {
  store.SetInt(state::keys::reducedCameraMotion, on);
}
void SaveSubtitles(platform::PrefStore& store, bool on) { store.SetInt(state::keys::subtitlesOn, on); }
void SaveControllerRumble(platform::PrefStore& store, bool on) { store.SetInt(state::keys::controllerRumbleOn, on); }

void ApplySavedUiScale(platform::Engine& engine) {
  if (auto* ui = platform::ui::UiSystem::Of(engine))
    ui->SetPlayerScale(SavedAccessibility(engine.prefs(), &engine.log()).uiScale());
}

}  // namespace menus
