#pragma once
// ReplayFile: the on-disk form of a replay. Layout, little-endian:
//   "CURBRPLY"            8-byte magic
//   u16 version           kVersion; another version is refused
//   u32 body length       the bytes that follow, up to the checksum
//   body                  header (scene, car, paint, rims, plate, bay, seed, hits, time, date, game
//                         version), then the steps and snapshots (ReplayCodec)
//   u32 CRC-32            of everything before it
// A file that fails to load is refused with the reason (bad magic, other version, truncated, checksum,
// malformed body). Depends on Replay, ReplayCodec and the engine's log.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "replay/Replay.h"

namespace replay {

class ReplayFile {
 public:
  static constexpr std::uint16_t kVersion = 1;

  static std::vector<std::uint8_t> Write(const Replay& replay);
  // False with `error` set when the bytes are not a replay this game reads. With `headerOnly` the
  // steps are checked by the checksum but not decoded.
  static bool Read(std::span<const std::uint8_t> bytes, Replay& out, std::string& error, bool headerOnly = false);

  // Whole-file save (through a temporary file, so a failed write leaves no half file) and load; a
  // failure is logged under "replay" with the file and the reason.
  static bool Save(const Replay& replay, const std::filesystem::path& file, platform::Log& log);
  static std::optional<Replay> Load(const std::filesystem::path& file, platform::Log& log, bool headerOnly = false);
};

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

}  // namespace replay
