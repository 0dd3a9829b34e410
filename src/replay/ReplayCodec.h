#pragma once
// ReplayCodec: a replay's steps and snapshots as bytes, and back. Each input is a channel of its own,
// stored as runs of equal changes ("the next n steps each add d"), so a held key is one run and a
// steady ramp another: a minute of driving takes a few kilobytes. Snapshots keep their floats'
// exact bits. Depends on Replay, ByteReader and ByteWriter.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "replay/ByteReader.h"
#include "replay/ByteWriter.h"
#include "replay/Replay.h"

namespace replay {

class ReplayCodec {
 public:
  static void EncodeSteps(const Replay& replay, ByteWriter& out);
  // Fills the steps and keyframes of `replay`; false with `error` set when the bytes do not hold a
  // well-formed recording.
  static bool DecodeSteps(ByteReader& in, Replay& replay, std::string& error);
};

}  // namespace replay
