#pragma once
// AccessibilityManager: the settings column's ACCESSIBILITY section. It binds its controls when it
// wakes, shows their saved values and saves each change at once (menus/AccessibilitySettings.h). The
// interface size reaches the UI system when the slider is let go (not while it is dragged, so the
// slider does not move under the finger); the rest reach the driving scenes when they are next built.

#include "menus/AccessibilitySettings.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace menus {

class AccessibilityManager : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Toggle> colourSafeToggle;
  platform::Ref<platform::ui::Slider> uiScaleSlider;        // percent, 80..150 in tens
  platform::Ref<platform::ui::Text> uiScaleLabel;           // "120 %"
  platform::Ref<platform::ui::Dropdown> oneHandedDropdown;  // Off, Left hand, Right hand
  platform::Ref<platform::ui::Dropdown> handbrakeDropdown;  // Toggle, Hold
  platform::Ref<platform::ui::Toggle> reducedMotionToggle;
  platform::Ref<platform::ui::Toggle> subtitlesToggle;
  platform::Ref<platform::ui::Toggle> rumbleToggle;

  void SetColourSafePalette(bool on);
  // Saves the size and shows it; `apply` also hands it to the UI system.
  void SetUiScalePercent(float percent, bool apply);
  void ApplyUiScale();
  void SetOneHandedLayout(int choice);
  void SetHandbrakeHold(bool hold);
  void SetReducedCameraMotion(bool on);
  void SetSubtitles(bool on);
  void SetControllerRumble(bool on);

 protected:
  void Awake() override;

 private:
  void ShowUiScale(std::int32_t percent);
};

}  // namespace menus
