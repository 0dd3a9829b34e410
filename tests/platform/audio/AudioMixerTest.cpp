/*
 * Checks how decibels become gain and how the mixer's named parameters are set and read. The
 * conversion is tested alone, then one mixer is taken through a row of changes in which each check
 * builds on the level left by the one before.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"

namespace {

using platform::audio::AudioMixer;

TEST(AudioMixerTest, DecibelsMapToGain) {
  struct Case {
    float dB;
    float gain;
  };
  // Gain is 10^(dB/20), so -20 dB gives 0.1. At -80 dB and below it is zero, and NaN counts as
  // silence too.
  const Case cases[] = {{0, 1.0f},         {-6, 0.501f}, {-20, 0.1f}, {6, 1.995f},
                        {-79.9f, 1.0e-4f}, {-80, 0},     {-100, 0},   {NAN, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dB);
    EXPECT_NEAR(AudioMixer::DecibelsToGain(c.dB), c.gain, 0.002f);
    // The tolerance above would let 0.0001 pass for zero, so silence is compared exactly.
    if (c.gain == 0) {
      EXPECT_EQ(AudioMixer::DecibelsToGain(c.dB), 0.0f) << "silence is exact, not just quiet";
    }
  }
}

TEST(AudioMixerTest, VolumeIsTheOnlyExposedParameter) {
  platform::Log log;
  log.SetConsoleLevel(spdlog::level::off);
  platform::LogCapture capture(log);
  AudioMixer mixer(&log);
  // A starting value that GetFloat has to overwrite with the default of 0 dB.
  float out = 123.0f;
  ASSERT_TRUE(mixer.GetFloat("Volume", out));
  EXPECT_EQ(out, 0.0f);

  EXPECT_TRUE(mixer.SetFloat("Volume", -6.0f));
  EXPECT_TRUE(mixer.GetFloat("Volume", out));
  EXPECT_EQ(out, -6.0f);
  EXPECT_NEAR(mixer.masterGain(), 0.501f, 0.002f);

  EXPECT_TRUE(mixer.SetFloat("Volume", -100.0f));
  EXPECT_TRUE(mixer.GetFloat("Volume", out));
  EXPECT_EQ(out, -80.0f) << "kept within the mixer's range";
  EXPECT_EQ(mixer.masterGain(), 0.0f);

  out = 5.0f;
  EXPECT_FALSE(mixer.SetFloat("Music", 0.0f));
  EXPECT_FALSE(mixer.GetFloat("volume", out)) << "names are case-sensitive";
  EXPECT_EQ(out, 5.0f) << "an unknown name leaves the output alone";
  EXPECT_FALSE(mixer.SetFloat("Volume", NAN));
  EXPECT_EQ(mixer.volumeDecibels(), -80.0f);
  EXPECT_TRUE(capture.Contains("no exposed parameter \"Music\""));
}

}  // namespace
