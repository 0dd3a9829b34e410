/*
 * Plays one audio source per button handler; an unset source is skipped, so either may be absent.
 */
#include "driving/SoundEffectsManager.h"

namespace driving {

void SoundEffectsManager::HandBrakeSoundEffectPlay() {
  if (handbrakeAudioSource) handbrakeAudioSource->Play();
}

void SoundEffectsManager::BlinkersSoundEffectPlay() {
  if (blinkersAudioSource) blinkersAudioSource->Play();
}

}  // namespace driving
