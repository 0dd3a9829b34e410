/*
 * Reads saved settings from the store and puts those that belong to the engine into effect. The
 * two Saved functions return a usable value for a missing key, while ApplySavedSettings sets mixer
 * volumes, restores bindings and applies the interface scale. The volume and binding steps do
 * nothing when their key or engine system is absent.
 */
#include "menus/SavedSettings.h"

#include <algorithm>
#include <string>

#include "menus/AccessibilitySettings.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/BindingRemap.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "state/SavedKeys.h"

namespace menus {

namespace {
constexpr const char* kLog = "settings";
}

std::int32_t SavedTrafficDensity(const platform::PrefStore& store) {
  if (!store.HasKey(state::keys::trafficDensity)) return kTrafficNormal;
  // Clamps without writing back: a stored 7 reads as 2 and a stored -1 as 0.
  return std::clamp(store.GetInt(state::keys::trafficDensity), kTrafficOff, kTrafficNormal);
}

bool SavedParkingSensorsOn(const platform::PrefStore& store) {
  // A missing key counts as on; when present, any non-zero value does too.
  return !store.HasKey(state::keys::parkingSensorsOn) || store.GetInt(state::keys::parkingSensorsOn) != 0;
}

bool RestoreSavedBindings(platform::Engine& engine) {
  const platform::PrefStore& store = engine.prefs();
  if (!store.HasKey(state::keys::inputBindings)) return false;
  auto* input = platform::input::InputSystem::Of(engine);
  if (input == nullptr) return false;
  std::string why;
  auto table = platform::input::DecodeBindings(store.GetString(state::keys::inputBindings), &why);
  if (!table) {
    engine.log().Warn(kLog, "the saved key bindings cannot be read ({}); playing with the default keys", why);
    return false;
  }
  input->SetBindings(std::move(*table));
  return true;
}

void ApplySavedSettings(platform::Engine& engine) {
  const platform::PrefStore& store = engine.prefs();
  if (auto* audio = platform::audio::AudioSystem::Of(engine)) {
    using platform::audio::AudioMixer;
    // The HasKey test keeps the mixer's own level when nothing was saved, instead of passing on
    // what GetFloat gives for a missing key.
    if (store.HasKey(state::keys::musicVolume))
      audio->mixer().SetFloat(AudioMixer::kMusicVolume, store.GetFloat(state::keys::musicVolume));
    if (store.HasKey(state::keys::effectsVolume))
      audio->mixer().SetFloat(AudioMixer::kEffectsVolume, store.GetFloat(state::keys::effectsVolume));
  }
  RestoreSavedBindings(engine);
  ApplySavedUiScale(engine);
}

}  // namespace menus
