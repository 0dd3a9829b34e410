// AudioSystem: SDL2_mixer device with dummy-driver fallback, or the null mixer; voices on channels.
// Every SDL call of the audio layer lives in this file.

#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>

#include "platform/core/Engine.h"

namespace platform::audio {

namespace {

// Plays each voice on an SDL2_mixer channel, or only tracks its position while no device is open.
// A separate thread opens the device and returns it as a value, which TakeOver moves into the
// system from Update, WaitForDevice or the destructor. From then on the audio thread renders
// attached voices through RenderVoiceEffect, so a channel must be halted before its voice is
// freed. Update copies volume and pitch from the sources, steps voices that have no device and
// removes finished ones.
constexpr const char* kLog = "audio";
constexpr int kCarrierFrames = 4096;

// Runs on the audio thread: the channel plays a silent carrier and this writes the voice over it.
void RenderVoiceEffect(int /*channel*/, void* stream, int len, void* udata) {
  // A plain pointer set in Attach; the entry in voices_ keeps the voice alive while its channel
  // runs.
  auto* voice = static_cast<AudioVoice*>(udata);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  if (channels <= 0) return;
  // len is in bytes and a sample takes two, so 4096 bytes of stereo are 1024 frames.
  voice->Render(static_cast<std::int16_t*>(stream), len / (2 * channels), channels, rate);
}

}  // namespace

AudioSystem& AudioSystem::Install(Engine& engine, bool useDevice, std::shared_ptr<const ClipLibrary> clips) {
  auto system = std::make_unique<AudioSystem>(engine, useDevice, std::move(clips));
  AudioSystem& ref = *system;
  engine.modules().audio = std::move(system);
  return ref;
}

AudioSystem* AudioSystem::Of(Engine& engine) { return dynamic_cast<AudioSystem*>(engine.modules().audio.get()); }

AudioSystem::AudioSystem(Engine& engine, bool useDevice, std::shared_ptr<const ClipLibrary> clips)
    : engine_(engine), mixer_(&engine.log()), clips_(clips ? std::move(clips) : std::make_shared<const ClipLibrary>()) {
  if (useDevice) {
    // OpenDevice is static and returns all it made, so the opening thread shares no member with
    // this object.
    opening_ = std::async(std::launch::async, &AudioSystem::OpenDevice);
  } else {
    engine_.log().Info(kLog, "audio output: {}", driverName_);
  }
}

AudioSystem::~AudioSystem() {
  // A device still opening is waited for, so that it can be closed.
  if (opening_.valid()) TakeOver(opening_.get(), false);
  CloseDevice();
}

namespace {

// Runs on the opening thread, before any voice uses the mixer.
bool TryOpenMixer(int& rate, int& channels, std::vector<std::pair<spdlog::level::level_enum, std::string>>& messages) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    messages.emplace_back(spdlog::level::warn, fmt::format("SDL audio could not start: {}", SDL_GetError()));
    return false;
  }
  if (Mix_OpenAudio(ClipLibrary::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    const char* driver = SDL_GetCurrentAudioDriver();
    messages.emplace_back(spdlog::level::warn, fmt::format("no sound device ({}: {})",
                                                           driver != nullptr ? driver : "no driver", Mix_GetError()));
    // Undoes the successful init, so a second attempt starts the audio subsystem anew and can
    // choose another driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  if (format != AUDIO_S16SYS || channels <= 0) {
    // Voices render signed 16-bit; SDL_mixer converts for the device, so this should not happen.
    messages.emplace_back(spdlog::level::warn,
                          fmt::format("mixer opened with an unexpected format ({:#x}, {} channels)", format, channels));
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

AudioSystem::OpenedDevice AudioSystem::OpenDevice() {
  OpenedDevice d;
  bool open = TryOpenMixer(d.rate, d.channels, d.messages);
  if (!open) {
    // No sound card (servers, CI, a headless box): SDL's dummy driver still consumes sound in real
    // time, so everything plays and ends as it would, only nobody hears it.
    d.messages.emplace_back(spdlog::level::warn, "falling back to the silent \"dummy\" audio driver");
    // SDL reads this hint when audio starts, so it must be set before the retry. Override priority
    // makes it win over an SDL_AUDIODRIVER environment variable.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    open = TryOpenMixer(d.rate, d.channels, d.messages);
  }
  if (!open) {
    d.messages.emplace_back(spdlog::level::err, "no audio driver could be opened; sounds are tracked but not mixed");
    return d;
  }
  Mix_AllocateChannels(kMixChannels);
  // With two channels this is 4096 * 2 * 2 = 16384 bytes of silence. The carrier loops, so its
  // size does not limit how long a sound can be.
  d.carrierData.assign(static_cast<std::size_t>(kCarrierFrames * d.channels * 2), 0);
  // The chunk points at the buffer instead of copying it, so the buffer must not be resized or
  // freed before the chunk.
  d.carrier = Mix_QuickLoad_RAW(d.carrierData.data(), static_cast<Uint32>(d.carrierData.size()));
  if (d.carrier == nullptr) {
    d.messages.emplace_back(
        spdlog::level::err,
        fmt::format("mixer chunk could not be made ({}); sounds are tracked but not mixed", Mix_GetError()));
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return d;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  d.driver = driver != nullptr ? driver : "unknown";
  d.open = true;
  return d;
}

void AudioSystem::TakeOver(OpenedDevice device, bool log) {
  if (log) {
    // The opening thread only collects its messages; they are logged here, on the thread that
    // takes the device over.
    for (const auto& [level, text] : device.messages) engine_.log().Category(kLog).log(level, text);
  }
  if (device.open) {
    deviceOpen_ = true;
    sdlAudioInit_ = true;
    driverName_ = device.driver;
    deviceRate_ = device.rate;
    deviceChannels_ = device.channels;
    carrierData_ = std::move(device.carrierData);  // the chunk points into this buffer, which moves with it
    carrier_ = device.carrier;
  }
  if (log) engine_.log().Info(kLog, "audio output: {}", driverName_);
  // If nothing opened, the voices stay in the list and go on being tracked by frame time.
  if (!deviceOpen_) return;
  // The sounds that started meanwhile go on through the device from where they are.
  std::erase_if(voices_, [this](Voice& v) { return v.voice->ended() || !Attach(v); });
}

bool AudioSystem::WaitForDevice() {
  // get() leaves the future invalid, so a device is taken over once and later calls only report
  // the state.
  if (opening_.valid()) TakeOver(opening_.get(), true);
  return deviceOpen_;
}

void AudioSystem::CloseDevice() {
  if (deviceOpen_) {
    Mix_HaltChannel(-1);  // removes the effects, so no voice is touched after this
    voices_.clear();
    // Freed after all channels have halted, since they play this chunk, and before the mixer
    // closes.
    Mix_FreeChunk(static_cast<Mix_Chunk*>(carrier_));
    carrier_ = nullptr;
    Mix_CloseAudio();
    deviceOpen_ = false;
  }
  voices_.clear();
  if (sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  sdlAudioInit_ = false;
}

ClipPtr AudioSystem::Clip(std::string_view name) const {
  ClipPtr clip = clips_->Find(name);
  if (!clip) engine_.log().Warn(kLog, "no audio clip named \"{}\"", name);
  return clip;
}

VoiceId AudioSystem::Start(const ClipPtr& clip, bool loop, float volume, float pitch, AudioSource* owner) {
  if (!clip || clip->frames() == 0) {
    engine_.log().Warn(kLog, "asked to play an empty clip");
    return 0;
  }
  Voice v;
  v.id = nextId_++;
  // A group set on the source wins over the clip's own. The voice is given that group's gain here,
  // so changing the source's group later affects only the next start.
  const MixerGroup group = owner != nullptr && owner->group ? *owner->group : ClipLibrary::GroupOf(clip->name());
  v.voice = std::make_shared<AudioVoice>(clip, loop, mixer_.masterGainSource(), mixer_.groupGainSource(group));
  v.voice->SetVolume(volume);
  v.voice->SetPitch(pitch);
  v.owned = owner != nullptr;
  v.owner = owner;
  // Without an open device the voice is kept with channel -1, and TakeOver attaches it later. With
  // one, a voice that gets no channel is refused.
  if (deviceOpen_ && !Attach(v)) return 0;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

bool AudioSystem::Attach(Voice& v) {
  // The first -1 takes any free channel, the second loops the carrier without end. The channel
  // therefore runs until Halt, even after the voice itself has ended.
  const int channel = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(carrier_), -1);
  if (channel < 0) {
    engine_.log().Warn(kLog, "all {} sound channels busy; \"{}\" not played", kMixChannels, v.voice->clip()->name());
    return false;
  }
  // SetPaused reached only the channels playing at that moment, so one started during a pause must
  // be paused by itself.
  if (paused_) Mix_Pause(channel);
  // The effect gets the address of the shared AudioVoice, not of v, so it stays valid when v is
  // moved or voices_ grows.
  if (Mix_RegisterEffect(channel, RenderVoiceEffect, nullptr, v.voice.get()) == 0) {
    engine_.log().Warn(kLog, "\"{}\" could not be mixed: {}", v.voice->clip()->name(), Mix_GetError());
    // Without the effect the channel would loop silence and stay occupied.
    Mix_HaltChannel(channel);
    return false;
  }
  v.channel = channel;
  return true;
}

void AudioSystem::Halt(Voice& v) {
  // Halting also removes the effect, after which the audio thread no longer uses the voice.
  if (v.channel >= 0 && deviceOpen_) Mix_HaltChannel(v.channel);
  v.channel = -1;
}

void AudioSystem::Stop(VoiceId id) {
  if (id == 0) return;
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
  if (it == voices_.end()) return;
  // Must come before the erase, which can free the voice the effect points to.
  Halt(*it);
  voices_.erase(it);
}

void AudioSystem::StopAll() {
  for (Voice& v : voices_) Halt(v);
  voices_.clear();
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

bool AudioSystem::IsPlaying(VoiceId id) const {
  const Voice* v = Find(id);
  // A voice that has ended but is not yet removed by Update counts as not playing here, though
  // playingCount still includes it.
  return v != nullptr && !v->voice->ended();
}

float AudioSystem::HeardGain(VoiceId id) const {
  const Voice* v = Find(id);
  return v != nullptr ? v->voice->heardGain() : 0.0f;
}

double AudioSystem::Position(VoiceId id) const {
  const Voice* v = Find(id);
  return v != nullptr ? v->voice->position() : 0.0;
}

void AudioSystem::SetPaused(bool paused) {
  if (paused == paused_) return;
  // Recorded without a device too: Update then stops stepping voices, and Attach pauses their
  // channels if a device arrives.
  paused_ = paused;
  if (deviceOpen_) {
    if (paused)
      Mix_Pause(-1);
    else
      Mix_Resume(-1);
  }
}

void AudioSystem::Update(Engine& engine) {
  // A zero wait only polls, so a slow device never holds up a frame.
  if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    TakeOver(opening_.get(), true);
  const double dt = engine.time().unscaledDeltaTime();
  for (Voice& v : voices_) {
    if (v.owned) {
      const AudioSource* source = v.owner.get();
      if (source == nullptr) continue;  // its source is gone; reaped below
      v.voice->SetVolume(source->volume);
      v.voice->SetPitch(source->pitch);
    }
    // Only voices without a device are stepped here. The takeover above runs first, so voices
    // attached in this frame are left to the audio thread.
    if (!deviceOpen_ && !paused_) v.voice->Advance(dt);
  }
  std::erase_if(voices_, [this](Voice& v) {
    // owned separates a voice whose source was destroyed, which must stop, from a one-shot that
    // never had a source and plays to its end.
    const bool done = v.voice->ended() || (v.owned && !v.owner);
    if (done) Halt(v);
    return done;
  });
}

}  // namespace platform::audio
