// ClipLibrary: synthesis of the game's sounds. One-shots start and end at silence; loops are built so
// their last sample runs smoothly into their first (whole periods, or notes that die out before the
// loop point), so repeating them never clicks.

#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <future>
#include <numbers>
#include <string>

namespace platform::audio {

namespace {

constexpr float kRate = static_cast<float>(ClipLibrary::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

std::vector<float> Silence(float seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}
float TimeOf(std::size_t i) { return static_cast<float>(i) / kRate; }
std::size_t FrameOf(float seconds) { return static_cast<std::size_t>(std::max(0.0f, seconds) * kRate); }

// A fixed-seed generator: noise that is the same on every run keeps the clips reproducible.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// Scales to the given peak.
void Normalize(std::vector<float>& s, float peak) {
  float max = 0.0f;
  for (float v : s) max = std::max(max, std::fabs(v));
  if (max <= 0.0f) return;
  for (float& v : s) v *= peak / max;
}

// Short linear ramps at both ends of a one-shot so it starts and stops at zero.
void FadeEnds(std::vector<float>& s, float inSeconds, float outSeconds) {
  const std::size_t in = std::min(s.size(), FrameOf(inSeconds));
  const std::size_t out = std::min(s.size(), FrameOf(outSeconds));
  for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// A struck, decaying sine ping starting at `start`.
void AddPing(std::vector<float>& s, float start, float freq, float amp, float decay) {
  const std::size_t first = FrameOf(start);
  const std::size_t last = std::min(s.size(), first + FrameOf(decay * 8.0f));
  for (std::size_t i = first; i < last; ++i) {
    const float t = TimeOf(i - first);
    const float attack = std::min(1.0f, t / 0.0004f);  // 0.4 ms: crisp, but no step
    s[i] += amp * attack * std::exp(-t / decay) * std::sin(kTwoPi * freq * t);
  }
}

// A short noise burst starting at `start`.
void AddNoiseBurst(std::vector<float>& s, Noise& noise, float start, float amp, float decay) {
  const std::size_t first = FrameOf(start);
  const std::size_t last = std::min(s.size(), first + FrameOf(decay * 8.0f));
  for (std::size_t i = first; i < last; ++i) {
    const float t = TimeOf(i - first);
    s[i] += amp * std::min(1.0f, t / 0.0004f) * std::exp(-t / decay) * noise.Next();
  }
}

// Every partial is a whole number of cycles per second, so the 1 s loop holds whole periods of all
// of them and wraps seamlessly at any playback pitch.
std::vector<float> EngineNote() {
  std::vector<float> s = Silence(1.0f);
  constexpr int kPartials = 18;
  constexpr double kBase = 44.0;
  // Each partial turns a unit phasor by its step every sample: one multiply instead of a sine.
  std::array<double, kPartials> amp{}, re{}, im{}, stepRe{}, stepIm{};
  for (int k = 1; k <= kPartials; ++k) {
    // Odd harmonics a little stronger: the hollow buzz of a four-cylinder at idle.
    amp[k - 1] = (k % 2 == 1 ? 1.0 : 0.6) / std::pow(static_cast<double>(k), 0.85);
    const double phase = 0.7 * static_cast<double>(k * k);
    re[k - 1] = std::cos(phase);
    im[k - 1] = std::sin(phase);
    const double step = 2.0 * 3.14159265358979323846 * kBase * static_cast<double>(k) / ClipLibrary::kSampleRate;
    stepRe[k - 1] = std::cos(step);
    stepIm[k - 1] = std::sin(step);
  }
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(i);
    double v = 0.0;
    for (int k = 0; k < kPartials; ++k) {
      v += amp[k] * im[k];
      const double r = re[k] * stepRe[k] - im[k] * stepIm[k];
      im[k] = re[k] * stepIm[k] + im[k] * stepRe[k];
      re[k] = r;
    }
    // Firing pulses at half the base rate and a slow wobble give it life.
    const float firing = 1.0f + 0.3f * std::sin(kTwoPi * 22.0f * t);
    const float wobble = 1.0f + 0.08f * std::sin(kTwoPi * 3.0f * t);
    s[i] = static_cast<float>(v) * firing * wobble;
  }
  Normalize(s, 0.7f);
  return s;
}

// One beat of a blinker (0.8 s, 75 flashes a minute): the relay's tock as the lamp goes dark at the
// start, its tick as the lamp lights halfway, each a pair of resonances and a bit of noise.
std::vector<float> BlinkerTick() {
  std::vector<float> s = Silence(0.8f);
  Noise noise(7);
  AddPing(s, 0.002f, 1700.0f, 0.7f, 0.005f);
  AddPing(s, 0.002f, 2600.0f, 0.3f, 0.003f);
  AddNoiseBurst(s, noise, 0.002f, 0.25f, 0.002f);
  AddPing(s, 0.402f, 2300.0f, 0.8f, 0.004f);
  AddPing(s, 0.402f, 3400.0f, 0.4f, 0.003f);
  AddNoiseBurst(s, noise, 0.402f, 0.3f, 0.002f);
  Normalize(s, 0.8f);
  return s;
}

std::vector<float> HandbrakeRatchet() {
  std::vector<float> s = Silence(0.45f);
  Noise noise(11);
  for (int k = 0; k < 14; ++k) {
    const float start = 0.005f + 0.028f * static_cast<float>(k);
    const float amp = 0.6f + 0.4f * (noise.Next() * 0.5f + 0.5f);
    AddPing(s, start, 3200.0f + 60.0f * static_cast<float>(k), amp, 0.0025f);
    AddNoiseBurst(s, noise, start, amp * 0.5f, 0.0015f);
  }
  FadeEnds(s, 0.002f, 0.01f);
  Normalize(s, 0.8f);
  return s;
}

std::vector<float> CrashThud() {
  std::vector<float> s = Silence(0.9f);
  Noise noise(23);
  float low = 0.0f, lower = 0.0f;
  float phase = 0.0f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(i);
    // Two one-pole low-pass stages turn white noise into a dull rumble.
    low += 0.08f * (noise.Next() - low);
    lower += 0.08f * (low - lower);
    const float body = 70.0f * std::exp(-t / 0.15f) + 38.0f;  // the thump falls in pitch
    phase += kTwoPi * body / kRate;
    s[i] = 3.0f * lower * std::exp(-t / 0.2f) + 0.8f * std::sin(phase) * std::exp(-t / 0.22f);
  }
  AddNoiseBurst(s, noise, 0.0f, 0.5f, 0.006f);  // the first hit
  FadeEnds(s, 0.002f, 0.1f);
  Normalize(s, 0.9f);
  return s;
}

std::vector<float> CameraFlash() {
  std::vector<float> s = Silence(0.8f);
  Noise noise(31);
  AddNoiseBurst(s, noise, 0.0f, 0.9f, 0.004f);
  AddPing(s, 0.0f, 5200.0f, 0.6f, 0.006f);
  float phase = 0.0f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(i);
    const float freq = 1800.0f * std::pow(4.0f, t / 0.8f);  // 1.8 kHz rising to 7.2 kHz
    phase += kTwoPi * freq / kRate;
    const float env = std::min(1.0f, std::max(0.0f, t - 0.03f) / 0.08f);
    s[i] += 0.18f * env * std::sin(phase);
  }
  FadeEnds(s, 0.001f, 0.15f);
  Normalize(s, 0.8f);
  return s;
}

std::vector<float> ButtonClick() {
  std::vector<float> s = Silence(0.06f);
  float phase = 0.0f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(i);
    phase += kTwoPi * (1500.0f - 4000.0f * t) / kRate;  // a quick downward chirp reads as "blip"
    s[i] = std::exp(-t / 0.012f) * std::sin(phase);
  }
  FadeEnds(s, 0.001f, 0.01f);
  Normalize(s, 0.6f);
  return s;
}

// The parking sensors' note: 2.1 kHz with its octave, `seconds` long.
std::vector<float> SensorNote(float seconds) {
  std::vector<float> s = Silence(seconds);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(i);
    s[i] = std::sin(kTwoPi * 2100.0f * t) + 0.25f * std::sin(kTwoPi * 4200.0f * t);
  }
  return s;
}

// One beep of the parking sensors.
std::vector<float> SensorBeep() {
  std::vector<float> s = SensorNote(0.09f);
  FadeEnds(s, 0.004f, 0.02f);
  Normalize(s, 0.5f);
  return s;
}

// The steady tone they hold when an obstacle is very near: 0.5 s holds a whole number of cycles of
// both partials, so the loop is seamless.
std::vector<float> SensorTone() {
  std::vector<float> s = SensorNote(0.5f);
  Normalize(s, 0.45f);
  return s;
}

float MidiToHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// One note with attack, decay to `sustain` and a release that has fully died by `start + length`, so
// nothing rings across the loop point.
void AddNote(std::vector<float>& s, float start, float length, int midi, float amp, float sustain, float decay,
             float bright) {
  const double freq = MidiToHz(midi);
  const std::size_t first = FrameOf(start);
  const std::size_t last = std::min(s.size(), FrameOf(start + length));
  const float release = std::min(0.12f, length * 0.4f);
  // The tone's phasor and the decay envelope advance by one multiply a sample (no sine or exp per
  // sample: the music is the longest clip to make at start-up).
  const double step = 2.0 * 3.14159265358979323846 * freq / ClipLibrary::kSampleRate;
  const double stepRe = std::cos(step), stepIm = std::sin(step);
  const double decayStep = std::exp(-1.0 / (static_cast<double>(decay) * ClipLibrary::kSampleRate));
  double re = 1.0, im = 0.0, fall = 1.0;
  for (std::size_t i = first; i < last; ++i) {
    const float t = TimeOf(i - first);
    const float attack = std::min(1.0f, t / 0.012f);
    const float body = sustain + (1.0f - sustain) * static_cast<float>(fall);
    const float tail = std::clamp((length - t) / release, 0.0f, 1.0f);
    const auto sinX = static_cast<float>(im);
    const auto cosX = static_cast<float>(re);
    // sin 2x and sin 3x from sin x and cos x.
    const float tone =
        sinX + bright * 0.5f * (2.0f * sinX * cosX) + bright * 0.25f * (3.0f * sinX - 4.0f * sinX * sinX * sinX);
    s[i] += amp * attack * body * tail * tone;
    const double r = re * stepRe - im * stepIm;
    im = re * stepIm + im * stepRe;
    re = r;
    fall *= decayStep;
  }
}

std::vector<float> MenuMusic() {
  constexpr float kBeat = 0.6f;  // 100 bpm
  constexpr float kBar = 4.0f * kBeat;
  std::vector<float> s = Silence(4.0f * kBar);
  // I–V–vi–IV in C major, voiced close around middle C.
  const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}};
  const int roots[4] = {36, 43, 45, 41};
  // Eighth notes; 0 is a rest.
  const int melody[4][8] = {{72, 76, 79, 76, 74, 72, 74, 76},
                            {74, 71, 67, 71, 74, 79, 76, 74},
                            {72, 76, 81, 79, 76, 72, 76, 74},
                            {72, 69, 65, 69, 72, 77, 76, 0}};
  for (int bar = 0; bar < 4; ++bar) {
    const float at = kBar * static_cast<float>(bar);
    for (int note : chords[bar]) {
      AddNote(s, at, kBar, note, 0.10f, 0.6f, 0.8f, 0.3f);       // soft pad
      AddNote(s, at, kBar, note + 12, 0.03f, 0.5f, 0.6f, 0.0f);  // airy octave
    }
    // Bass: root on beats 1 and 3, fifth on 2 and 4.
    for (int beat = 0; beat < 4; ++beat) {
      const int note = beat % 2 == 0 ? roots[bar] : roots[bar] + 7;
      AddNote(s, at + kBeat * static_cast<float>(beat), kBeat, note, 0.32f, 0.2f, 0.18f, 0.6f);
    }
    for (int step = 0; step < 8; ++step) {
      if (melody[bar][step] == 0) continue;
      AddNote(s, at + kBeat * 0.5f * static_cast<float>(step), kBeat * 0.5f, melody[bar][step], 0.16f, 0.3f, 0.15f,
              0.4f);
    }
  }
  Normalize(s, 0.6f);
  return s;
}

}  // namespace

ClipLibrary::ClipLibrary() {
  struct Recipe {
    std::string_view name;
    std::vector<float> (*synthesise)();
    bool loopable;
  };
  constexpr Recipe kRecipes[] = {
      {kEngineNote, EngineNote, true}, {kBlinkerTick, BlinkerTick, true},  {kHandbrakeRatchet, HandbrakeRatchet, false},
      {kCrashThud, CrashThud, false},  {kCameraFlash, CameraFlash, false}, {kButtonClick, ButtonClick, false},
      {kMenuMusic, MenuMusic, true},   {kSensorBeep, SensorBeep, false},   {kSensorTone, SensorTone, true},
  };
  // Each clip is pure arithmetic on its own samples: synthesise them side by side to shorten the
  // start, and join before the library is used. The result does not depend on the scheduling.
  std::vector<std::future<std::vector<float>>> pending;
  for (const Recipe& r : kRecipes) pending.push_back(std::async(std::launch::async, r.synthesise));
  for (std::size_t i = 0; i < pending.size(); ++i) {
    clips_.push_back(std::make_shared<const AudioClip>(std::string(kRecipes[i].name), kSampleRate, pending[i].get(),
                                                       kRecipes[i].loopable));
  }
}

ClipPtr ClipLibrary::Find(std::string_view name) const {
  for (const ClipPtr& c : clips_)
    if (c->name() == name) return c;
  return nullptr;
}

MixerGroup ClipLibrary::GroupOf(std::string_view clipName) {
  return clipName == kMenuMusic ? MixerGroup::Music : MixerGroup::Effects;
}

}  // namespace platform::audio
