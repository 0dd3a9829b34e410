#pragma once
// AudioSystem: the engine's audio module. With a device it opens SDL2_mixer (44.1 kHz, stereo, 16-bit);
// when the sound card cannot be opened it falls back to SDL's "dummy" driver (sound is mixed and
// thrown away, timing stays real), and if even that fails, to the null mixer. The device opens on a
// thread of its own (looking for a sound card that is not there takes a good part of a second), and
// the first frame after it is ready takes it over: until then every sound is tracked as the null
// mixer tracks it, and the sounds still playing then go on through the device from where they are. The null mixer —
// also what headless runs and tests use — plays nothing but tracks every voice: positions advance by the frame's
// unscaled (real) time, one-shots end after their length, so IsPlaying is truthful.
//
// Each playing sound is a voice on its own mixer channel; its samples are produced by a channel
// effect that resamples the clip at the voice's pitch (see AudioVoice), so pitch and volume follow
// the game every frame. The master gain comes from mixer()'s "Volume"; SetPaused pauses everything
// and resumes each sound where it was.

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <spdlog/common.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Modules.h"
#include "platform/core/Ref.h"

namespace platform::audio {

using VoiceId = std::uint32_t;  // 0 = none

class AudioSystem : public AudioModule {
 public:
  static constexpr int kMixChannels = 32;

  // Puts a new audio system into engine.modules().audio. useDevice=false: the null mixer.
  // Synthesising the clips takes ~0.1 s; many engines in one process (tests) can share one library.
  static AudioSystem& Install(Engine& engine, bool useDevice, std::shared_ptr<const ClipLibrary> clips = nullptr);
  // The engine's audio system, or nullptr when none is installed.
  static AudioSystem* Of(Engine& engine);

  AudioSystem(Engine& engine, bool useDevice, std::shared_ptr<const ClipLibrary> clips = nullptr);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  void Update(Engine& engine) override;

  AudioMixer& mixer() { return mixer_; }
  const ClipLibrary& clips() const { return *clips_; }
  const std::shared_ptr<const ClipLibrary>& sharedClips() const { return clips_; }
  // The named clip; an unknown name is logged and gives nullptr.
  ClipPtr Clip(std::string_view name) const;

  // True when sound goes to an SDL driver (maybe "dummy"); false for the null mixer, and while the
  // device is still opening.
  bool usingDevice() const { return deviceOpen_; }
  // True from a start with a device until the frame that takes the opened device over (or learns
  // that none opened).
  bool deviceOpening() const { return opening_.valid(); }
  // Waits for the device that is opening and takes it over now; what usingDevice() then says.
  bool WaitForDevice();
  // "pulseaudio", "alsa", "dummy", "disk"... or "null".
  const std::string& driverName() const { return driverName_; }

  // Everything pauses and resumes where it was; sounds started while paused wait for the resume.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  // Starts a voice; 0 when it cannot play (no clip, no free channel). `owner` (may be null) is
  // the source whose volume and pitch the voice follows each frame.
  VoiceId Start(const ClipPtr& clip, bool loop, float volume, float pitch, AudioSource* owner = nullptr);
  // A fire-and-forget sound (button clicks).
  VoiceId PlayOneShot(const ClipPtr& clip, float volume = 1.0f) { return Start(clip, false, volume, 1.0f); }
  void Stop(VoiceId id);
  void StopAll();
  // A paused voice still counts as playing.
  bool IsPlaying(VoiceId id) const;
  // Seconds into the voice's clip; 0 for an unknown voice.
  double Position(VoiceId id) const;
  // The level the voice is heard at: its volume × its group's gain × the master gain; 0 for an
  // unknown voice.
  float HeardGain(VoiceId id) const;
  int playingCount() const { return static_cast<int>(voices_.size()); }

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<AudioVoice> voice;
    int channel = -1;
    bool owned = false;
    Ref<AudioSource> owner;  // reads empty once the source is gone, which stops the voice
  };
  // What the opening thread hands over: the mixer opened or not, and what it has to say.
  struct OpenedDevice {
    bool open = false;
    std::string driver;
    int rate = ClipLibrary::kSampleRate;
    int channels = 2;
    std::vector<std::uint8_t> carrierData;
    void* carrier = nullptr;  // Mix_Chunk*
    std::vector<std::pair<spdlog::level::level_enum, std::string>> messages;
  };
  static OpenedDevice OpenDevice();
  void TakeOver(OpenedDevice device, bool log);
  // Puts the voice on a mixer channel of its own; false (and a log line) when it cannot be mixed.
  bool Attach(Voice& v);
  void CloseDevice();
  void Halt(Voice& v);
  const Voice* Find(VoiceId id) const;

  Engine& engine_;
  AudioMixer mixer_;
  std::shared_ptr<const ClipLibrary> clips_;
  std::vector<Voice> voices_;
  std::future<OpenedDevice> opening_;
  VoiceId nextId_ = 1;
  bool paused_ = false;
  bool deviceOpen_ = false;
  bool sdlAudioInit_ = false;
  std::string driverName_ = "null";
  int deviceRate_ = ClipLibrary::kSampleRate;
  int deviceChannels_ = 2;
  std::vector<std::uint8_t> carrierData_;  // silence the channels loop; the effect writes the sound
  void* carrier_ = nullptr;                // Mix_Chunk*
};

}  // namespace platform::audio
