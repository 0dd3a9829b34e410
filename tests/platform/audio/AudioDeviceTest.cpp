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
    audio.WaitForDevice();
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
  audio.WaitForDevice();
  EXPECT_TRUE(log.Contains("falling back to the silent \"dummy\" audio driver"));
  if (!audio.usingDevice()) GTEST_SKIP() << "not even the dummy driver opened here";
  EXPECT_EQ(audio.driverName(), "dummy");
  const auto id = audio.PlayOneShot(audio.Clip(ClipLibrary::kButtonClick));
  EXPECT_TRUE(audio.IsPlaying(id));
  RunRealTime(0.4);
  EXPECT_FALSE(audio.IsPlaying(id));
}

// The device opens on a thread of its own; a sound started before it is ready is tracked as the null
// mixer tracks it, and the frame that takes the device over sends it on through the device.
TEST_F(AudioDeviceTest, ASoundStartedWhileTheDeviceOpensIsHeardOnceItArrives) {
  const auto dir = std::filesystem::temp_directory_path() / ("curbside-audio-late-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "late.raw";
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  UseDriver("disk");
  AudioSystem& audio = AudioSystem::Install(engine, true);
  EXPECT_TRUE(audio.deviceOpening());
  EXPECT_FALSE(audio.usingDevice()) << "only a frame takes the device over";
  const auto id = audio.Start(audio.Clip(ClipLibrary::kEngineNote), true, 1.0f, 1.0f);
  ASSERT_NE(id, 0u);
  engine.RunFrames(6);  // 0.1 s of frames: the voice moves on without a device
  const double before = audio.Position(id);
  EXPECT_GT(before, 0.05);
  for (int i = 0; i < 300 && audio.deviceOpening(); ++i) {
    engine.RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(audio.deviceOpening()) << "the device never finished opening";
  if (audio.driverName() != "disk") GTEST_SKIP() << "SDL's disk audio driver is not available here";
  EXPECT_TRUE(audio.usingDevice());
  EXPECT_TRUE(audio.IsPlaying(id));
  EXPECT_GE(audio.Position(id), before) << "the sound goes on from where it was";
  RunRealTime(0.5);
  engine.modules().audio.reset();  // closes the device and flushes the file
  EXPECT_GT(PeakOf(file), 1000) << "the sound reached the device";
  std::filesystem::remove_all(dir);
}

// Leaving before the device has opened waits for it and closes it: nothing is left behind.
TEST_F(AudioDeviceTest, ASystemGoneBeforeItsDeviceOpenedClosesIt) {
  UseDriver("dummy");
  for (int i = 0; i < 3; ++i) {
    AudioSystem& audio = AudioSystem::Install(engine, true);
    audio.PlayOneShot(audio.Clip(ClipLibrary::kButtonClick));
    engine.modules().audio.reset();
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio subsystem is closed again";
  AudioSystem& audio = AudioSystem::Install(engine, true);
  EXPECT_TRUE(audio.WaitForDevice()) << "a later system opens the device again";
}

}  // namespace
