#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace {

using platform::audio::AudioSystem;
using platform::audio::ClipLibrary;

// Real SDL drivers. The driver choice is process-wide, so each test sets it and puts it back.
class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.log().SetConsoleLevel(spdlog::level::err); }
  void TearDown() override {
    engine.modules().audio.reset();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  static void UseDriver(const char* name) { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE); }
  // Frames at real pace so the driver's thread mixes meanwhile.
  void RunRealTime(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      engine.RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  }

  platform::Engine engine;
};

// Peak absolute sample in a recording of signed 16-bit samples.
int PeakOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int peak = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    std::int16_t v = 0;
    std::memcpy(&v, bytes.data() + i, 2);
    peak = std::max(peak, std::abs(static_cast<int>(v)));
  }
  return bytes.empty() ? -1 : peak;
}

TEST_F(AudioDeviceTest, APlayedClipReachesTheOutputAndMuteSilencesIt) {
  const auto dir = std::filesystem::temp_directory_path() / ("curbside-audio-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Run {
    const char* file;
    float volumeDb;
    bool audible;
  };
  for (const Run& run : {Run{"played.raw", 0.0f, true}, Run{"muted.raw", -80.0f, false}}) {
    SCOPED_TRACE(run.file);
    const auto file = dir / run.file;
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    UseDriver("disk");
    AudioSystem& audio = AudioSystem::Install(engine, true);
    if (audio.driverName() != "disk") GTEST_SKIP() << "SDL's disk audio driver is not available here";
    audio.mixer().SetFloat("Volume", run.volumeDb);
    const auto id = audio.PlayOneShot(audio.Clip(ClipLibrary::kCrashThud));
    ASSERT_TRUE(audio.IsPlaying(id));
    RunRealTime(1.3);  // the clip is 0.9 s
    EXPECT_FALSE(audio.IsPlaying(id)) << "the mixer thread ran it to its end";
    engine.modules().audio.reset();  // closes the device and flushes the file
    const int peak = PeakOf(file);
    ASSERT_GE(peak, 0) << "nothing recorded";
    if (run.audible)
      EXPECT_GT(peak, 10000);
    else
      EXPECT_EQ(peak, 0);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(AudioDeviceTest, AMissingDriverFallsBackToDummy) {
  platform::LogCapture log(engine.log());
  UseDriver("no-such-driver");
  AudioSystem& audio = AudioSystem::Install(engine, true);
  EXPECT_TRUE(log.Contains("falling back to the silent \"dummy\" audio driver"));
  if (!audio.usingDevice()) GTEST_SKIP() << "not even the dummy driver opened here";
  EXPECT_EQ(audio.driverName(), "dummy");
  const auto id = audio.PlayOneShot(audio.Clip(ClipLibrary::kButtonClick));
  EXPECT_TRUE(audio.IsPlaying(id));
  RunRealTime(0.4);
  EXPECT_FALSE(audio.IsPlaying(id));
}

}  // namespace
