// AudioSource: plays its clip through the engine's AudioSystem.

#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace platform::audio {

// Forwards playback to the engine's AudioSystem and keeps only a voice id, where 0 means none. The
// system is looked up on each call, so a source also works without one. An id may outlive its
// voice; the system then reports it as not playing, at position 0 and gain 0.
bool AudioSource::UseClip(std::string_view name) {
  AudioSystem* system = AudioSystem::Of(engine());
  ClipPtr found = system != nullptr ? system->Clip(name) : nullptr;
  if (found) clip = std::move(found);
  // Also true when the lookup failed but the clip already held has this name.
  return clip != nullptr && clip->name() == name;
}

void AudioSource::Play() {
  AudioSystem* system = AudioSystem::Of(engine());
  if (system == nullptr) {
    // Headless runs without sound are normal: say it once, quietly.
    if (!warnedNoSystem_) engine().log().Category("audio").debug("no audio system; '{}' stays silent", object().name());
    warnedNoSystem_ = true;
    return;
  }
  // Comes before the clip and active checks, so a Play that is refused still ends the previous
  // sound.
  system->Stop(voice_);
  voice_ = 0;
  if (!clip) {
    engine().log().Warn("audio", "audio source on '{}' has no clip to play", object().name());
    return;
  }
  if (!isActiveAndEnabled()) {
    engine().log().Warn("audio", "audio source on '{}' is disabled or inactive; not played", object().name());
    return;
  }
  // Passing this lets the voice follow volume and pitch each frame. The clip and loop are read
  // only here, so changing them takes effect at the next Play.
  voice_ = system->Start(clip, loop, volume, pitch, this);
}

void AudioSource::Stop() {
  if (voice_ == 0) return;
  if (AudioSystem* system = AudioSystem::Of(engine())) system->Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  const AudioSystem* system = voice_ != 0 ? AudioSystem::Of(engine()) : nullptr;
  return system != nullptr && system->IsPlaying(voice_);
}

float AudioSource::time() const {
  const AudioSystem* system = voice_ != 0 ? AudioSystem::Of(engine()) : nullptr;
  return system != nullptr ? static_cast<float>(system->Position(voice_)) : 0.0f;
}

// Runs on every enabling, so a source that is switched off and on again starts its clip over.
void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

float AudioSource::heardGain() const {
  const AudioSystem* system = voice_ != 0 ? AudioSystem::Of(engine()) : nullptr;
  return system != nullptr ? system->HeardGain(voice_) : 0.0f;
}

}  // namespace platform::audio
