/*
 * Binds four optional settings controls to the preference store. Awake shows each saved value
 * first and then adds a listener, so a later change runs the matching Set method, which saves it.
 * The volume setters also drive the mixer. LevelOf and SliderOf convert between slider position
 * and stored level, which differ at the quiet end.
 */
#include "menus/ExtraSettingsManager.h"

#include <algorithm>
#include <cmath>

#include "menus/SavedSettings.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "state/SavedKeys.h"

namespace menus {

namespace {

using platform::audio::AudioMixer;

// The level a slider position stands for: its quietest end is silence.
float LevelOf(float dB) {
  if (!std::isfinite(dB)) return dB;
  // A slider at -40 becomes the mixer's minimum of -80 dB, while -39 stays -39 and +3 is cut to 0.
  return dB <= ExtraSettingsManager::kQuietest ? AudioMixer::kMinDecibels
                                               : std::min(dB, ExtraSettingsManager::kLoudest);
}

// Where a saved level shows on a slider.
float SliderOf(float dB) { return std::clamp(dB, ExtraSettingsManager::kQuietest, ExtraSettingsManager::kLoudest); }

}  // namespace

AudioMixer* ExtraSettingsManager::Mixer() const {
  // An assigned mixer wins over the engine's. The result is null when there is no audio system
  // either, so callers must check it.
  if (audioMixer != nullptr) return audioMixer;
  auto* audio = platform::audio::AudioSystem::Of(engine());
  return audio != nullptr ? &audio->mixer() : nullptr;
}

void ExtraSettingsManager::Awake() {
  const auto& store = prefs();
  const auto bindVolume = [this, &store](const platform::Ref<platform::ui::Slider>& slider, std::string_view key,
                                         void (ExtraSettingsManager::*set)(float)) {
    if (!slider) return;
    // Setting the value without notifying keeps the display of a saved level from counting as a
    // change. A stored -80 is shown at -40, the far left; a missing key shows as 0, the loudest.
    slider->SetValueWithoutNotify(SliderOf(store.HasKey(key) ? store.GetFloat(key) : kLoudest));
    slider->onValueChanged.Add([this, set](float dB) { (this->*set)(dB); });
  };
  bindVolume(musicSlider, state::keys::musicVolume, &ExtraSettingsManager::SetMusicVolume);
  bindVolume(effectsSlider, state::keys::effectsVolume, &ExtraSettingsManager::SetEffectsVolume);
  if (sensorsToggle) {
    sensorsToggle->SetIsOnWithoutNotify(SavedParkingSensorsOn(store));
    sensorsToggle->onValueChanged.Add([this](bool on) { SetParkingSensors(on); });
  }
  if (trafficDropdown) {
    trafficDropdown->SetValueWithoutNotify(SavedTrafficDensity(store));
    trafficDropdown->onValueChanged.Add([this](int density) { SetTrafficDensity(density); });
  }
}

void ExtraSettingsManager::SetMusicVolume(float dB) {
  const float level = LevelOf(dB);
  // Without a mixer the level is still saved, so the choice is kept even when nothing can be heard
  // changing.
  if (AudioMixer* mixer = Mixer()) mixer->SetFloat(AudioMixer::kMusicVolume, level);
  prefs().SetFloat(state::keys::musicVolume, level);
}

void ExtraSettingsManager::SetEffectsVolume(float dB) {
  const float level = LevelOf(dB);
  if (AudioMixer* mixer = Mixer()) mixer->SetFloat(AudioMixer::kEffectsVolume, level);
  prefs().SetFloat(state::keys::effectsVolume, level);
}

void ExtraSettingsManager::SetParkingSensors(bool on) { prefs().SetInt(state::keys::parkingSensorsOn, on ? 1 : 0); }

void ExtraSettingsManager::SetTrafficDensity(std::int32_t density) {
  // A density outside the list is saved as its nearest end, so a negative one becomes kTrafficOff.
  prefs().SetInt(state::keys::trafficDensity, std::clamp(density, kTrafficOff, kTrafficNormal));
}

}  // namespace menus
