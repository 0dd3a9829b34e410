/*
 * Plays sounds on two levels. Most tests put AudioSource components into a scene and let engine
 * frames move their voices on without an output device, checking play state, position and gain.
 * The AudioVoice tests leave out the engine and render straight into sample buffers, where clicks,
 * silence and the end of a clip show in the numbers themselves. Source tests run frames before
 * reading a position, since a voice's time moves only with them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioVoice.h"
#include "support/EngineFixture.h"
#include "support/SharedClips.h"

namespace {

using platform::audio::AudioClip;
using platform::audio::AudioSource;
using platform::audio::AudioSystem;
using platform::audio::AudioVoice;
using platform::audio::ClipLibrary;

// Null mixer: plays nothing, but tracks every voice in real (unscaled) frame time.
class AudioPlaybackTest : public testsupport::EngineTest {
 protected:
  // With false no output device is opened, so a test decides by its frame count how far each sound
  // gets.
  AudioPlaybackTest() : audio(AudioSystem::Install(engine, false, testsupport::SharedClips())) {}

  // Each call makes a new object, so several sources can play side by side.
  AudioSource& NewSource(std::string_view clip, bool loop = false) {
    auto& source = scene().CreateObject("Speaker").AddComponent<AudioSource>();
    EXPECT_TRUE(source.UseClip(clip));
    source.loop = loop;
    return source;
  }
  // Whole frames needed at 60 per second, rounded up. The small subtraction keeps a rounding error
  // from adding a frame: a product of 54.00001 gives 54, while a true 30.6 still gives 31.
  static int FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)); }

  AudioSystem& audio;
};

TEST_F(AudioPlaybackTest, AOneShotEndsAfterItsLength) {
  AudioSource& source = NewSource(ClipLibrary::kCrashThud);
  const int frames = FramesFor(source.clip->length());
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  // Stopping one frame short pins the end to an exact frame: still playing here, over after the
  // next.
  engine.RunFrames(frames - 1);
  EXPECT_TRUE(source.isPlaying());
  engine.RunFrames(1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.playingCount(), 0);

  // Twice the pitch, half the time.
  source.pitch = 2.0f;
  // A source that has run out can be played again and starts from the beginning.
  source.Play();
  engine.RunFrames(FramesFor(source.clip->length() / 2.0f));
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioPlaybackTest, ALoopKeepsPlayingUntilStopped) {
  AudioSource& source = NewSource(ClipLibrary::kBlinkerTick, /*loop=*/true);
  source.Play();
  // Two and a half lengths leave the wrapped position at half a length. Rounding up to whole
  // frames can add almost 1/60 s, which the tolerance of 0.02 below allows for.
  engine.RunFrames(FramesFor(source.clip->length() * 2.5f));
  EXPECT_TRUE(source.isPlaying());
  EXPECT_LT(source.time(), source.clip->length()) << "the position wraps";
  EXPECT_NEAR(source.time(), source.clip->length() * 0.5f, 0.02f);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioPlaybackTest, PauseFreezesEverythingAndResumesWhereItWas) {
  AudioSource& music = NewSource(ClipLibrary::kMenuMusic, true);
  music.Play();
  engine.RunFrames(30);
  const float at = music.time();
  EXPECT_NEAR(at, 0.5f, 0.01f);

  audio.SetPaused(true);
  engine.time().SetTimeScale(0.0f);  // a paused game too: audio runs on real time, not game time
  engine.RunFrames(120);
  // An exact comparison, because a paused voice must not move at all.
  EXPECT_EQ(music.time(), at);
  EXPECT_TRUE(music.isPlaying());
  AudioSource& click = NewSource(ClipLibrary::kButtonClick);
  click.Play();  // started while paused: waits
  // These 30 frames are half a second, longer than the click lasts, so it would have ended by now
  // if the pause did not hold it.
  engine.RunFrames(30);
  EXPECT_TRUE(click.isPlaying());

  audio.SetPaused(false);
  // The time scale is still 0 here, yet the music moves on by half a second and the click runs
  // out: only SetPaused holds sounds back.
  engine.RunFrames(30);
  EXPECT_NEAR(music.time(), at + 0.5f, 0.01f);
  EXPECT_FALSE(click.isPlaying());
}

TEST_F(AudioPlaybackTest, SourcesFollowTheirObject) {
  auto& object = scene().CreateObject("Music");
  auto& source = object.AddComponent<AudioSource>();
  source.UseClip(ClipLibrary::kMenuMusic);
  source.loop = true;
  source.playOnAwake = true;
  // playOnAwake only acts when the source becomes live; set before that happens.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  object.SetActive(false);
  EXPECT_FALSE(source.isPlaying()) << "a disabled source stops";
  EXPECT_EQ(audio.playingCount(), 0);

  // playOnAwake acts each time the object becomes active, not just the first time.
  object.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  scene().Destroy(object);
  // A destroy takes effect at the end of a frame, so one has to run before the voices are counted.
  engine.RunFrames(1);
  EXPECT_EQ(audio.playingCount(), 0) << "a destroyed source leaves no voice behind";
}

TEST_F(AudioPlaybackTest, MissingClipsAreLoggedNotPlayed) {
  platform::LogCapture log(engine.log());
  auto& source = scene().CreateObject("Mute").AddComponent<AudioSource>();
  EXPECT_FALSE(source.UseClip("NoSuchClip"));
  // Playing without a clip starts no voice and logs a second message, separate from the failed
  // lookup.
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(log.Contains("no audio clip named \"NoSuchClip\""));
  EXPECT_TRUE(log.Contains("has no clip to play"));
}

// Rendering as the mixer thread does it, with a 44.1 kHz stereo device.
std::vector<std::int16_t> Render(AudioVoice& voice, int frames) {
  // Stereo samples are interleaved, left then right, so each frame takes two entries.
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 0);
  voice.Render(out.data(), frames, 2, ClipLibrary::kSampleRate);
  return out;
}

TEST(AudioVoiceTest, PitchChangesAndLoopWrapsDoNotClick) {
  ClipLibrary clips;
  const auto engineNote = clips.Find(ClipLibrary::kEngineNote);
  // Voices keep a pointer to this value and read it while rendering, so it is declared before them
  // and outlives them.
  std::atomic<float> master{1.0f};
  AudioVoice voice(engineNote, /*loop=*/true, &master);
  // The largest step between neighbouring samples at steady pitch 2.5, the top of the rev range.
  voice.SetPitch(2.5f);
  std::vector<std::int16_t> steady = Render(voice, 44100);
  int steadyStep = 0;
  // Going by twos compares the left channel with itself. Neighbouring entries would be the two
  // channels of one frame.
  for (std::size_t i = 2; i < steady.size(); i += 2)
    steadyStep = std::max(steadyStep, std::abs(steady[i] - steady[i - 2]));

  // Pitch sweeping every 256 frames across several loop wraps: never a jump beyond the steady one.
  AudioVoice sweep(engineNote, true, &master);
  int worst = 0;
  std::int16_t last = 0;
  for (int block = 0; block < 600; ++block) {
    // The pitch climbs from 1.0 to 2.485 over 100 blocks and then falls back to 1.0 in one step,
    // which is the hardest change for a smooth output.
    sweep.SetPitch(1.0f + 1.5f * static_cast<float>(block % 100) / 100.0f);
    std::vector<std::int16_t> out = Render(sweep, 256);
    // The seam between two buffers is checked as well, and the first block has nothing before it
    // to compare with.
    if (block > 0) worst = std::max(worst, std::abs(out[0] - last));
    for (std::size_t i = 2; i < out.size(); i += 2) worst = std::max(worst, std::abs(out[i] - out[i - 2]));
    last = out[out.size() - 2];
    ASSERT_EQ(out[0], out[1]) << "both channels carry the mono clip";
  }
  EXPECT_GT(sweep.position(), 0.0);
  // Allows a tenth more than the steady step. Multiplying before dividing keeps the integer result
  // from losing precision.
  EXPECT_LE(worst, steadyStep * 11 / 10);
  EXPECT_FALSE(sweep.ended());

  // Master gain at −80 dB is silence at the output.
  master = 0.0f;
  std::vector<std::int16_t> muted = Render(sweep, 1024);
  EXPECT_TRUE(std::all_of(muted.begin(), muted.end(), [](std::int16_t s) { return s == 0; }));
}

TEST(AudioVoiceTest, AOneShotRendersToItsEndThenSilence) {
  // 100 samples of a constant 0.5, so any change in the output comes from the voice. Without a
  // master pointer only the voice's own volume scales it: 0.5 * 0.5 = 0.25.
  auto clip = std::make_shared<const AudioClip>("ramp", 44100, std::vector<float>(100, 0.5f), false);
  AudioVoice voice(clip, false, nullptr);
  voice.SetVolume(0.5f);
  std::vector<std::int16_t> out = Render(voice, 150);
  // Index 2 * 50 is the left sample of frame 50, inside the clip. Frame 120 below lies past its
  // 100 frames and must be zero.
  EXPECT_NEAR(out[2 * 50], 0.25f * 32767, 1);
  EXPECT_EQ(out[2 * 120], 0);
  EXPECT_TRUE(voice.ended());
}

// Music and effects each follow their own group's level on top of the master, while they play.
TEST_F(AudioPlaybackTest, EachGroupScalesOnlyItsOwnSounds) {
  using platform::audio::AudioMixer;
  using platform::audio::MixerGroup;
  AudioSource& music = NewSource(ClipLibrary::kMenuMusic, /*loop=*/true);
  AudioSource& beep = NewSource(ClipLibrary::kSensorBeep, /*loop=*/true);
  AudioSource& musicAsEffect = NewSource(ClipLibrary::kMenuMusic, /*loop=*/true);
  // This source plays the same clip as the first, so only the group set here can make their gains
  // differ.
  musicAsEffect.group = MixerGroup::Effects;
  beep.volume = 0.5f;
  for (AudioSource* s : {&music, &beep, &musicAsEffect}) s->Play();

  AudioMixer& mixer = audio.mixer();
  ASSERT_TRUE(mixer.SetFloat(AudioMixer::kMusicVolume, -80.0f));
  engine.RunFrames(1);
  EXPECT_EQ(music.heardGain(), 0.0f) << "music silenced";
  EXPECT_FLOAT_EQ(beep.heardGain(), 0.5f) << "effects untouched";
  EXPECT_FLOAT_EQ(musicAsEffect.heardGain(), 1.0f) << "a source's own group wins over its clip's";

  ASSERT_TRUE(mixer.SetFloat(AudioMixer::kMusicVolume, 0.0f));
  ASSERT_TRUE(mixer.SetFloat(AudioMixer::kEffectsVolume, -20.0f));
  ASSERT_TRUE(mixer.SetFloat(AudioMixer::kVolume, -6.0f));
  engine.RunFrames(1);
  EXPECT_NEAR(music.heardGain(), 0.501f, 0.002f);
  // The three factors multiply: source volume 0.5, effects at -20 dB for 0.1 and master at -6 dB
  // for 0.501, about 0.025 in all.
  EXPECT_NEAR(beep.heardGain(), 0.5f * 0.1f * 0.501f, 1e-3f);
  float dB = 0.0f;
  EXPECT_TRUE(mixer.GetFloat(AudioMixer::kEffectsVolume, dB));
  EXPECT_EQ(dB, -20.0f);
  EXPECT_FALSE(mixer.SetFloat(AudioMixer::kEffectsVolume, NAN));
  EXPECT_EQ(mixer.groupDecibels(MixerGroup::Effects), -20.0f) << "NaN is refused, the level kept";
}

}  // namespace
