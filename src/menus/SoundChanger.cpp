/*
 * Turns the mixer's level down to silence and back according to a two-way choice. The start and
 * the arrows first bring `volume` up to date, and then SoundInvoke clamps the choice and lets the
 * method with the matching number act. That order matters: SoundSelected2 saves whatever `volume`
 * holds, so the level has to be read before the mixer is silenced.
 */
#include "menus/SoundChanger.h"

#include "menus/SettingsLabels.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "state/SavedKeys.h"

namespace menus {

using platform::audio::AudioMixer;

AudioMixer* SoundChanger::Mixer() const {
  if (masterMixer != nullptr) return masterMixer;
  auto* audio = platform::audio::AudioSystem::Of(engine());
  return audio != nullptr ? &audio->mixer() : nullptr;
}

void SoundChanger::Start() {
  soundSelected = prefs().GetInt(state::keys::soundSelected);
  lastVolume = prefs().GetInt(state::keys::lastVolume);
  // soundSelected is not clamped until SoundInvoke, so the clamp is applied here as well: a saved
  // 0 already counts as 1, sound on.
  if (ClampChoice(soundSelected, kChoices) == 1) {
    GetCurrentVolume();
  } else {
    // SoundSelected2 is about to save `volume` as lastVolume again; starting from the saved
    // number, say −12, makes it write the same −12 back.
    volume = static_cast<float>(lastVolume);  // the mixer is silent: keep the level saved when switched off
  }
  SoundInvoke();
}

void SoundChanger::UpdateSoundLimit() { soundSelected = ClampChoice(soundSelected, kChoices); }

void SoundChanger::SoundInvoke() {
  UpdateSoundLimit();
  SoundSelected1();
  SoundSelected2();
}

void SoundChanger::SoundSelected1() {
  if (soundSelected != 1) return;
  ShowOnly(ON, {&ON, &OFF});
  // Only a silent mixer gets "lastVolume" back: re-applying "on" while the sound plays (at start, or
  // the left arrow on "on") keeps the level the volume slider set.
  AudioMixer* mixer = Mixer();
  float current = 0.0f;
  // If there is no mixer or the level cannot be read, nothing is restored, but the choice is still
  // saved as on.
  if (mixer != nullptr && mixer->GetFloat(AudioMixer::kVolume, current) && current <= kSilence)
    mixer->SetFloat(AudioMixer::kVolume, static_cast<float>(lastVolume));
  prefs().SetInt(state::keys::soundSelected, 1);
}

void SoundChanger::SoundSelected2() {
  if (soundSelected != 2) return;
  ShowOnly(OFF, {&ON, &OFF});
  // A level of −12.7 dB is kept as −12, so switching off and on again can bring the sound back
  // slightly louder.
  lastVolume = static_cast<std::int32_t>(volume);  // truncated towards zero
  prefs().SetInt(state::keys::lastVolume, lastVolume);
  if (AudioMixer* mixer = Mixer()) mixer->SetFloat(AudioMixer::kVolume, kSilence);
  prefs().SetInt(state::keys::soundSelected, 2);
}

void SoundChanger::SwtichSoundOffOn() {
  // Does nothing unless the sound is off, and needs no clamp because it sets the choice to 1
  // itself.
  if (soundSelected != 2) return;
  soundSelected = 1;
  SoundSelected1();
}

void SoundChanger::GetCurrentVolume() {
  if (const AudioMixer* mixer = Mixer()) mixer->GetFloat(AudioMixer::kVolume, volume);
}

void SoundChanger::LeftPressed() { Arrow(-1); }
void SoundChanger::RightPressed() { Arrow(+1); }

void SoundChanger::Arrow(int step) {
  // Must come before the step and only while the sound is on. With the sound off the mixer stands
  // at −80 dB, and a right press at 2 runs SoundSelected2 again, which would then save −80 as
  // lastVolume.
  if (soundSelected == 1) GetCurrentVolume();
  if (step < 0) {
    SoundLeft();
  } else {
    SoundRight();
  }
  UpdateSoundLimit();
  SoundInvoke();
}

}  // namespace menus
