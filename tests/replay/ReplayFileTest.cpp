// Replay files: what is written reads back the same, a minute of driving stays small, and a file the
// game cannot trust is refused with its reason in the log.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "replay/ByteReader.h"
#include "replay/ByteWriter.h"
#include "replay/ReplayFile.h"

namespace {

using replay::Replay;
using replay::ReplayFile;

// Builds a full-length recording, writes it to bytes and reads it back, then damages copies of
// those bytes to see which refusal each one logs. StateAt supplies the snapshots for
// MinuteOfDriving, whose replay feeds both the round trip checked by ExpectSame and the edited
// cases. The round trip stays in memory with Write and Read, while the fixture goes through a
// temporary file and Load, because the log has to name the path. The last test assembles its file
// by hand with ByteWriter, so that a correct checksum covers a bad body.
platform::vehicle::VehicleState StateAt(float x) {
  platform::vehicle::VehicleState s;
  s.frame = {1, 0, 0, 0, 1, 0, 0, 0, 1, x, 0.4f, -3.25f};
  s.velocityWS = {0.1f, -0.0f, 7.3f};
  s.angularVelocityWS = {0, 0.02f, 0};
  s.activation = 1;
  s.deactivationTime = 0.125f;
  s.wheelSpin = {0.5f, 0.01f, 0.5f, 0.01f, 0.4f, 0.02f, 0.4f, 0.02f};
  return s;
}

// A minute of busy driving: the throttle pressed and let go, a steering ramp back and forth, the gear
// changing, snapshots every two seconds.
Replay MinuteOfDriving() {
  Replay r;
  r.header = {.scene = "ParkingCity",
              .car = 7,
              .paint = 3,
              .rims = 2,
              .plate = "LX2740",
              .place = 42,
              .seed = 0x5eed,
              .hits = 1,
              .seconds = 48.5f,
              .date = 1798000000,
              .gameVersion = "0.1.0"};
  for (int i = 0; i < replay::kMaxSteps; ++i) {
    replay::ReplayStep s;
    // Throttle and brake swap every 90 steps: full throttle for steps 0 to 89, brake at 9000 for
    // 90 to 179.
    s.throttle = (i / 90) % 2 == 0 ? 32767 : 0;
    s.brake = (i / 90) % 2 == 0 ? 0 : 9000;
    const int phase = i % 240;
    // A triangle wave without jumps: phase 0 gives -15000, 119 gives 14750, 120 gives 15000 and
    // 239 gives -14750. Steering therefore changes at every step, unlike the other channels, which
    // hold long runs.
    s.steering = static_cast<std::int16_t>(phase < 120 ? phase * 250 - 15000 : (240 - phase) * 250 - 15000);
    s.creep = s.throttle == 0 ? 32767 : 0;
    s.shown = static_cast<std::uint8_t>((i / 600) % 2 == 0 ? 4 : 5);
    r.steps.push_back(s);
    // The step number becomes the x position, so no two snapshots are alike and a swapped or
    // repeated one shows up in ExpectSame.
    if (i % 120 == 0) r.keyframes.push_back({i, StateAt(static_cast<float>(i))});
  }
  return r;
}

void ExpectSame(const Replay& a, const Replay& b) {
  EXPECT_EQ(a.header.scene, b.header.scene);
  EXPECT_EQ(a.header.car, b.header.car);
  EXPECT_EQ(a.header.paint, b.header.paint);
  EXPECT_EQ(a.header.rims, b.header.rims);
  EXPECT_EQ(a.header.plate, b.header.plate);
  EXPECT_EQ(a.header.place, b.header.place);
  EXPECT_EQ(a.header.seed, b.header.seed);
  EXPECT_EQ(a.header.hits, b.header.hits);
  EXPECT_EQ(a.header.seconds, b.header.seconds);
  EXPECT_EQ(a.header.date, b.header.date);
  EXPECT_EQ(a.header.gameVersion, b.header.gameVersion);
  EXPECT_EQ(a.steps, b.steps);
  // Stops here on a size mismatch, because the loop indexes both lists by the length of the first.
  ASSERT_EQ(a.keyframes.size(), b.keyframes.size());
  for (std::size_t i = 0; i < a.keyframes.size(); ++i) {
    EXPECT_EQ(a.keyframes[i].step, b.keyframes[i].step);
    EXPECT_EQ(a.keyframes[i].state.frame, b.keyframes[i].state.frame);
    EXPECT_EQ(a.keyframes[i].state.velocityWS, b.keyframes[i].state.velocityWS);
    // -0.0f equals 0.0f under ==, so only the sign bit shows that StateAt's negative zero
    // survived.
    EXPECT_EQ(std::signbit(a.keyframes[i].state.velocityWS.y), std::signbit(b.keyframes[i].state.velocityWS.y));
    EXPECT_EQ(a.keyframes[i].state.wheelSpin, b.keyframes[i].state.wheelSpin);
    EXPECT_EQ(a.keyframes[i].state.deactivationTime, b.keyframes[i].state.deactivationTime);
  }
}

TEST(ReplayFileTest, AMinuteOfDrivingReadsBackExactlyAndTakesAFewKilobytes) {
  const Replay r = MinuteOfDriving();
  const std::vector<std::uint8_t> bytes = ReplayFile::Write(r);
  // The limit is 8192 bytes. At 60 steps a second, two bytes of steering per step would already
  // take 7200, so the steps have to be packed.
  EXPECT_LT(bytes.size(), 8u * 1024) << "a minute of steps and 30 snapshots";
  Replay back;
  std::string error;
  ASSERT_TRUE(ReplayFile::Read(bytes, back, error)) << error;
  ExpectSame(r, back);
}

TEST(ReplayFileTest, QuantisedInputsAreExactlyWhatTheyPlayBackAs) {
  // 3.0 lies outside the input range and must come back as 1.0; the other values lie within -1 to
  // 1.
  for (float v : {-1.0f, -0.5f, 0.0f, 1.0f / 6.0f, 0.999f, 1.0f, 3.0f}) {
    const auto q = replay::Quantise(v);
    // Quantising a played-back value must give the same integer, or a replay recorded again would
    // drift.
    EXPECT_EQ(replay::Quantise(replay::Dequantise(q)), q) << v;
    EXPECT_NEAR(replay::Dequantise(q), std::clamp(v, -1.0f, 1.0f), 1.0f / 32767) << v;
  }
}

class DamagedReplayTest : public ::testing::Test {
 protected:
  // The test's name is part of the path, so tests of this fixture running side by side don't
  // delete each other's folder. Clearing it first drops what an aborted run left behind.
  DamagedReplayTest()
      : dir(std::filesystem::temp_directory_path() /
            (std::string("curbside-replay-file-test-") +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    log.SetConsoleLevel(spdlog::level::off);
  }
  ~DamagedReplayTest() override { std::filesystem::remove_all(dir); }

  std::filesystem::path WriteBytes(const std::vector<std::uint8_t>& bytes) {
    const auto file = dir / "damaged.replay";
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the path is returned. Each call replaces the previous contents.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
  }

  std::filesystem::path dir;
  platform::Log log;
};

TEST_F(DamagedReplayTest, IsRefusedWithTheReasonInTheLog) {
  const std::vector<std::uint8_t> good = ReplayFile::Write(MinuteOfDriving());
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  // Edits a fresh copy, so damage from one case never reaches the next.
  auto edited = [&](auto edit) {
    std::vector<std::uint8_t> b = good;
    edit(b);
    return b;
  };
  // Bytes 0 to 7 are the magic, 8 and 9 the version with its low byte first, 10 to 13 the body
  // size; the body starts at 14 and the checksum comes last. Index 16 is therefore in the header
  // fields, and a cut to 10 bytes ends just before the size. Most of these edits also upset the
  // checksum, so the expected reasons require magic, version and length to be reported ahead of
  // it.
  const std::vector<Case> cases = {
      {"another format version", edited([](auto& b) { b[8] = 2; }), "format version 2, this game reads version 1"},
      {"not a replay", edited([](auto& b) { b[0] = 'X'; }), "bad magic"},
      {"cut in the middle", edited([](auto& b) { b.resize(b.size() / 2); }), "truncated"},
      {"cut in the preamble", edited([](auto& b) { b.resize(10); }), "truncated"},
      {"empty", {}, "bad magic"},
      {"a flipped byte in the steps", edited([](auto& b) { b[b.size() / 2] ^= 0x10; }), "checksum mismatch"},
      {"a flipped byte in the header", edited([](auto& b) { b[16] ^= 0x01; }), "checksum mismatch"},
      {"a flipped checksum", edited([](auto& b) { b.back() ^= 0x80; }), "checksum mismatch"},
      {"bytes after the end", edited([](auto& b) { b.push_back(0); }), "stray bytes"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps an earlier line from satisfying a later one; three cases
    // expect the same reason.
    platform::LogCapture capture(log);
    const auto file = WriteBytes(c.bytes);
    EXPECT_FALSE(ReplayFile::Load(file, log)) << c.name;
    EXPECT_TRUE(capture.Contains(c.reason)) << c.name;
    EXPECT_TRUE(capture.Contains(file.string())) << c.name << ": the log names the file";
  }
}

TEST_F(DamagedReplayTest, AWellSealedButMalformedBodyIsRefused) {
  // Right checksum over a body the game never writes: a run longer than the recording.
  replay::ByteWriter w;
  for (char c : std::string("CURBRPLY")) w.U8(static_cast<std::uint8_t>(c));
  w.U16(ReplayFile::kVersion);
  // The body is built apart because its size has to be written before it.
  replay::ByteWriter body;
  body.Str("ParkingCity");
  for (int i = 0; i < 3; ++i) body.SignedVar(0);
  body.Str("");
  body.SignedVar(0);
  body.U64(0);
  body.SignedVar(0);
  body.F32(0);
  body.SignedVar(0);
  body.Str("0.1.0");
  // The fields above follow the header's order; the run below claims 11 steps of 10, and nothing
  // follows it, so the reader must refuse at that run.
  body.Var(10);  // ten steps
  body.Var(1);   // one run in the first channel...
  body.SignedVar(1);
  body.Var(11);  // ...over eleven steps
  w.U32(static_cast<std::uint32_t>(body.bytes().size()));
  w.bytes().insert(w.bytes().end(), body.bytes().begin(), body.bytes().end());
  // The checksum is computed before it is appended, so it covers the magic, version, size and body
  // but not itself.
  w.U32(replay::Crc32(w.bytes()));
  platform::LogCapture capture(log);
  EXPECT_FALSE(ReplayFile::Load(WriteBytes(w.bytes()), log));
  EXPECT_TRUE(capture.Contains("bad run in input channel 0"));
}

}  // namespace
