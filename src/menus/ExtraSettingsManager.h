#pragma once
// ExtraSettingsManager: the settings beyond the selectors — the music and effects volumes (sliders
// in dB on the mixer's "MusicVolume" and "EffectsVolume"), the parking-sensor switch (a toggle) and
// the traffic density of the parking city (a drop-down: Off, Low, Normal). Like
// SettingsButtonManager it binds its controls when it wakes and shows their saved values. Each
// change is saved at once; the volumes reach the mixer at once, the sensors and the traffic when the
// next drive starts (the car's sensors and the city read them as they are built).

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace platform::audio {
class AudioMixer;
}

namespace menus {

class ExtraSettingsManager : public platform::Behaviour {
 public:
  // The sliders' range, dB.
  static constexpr float kQuietest = -40.0f;
  static constexpr float kLoudest = 0.0f;

  platform::Ref<platform::ui::Slider> musicSlider;
  platform::Ref<platform::ui::Slider> effectsSlider;
  platform::Ref<platform::ui::Toggle> sensorsToggle;
  platform::Ref<platform::ui::Dropdown> trafficDropdown;  // entries in the order Off, Low, Normal
  // Unset: the engine's audio mixer.
  platform::audio::AudioMixer* audioMixer = nullptr;

  // A slider at its quietest silences its group (−80 dB): the far left means off.
  void SetMusicVolume(float dB);
  void SetEffectsVolume(float dB);
  void SetParkingSensors(bool on);
  void SetTrafficDensity(std::int32_t density);

 protected:
  void Awake() override;

 private:
  platform::audio::AudioMixer* Mixer() const;
};

}  // namespace menus
