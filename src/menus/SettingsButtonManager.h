#pragma once
// SettingsButtonManager: the settings controls — the volume slider (mixer "Volume" in dB, saved as
// "volume"), the quality drop-down (the engine quality level, saved as "graphicsDropdownValue"), the
// music toggle (all audio paused while off, saved as "Muted") — and the licence-plate menu's
// open/close. It binds the three controls when it wakes, shows their saved values and re-applies
// them (a value never saved is left to the engine's default); when it starts it pauses the audio if
// "Muted" is 1 and the drop-down shows the quality level in force, which a graphics selector that
// started before it may have changed (ShowQualityLevel does the same after each change of the level).

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace platform::audio {
class AudioMixer;
}

namespace menus {

class SettingsButtonManager : public platform::Behaviour {
 public:
  bool isMuted = false;
  platform::Ref<platform::SceneObject> licensePlateUIMenu;
  platform::Ref<platform::SceneObject> licensePlateBUTTON;
  platform::Ref<platform::ui::Slider> volumeSlider;
  platform::Ref<platform::ui::Dropdown> graphicsDropdown;
  platform::Ref<platform::ui::Toggle> musicToggle;
  // Unset: the engine's audio mixer.
  platform::audio::AudioMixer* audioMixer = nullptr;

  void SetVolume(float volume);
  void SetQuality(int qualityIndex);
  // The toggle's on state: off pauses all audio and saves "Muted" = 1, on resumes it and saves 0.
  void MutePressed(bool isMuted);
  // The drop-down shows the engine's quality level, without calling SetQuality.
  void ShowQualityLevel();
  void licensePlateUIMenuSHOW();
  void licensePlateUIMenuHIDE();

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::audio::AudioMixer* Mixer() const;
};

}  // namespace menus
