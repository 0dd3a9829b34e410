/*
 * Connects the volume slider, quality dropdown and music toggle to the audio and render systems
 * and to the store. Awake fills the first two controls from saved values, adds the listeners and
 * applies what was saved; Start then handles the mute state and shows the renderer's level. After
 * that each change to a control goes through SetVolume, SetQuality or MutePressed, which apply and
 * save it.
 */
#include "menus/SettingsButtonManager.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderSystem.h"
#include "state/SavedKeys.h"

namespace menus {

using platform::audio::AudioMixer;

AudioMixer* SettingsButtonManager::Mixer() const {
  // A mixer assigned to the component takes precedence over the audio system's; the result is null
  // when neither exists.
  if (audioMixer != nullptr) return audioMixer;
  auto* audio = platform::audio::AudioSystem::Of(engine());
  return audio != nullptr ? &audio->mixer() : nullptr;
}

void SettingsButtonManager::Awake() {
  auto& store = prefs();
  if (volumeSlider) {
    // Set without notification, so showing the saved value does not run change listeners.
    volumeSlider->SetValueWithoutNotify(store.GetFloat(state::keys::volume));
    volumeSlider->onValueChanged.Add([this](float v) { SetVolume(v); });
  }
  if (store.HasKey(state::keys::volume))
    if (AudioMixer* mixer = Mixer()) mixer->SetFloat(AudioMixer::kVolume, store.GetFloat(state::keys::volume));
  if (graphicsDropdown) {
    graphicsDropdown->SetValueWithoutNotify(store.GetInt(state::keys::graphicsDropdownValue));
    graphicsDropdown->onValueChanged.Add([this](int level) { SetQuality(level); });
  }
  if (store.HasKey(state::keys::graphicsDropdownValue))
    if (auto* render = platform::render::RenderSystem::Of(engine()))
      render->SetQualityLevel(store.GetInt(state::keys::graphicsDropdownValue), true);
  if (musicToggle) musicToggle->onValueChanged.Add([this](bool on) { MutePressed(on); });
}

void SettingsButtonManager::Start() {
  isMuted = prefs().GetInt(state::keys::Muted) == 1;
  if (isMuted)
    if (auto* audio = platform::audio::AudioSystem::Of(engine())) audio->SetPaused(true);
  // The toggle is on when sound plays, the reverse of isMuted.
  if (musicToggle) musicToggle->SetIsOnWithoutNotify(!isMuted);
  ShowQualityLevel();
}

void SettingsButtonManager::ShowQualityLevel() {
  if (!graphicsDropdown) return;
  // Replaces the value Awake took from the store with the level the renderer reports; without
  // notification SetQuality does not run, so nothing is saved.
  if (const auto* render = platform::render::RenderSystem::Of(engine()))
    graphicsDropdown->SetValueWithoutNotify(render->qualityLevel());
}

void SettingsButtonManager::SetVolume(float volume) {
  if (AudioMixer* mixer = Mixer()) mixer->SetFloat(AudioMixer::kVolume, volume);
  prefs().SetFloat(state::keys::volume, volume);
}

void SettingsButtonManager::SetQuality(int qualityIndex) {
  if (auto* render = platform::render::RenderSystem::Of(engine())) render->SetQualityLevel(qualityIndex, true);
  prefs().SetInt(state::keys::graphicsDropdownValue, qualityIndex);
}

void SettingsButtonManager::MutePressed(bool on) {
  isMuted = !on;
  if (auto* audio = platform::audio::AudioSystem::Of(engine())) audio->SetPaused(isMuted);
  // Stored as 1 for muted, which is the value Start tests for.
  prefs().SetInt(state::keys::Muted, isMuted ? 1 : 0);
}

void SettingsButtonManager::licensePlateUIMenuSHOW() {
  // The menu and the button swap: one is shown while the other is hidden.
  if (licensePlateUIMenu) licensePlateUIMenu->SetActive(true);
  if (licensePlateBUTTON) licensePlateBUTTON->SetActive(false);
}

void SettingsButtonManager::licensePlateUIMenuHIDE() {
  if (licensePlateUIMenu) licensePlateUIMenu->SetActive(false);
  if (licensePlateBUTTON) licensePlateBUTTON->SetActive(true);
}

}  // namespace menus
