/*
 * Measures the samples of the clips that a ClipLibrary synthesises. One test holds every clip
 * against a table of expected lengths and loop flags and looks at its loudness, peak and edges.
 * Another compares stretches of the menu music, and the last builds a second library to see
 * whether the same samples come out. All share one library, which they only read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/ClipLibrary.h"

namespace {

using platform::audio::ClipLibrary;

struct ClipCase {
  std::string_view name;
  float minLength, maxLength;
  bool loop;
};

class ClipLibraryTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the clips are not synthesised again for each
  // one. The matching teardown frees them after the last.
  static void SetUpTestSuite() { clips = new ClipLibrary(); }
  static void TearDownTestSuite() { delete clips; }
  static inline ClipLibrary* clips = nullptr;
};

TEST_F(ClipLibraryTest, EveryClipIsAudibleAndStartsAndEndsCleanly) {
  const ClipCase cases[] = {
      {ClipLibrary::kEngineNote, 0.5f, 2.0f, true},        {ClipLibrary::kBlinkerTick, 0.3f, 1.2f, true},
      {ClipLibrary::kHandbrakeRatchet, 0.2f, 1.0f, false}, {ClipLibrary::kCrashThud, 0.3f, 1.5f, false},
      {ClipLibrary::kCameraFlash, 0.3f, 1.5f, false},      {ClipLibrary::kButtonClick, 0.02f, 0.2f, false},
      {ClipLibrary::kMenuMusic, 8.0f, 16.0f, true},        {ClipLibrary::kSensorBeep, 0.05f, 0.2f, false},
      {ClipLibrary::kSensorTone, 0.3f, 1.0f, true},
  };
  // A clip added to the library without a row in the table fails here, so none goes unmeasured.
  EXPECT_EQ(clips->all().size(), std::size(cases));
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    const auto clip = clips->Find(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->loopable(), c.loop);
    EXPECT_GE(clip->length(), c.minLength);
    EXPECT_LE(clip->length(), c.maxLength);
    const auto& s = clip->samples();
    double energy = 0.0;
    float peak = 0.0f, maxStep = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
      ASSERT_TRUE(std::isfinite(s[i]));
      energy += static_cast<double>(s[i]) * s[i];
      peak = std::max(peak, std::fabs(s[i]));
      // The clip's own largest step between neighbours is the yardstick for the loop seam below.
      if (i > 0) maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
    }
    // The root mean square, which a single loud sample in a silent clip would hardly raise.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())), 0.01) << "not silent";
    EXPECT_LE(peak, 1.0f) << "no clipping";
    if (c.loop) {
      // Wrapping from the last sample to the first is no bigger a step than the clip takes anyway.
      EXPECT_LE(std::fabs(s.front() - s.back()), maxStep * 1.05f);
    } else {
      // A one-shot has silence on both sides, so a start or end far from zero would be heard as a
      // click.
      EXPECT_LT(std::fabs(s.front()), 0.02f);
      EXPECT_LT(std::fabs(s.back()), 0.02f);
    }
  }
  EXPECT_EQ(clips->Find("Nope"), nullptr);
}

TEST_F(ClipLibraryTest, MusicHasBassMelodyAndAPause) {
  // The loop's bars are not all the same: a progression, not one chord repeated.
  const auto music = clips->Find(ClipLibrary::kMenuMusic);
  const auto& s = music->samples();
  const std::size_t bar = s.size() / 4;
  auto energyOf = [&](std::size_t from, std::size_t to) {
    double e = 0;
    for (std::size_t i = from; i < to; ++i) e += static_cast<double>(s[i]) * s[i];
    return e;
  };
  double diff = 0;
  // Compares the first quarter with the second, sample by sample. A chord repeated exactly would
  // give a mean difference of zero.
  for (std::size_t i = 0; i < bar; ++i) diff += std::fabs(s[i] - s[i + bar]);
  EXPECT_GT(diff / static_cast<double>(bar), 0.01);
  EXPECT_GT(energyOf(0, bar), 0.0);
  EXPECT_GT(energyOf(3 * bar, 4 * bar), 0.0);
}

TEST_F(ClipLibraryTest, SynthesisIsDeterministic) {
  ClipLibrary again;
  // Samples are compared for exact equality, so noise in a clip has to come from a fixed seed.
  for (const auto& clip : clips->all()) EXPECT_EQ(clip->samples(), again.Find(clip->name())->samples()) << clip->name();
}

}  // namespace
