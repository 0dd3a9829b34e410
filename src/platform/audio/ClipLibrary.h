#pragma once
// ClipLibrary: the game's sounds, synthesised when the audio system starts (there are no sound files).
// Every clip is deterministic: the same samples on every run.
//
//   "EngineNote"       loop, 1 s: a harmonic-rich 44 Hz engine drone; play it with pitch = f(speed)
//   "BlinkerTick"      loop, 0.8 s: the tock (lamp off, at 0) and the tick (lamp on, at 0.4 s) of one
//                      blinker cycle
//   "HandbrakeRatchet" 0.45 s: rapid ratchet clicks
//   "CrashThud"        0.9 s: low noise burst with a falling body thump
//   "CameraFlash"      0.8 s: a bright click, then the rising whine of the flash recharging
//   "ButtonClick"      0.06 s: a short blip for buttons
//   "MenuMusic"        loop, 9.6 s: four bars (C–G–Am–F, 100 bpm) of pad, bass and a simple melody
//   "SensorBeep"       0.09 s: one beep of the parking sensors (2.1 kHz)
//   "SensorTone"       loop, 0.5 s: their steady tone when an obstacle is very near

#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace platform::audio {

class ClipLibrary {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr std::string_view kEngineNote = "EngineNote";
  static constexpr std::string_view kBlinkerTick = "BlinkerTick";
  static constexpr std::string_view kHandbrakeRatchet = "HandbrakeRatchet";
  static constexpr std::string_view kCrashThud = "CrashThud";
  static constexpr std::string_view kCameraFlash = "CameraFlash";
  static constexpr std::string_view kButtonClick = "ButtonClick";
  static constexpr std::string_view kMenuMusic = "MenuMusic";
  static constexpr std::string_view kSensorBeep = "SensorBeep";
  static constexpr std::string_view kSensorTone = "SensorTone";

  ClipLibrary();

  // nullptr for a name that is not in the library.
  ClipPtr Find(std::string_view name) const;
  // The mixer group a clip plays through unless its source says otherwise: music for kMenuMusic,
  // effects for every other clip.
  static MixerGroup GroupOf(std::string_view clipName);
  const std::vector<ClipPtr>& all() const { return clips_; }

 private:
  std::vector<ClipPtr> clips_;
};

}  // namespace platform::audio
