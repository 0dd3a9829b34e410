/*
 * Ties the accessibility controls to their saved values. Awake reads the settings once, sets each
 * control without notifying and only then adds its listener, so filling the screen saves nothing.
 * From then on a change runs its setter, which writes to the store. The interface size alone has a
 * second stage, in which the saved size is applied. A control that is not set is skipped.
 */
#include "menus/AccessibilityManager.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/UiSystem.h"

namespace menus {

void AccessibilityManager::Awake() {
  const AccessibilitySettings saved = SavedAccessibility(prefs());
  // The setter comes as a member function pointer, so one binder serves all the toggles. The
  // listener captures it by value because it runs long after this call has ended.
  const auto bindToggle = [this](const platform::Ref<platform::ui::Toggle>& toggle, bool value,
                                 void (AccessibilityManager::*set)(bool)) {
    if (!toggle) return;
    toggle->SetIsOnWithoutNotify(value);
    toggle->onValueChanged.Add([this, set](bool on) { (this->*set)(on); });
  };
  bindToggle(colourSafeToggle, saved.colourSafePalette, &AccessibilityManager::SetColourSafePalette);
  bindToggle(reducedMotionToggle, saved.reducedCameraMotion, &AccessibilityManager::SetReducedCameraMotion);
  bindToggle(subtitlesToggle, saved.subtitles, &AccessibilityManager::SetSubtitles);
  bindToggle(rumbleToggle, saved.controllerRumble, &AccessibilityManager::SetControllerRumble);
  if (uiScaleSlider) {
    uiScaleSlider->SetValueWithoutNotify(static_cast<float>(saved.uiScalePercent));
    uiScaleSlider->onValueChanged.Add([this](float percent) { SetUiScalePercent(percent, false); });
    // The release passes no size on: dragging has already saved it, and ApplyUiScale works from
    // the saved one.
    uiScaleSlider->onPointerUp.Add([this](const platform::ui::PointerEvent&) { ApplyUiScale(); });
  }
  ShowUiScale(saved.uiScalePercent);
  if (oneHandedDropdown) {
    oneHandedDropdown->SetValueWithoutNotify(static_cast<int>(saved.oneHanded));
    oneHandedDropdown->onValueChanged.Add([this](int choice) { SetOneHandedLayout(choice); });
  }
  if (handbrakeDropdown) {
    // The option order is part of the binding: 0 is toggle and 1 is hold, here and in the listener
    // below.
    handbrakeDropdown->SetValueWithoutNotify(saved.handbrakeHold ? 1 : 0);
    handbrakeDropdown->onValueChanged.Add([this](int choice) { SetHandbrakeHold(choice == 1); });
  }
}

void AccessibilityManager::SetColourSafePalette(bool on) { SaveColourSafePalette(prefs(), on); }

void AccessibilityManager::SetUiScalePercent(float percent, bool apply) {
  // NaN and infinity have no whole number to round to, so they are dropped before anything is
  // saved.
  if (!std::isfinite(percent)) return;
  const std::int32_t p = ClampUiScalePercent(static_cast<std::int32_t>(std::lround(percent)));
  SaveUiScalePercent(prefs(), p);
  // Puts the handle on the value that was really saved. It is set silently, since a notifying
  // change would call this method again from its own listener.
  if (uiScaleSlider && uiScaleSlider->value() != static_cast<float>(p))
    uiScaleSlider->SetValueWithoutNotify(static_cast<float>(p));  // on its steps of ten
  ShowUiScale(p);
  // Comes after the save, because the size applied is the saved one.
  if (apply) ApplyUiScale();
}

void AccessibilityManager::ApplyUiScale() { ApplySavedUiScale(engine()); }

void AccessibilityManager::ShowUiScale(std::int32_t percent) {
  if (uiScaleLabel) uiScaleLabel->text = std::to_string(percent) + " %";
}

void AccessibilityManager::SetOneHandedLayout(int choice) {
  // Checked before the cast, so that a number outside the enum is never saved as a layout. The
  // dropdown's options must keep the order of the enum.
  if (choice < 0 || choice > static_cast<int>(OneHandedLayout::Right)) return;
  SaveOneHandedLayout(prefs(), static_cast<OneHandedLayout>(choice));
}

void AccessibilityManager::SetHandbrakeHold(bool hold) { SaveHandbrakeHold(prefs(), hold); }
void AccessibilityManager::SetReducedCameraMotion(bool on) { SaveReducedCameraMotion(prefs(), on); }
void AccessibilityManager::SetSubtitles(bool on) { SaveSubtitles(prefs(), on); }
void AccessibilityManager::SetControllerRumble(bool on) { SaveControllerRumble(prefs(), on); }

}  // namespace menus
