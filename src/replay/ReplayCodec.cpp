/*
 * Turns a replay's steps and snapshots into bytes and back. EncodeSteps writes the step count,
 * then six channels one after another as runs of equal deltas, then the snapshots. DecodeSteps
 * reads in the same order and checks each count before sizing a vector by it; it stops at the
 * first failure and may leave `replay` partly filled. Nothing in the bytes names a field, so
 * Channel must agree with SetChannel, and WriteState with ReadState, on numbers and order.
 */
#include "replay/ReplayCodec.h"

#include <array>

namespace replay {

namespace {

// The five inputs and the shown bits. InRange counts on the shown bits being channel 5.
constexpr int kChannels = 6;
// A recording longer than this is not one the game wrote (60 s kept, plus room).
constexpr std::uint64_t kMostSteps = 1u << 20;
constexpr std::uint64_t kMostWheels = 16;

int Channel(const ReplayStep& s, int c) {
  switch (c) {
    case 0: return s.throttle;
    case 1: return s.brake;
    case 2: return s.handbrake;
    case 3: return s.steering;
    case 4: return s.creep;
    default: return s.shown;
  }
}

void SetChannel(ReplayStep& s, int c, int v) {
  switch (c) {
    case 0: s.throttle = static_cast<std::int16_t>(v); break;
    case 1: s.brake = static_cast<std::int16_t>(v); break;
    case 2: s.handbrake = static_cast<std::int16_t>(v); break;
    case 3: s.steering = static_cast<std::int16_t>(v); break;
    case 4: s.creep = static_cast<std::int16_t>(v); break;
    default: s.shown = static_cast<std::uint8_t>(v); break;
  }
}

// Tested on the wide value before SetChannel narrows it, as the cast would otherwise turn a bad
// value into a plausible one.
bool InRange(int c, std::int64_t v) { return c == 5 ? (v >= 0 && v <= 255) : (v >= -32768 && v <= 32767); }

void WriteState(const platform::vehicle::VehicleState& s, ByteWriter& out) {
  for (float f : s.frame) out.F32(f);
  for (int i = 0; i < 3; ++i) out.F32(s.velocityWS[i]);
  for (int i = 0; i < 3; ++i) out.F32(s.angularVelocityWS[i]);
  out.SignedVar(s.activation);
  out.F32(s.deactivationTime);
  // Stored as a wheel count with two floats per wheel. An odd number of floats would leave one
  // that ReadState does not expect, and everything after it would be read from the wrong place.
  out.Var(s.wheelSpin.size() / 2);
  for (float f : s.wheelSpin) out.F32(f);
}

bool ReadState(ByteReader& in, platform::vehicle::VehicleState& s) {
  for (float& f : s.frame) f = in.F32();
  for (int i = 0; i < 3; ++i) s.velocityWS[i] = in.F32();
  for (int i = 0; i < 3; ++i) s.angularVelocityWS[i] = in.F32();
  s.activation = static_cast<int>(in.SignedVar());
  s.deactivationTime = in.F32();
  const std::uint64_t wheels = in.Var();
  // Checked before the resize, so a damaged count cannot ask for a huge vector.
  if (!in.ok() || wheels > kMostWheels) return false;
  s.wheelSpin.resize(static_cast<std::size_t>(wheels) * 2);
  for (float& f : s.wheelSpin) f = in.F32();
  return in.ok();
}

}  // namespace

void ReplayCodec::EncodeSteps(const Replay& replay, ByteWriter& out) {
  const std::size_t n = replay.steps.size();
  out.Var(n);
  for (int c = 0; c < kChannels; ++c) {
    // Runs of equal deltas: (delta, count) pairs covering all n steps, from a start value of 0.
    std::vector<std::pair<std::int64_t, std::uint64_t>> runs;
    int prev = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const int v = Channel(replay.steps[i], c);
      // Values 0, 100, 200, 300, 300 give deltas 0, 100, 100, 100, 0, which are stored as the runs
      // (0, 1), (100, 3), (0, 1).
      const std::int64_t d = v - prev;
      prev = v;
      if (!runs.empty() && runs.back().first == d)
        ++runs.back().second;
      else
        runs.push_back({d, 1});
    }
    out.Var(runs.size());
    for (auto [d, count] : runs) {
      out.SignedVar(d);
      out.Var(count);
    }
  }
  out.Var(replay.keyframes.size());
  int lastStep = 0;
  for (const ReplayKeyframe& k : replay.keyframes) {
    // Steps are stored as the distance from the snapshot before: 0, 120 and 240 are written as 0,
    // 120 and 120.
    out.Var(static_cast<std::uint64_t>(k.step - lastStep));
    lastStep = k.step;
    WriteState(k.state, out);
  }
}

bool ReplayCodec::DecodeSteps(ByteReader& in, Replay& replay, std::string& error) {
  const std::uint64_t n = in.Var();
  if (!in.ok() || n > kMostSteps) {
    error = in.ok() ? "too many steps" : "cut short in the step count";
    return false;
  }
  replay.steps.assign(static_cast<std::size_t>(n), ReplayStep{});
  for (int c = 0; c < kChannels; ++c) {
    const std::uint64_t runs = in.Var();
    // A run covers at least one step, so there can't be more runs than steps.
    if (!in.ok() || runs > n) {
      error = "bad run count in input channel " + std::to_string(c);
      return false;
    }
    std::uint64_t at = 0;
    std::int64_t v = 0;
    for (std::uint64_t r = 0; r < runs; ++r) {
      const std::int64_t d = in.SignedVar();
      const std::uint64_t count = in.Var();
      // n - at is the number of steps not yet covered. Comparing against it keeps the writes below
      // inside `steps`, and unlike at + count it cannot overflow.
      if (!in.ok() || count == 0 || count > n - at) {
        error = "bad run in input channel " + std::to_string(c);
        return false;
      }
      for (std::uint64_t i = 0; i < count; ++i) {
        v += d;
        if (!InRange(c, v)) {
          error = "value out of range in input channel " + std::to_string(c);
          return false;
        }
        SetChannel(replay.steps[static_cast<std::size_t>(at++)], c, static_cast<int>(v));
      }
    }
    if (at != n) {
      error = "input channel " + std::to_string(c) + " covers " + std::to_string(at) + " of " + std::to_string(n) +
              " steps";
      return false;
    }
  }
  const std::uint64_t keyframes = in.Var();
  // Snapshot steps may go from 0 up to n, the point after the last step, hence n + 1 for one at
  // each.
  if (!in.ok() || keyframes == 0 || keyframes > n + 1) {
    error = "no snapshot to start from";
    return false;
  }
  replay.keyframes.assign(static_cast<std::size_t>(keyframes), ReplayKeyframe{});
  std::uint64_t step = 0;
  for (ReplayKeyframe& k : replay.keyframes) {
    step += in.Var();
    if (!in.ok() || step > n || !ReadState(in, k.state)) {
      error = "bad snapshot";
      return false;
    }
    k.step = static_cast<int>(step);
  }
  if (replay.keyframes.front().step != 0) {
    error = "the first snapshot is not at the start";
    return false;
  }
  return true;
}

}  // namespace replay
