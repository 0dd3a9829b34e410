/*
 * Packs a replay into a block of bytes with a checksum, and moves that block to and from disk.
 * Write builds the body first, because its length goes in front of it. Read checks from the
 * outside in (magic, version, length, checksum) and only then takes the fields, in the order Write
 * put them. Save and Load add file access and logging around these two. A change to the fields or
 * their order has to be made in both Write and Read, with a new kVersion so that existing files
 * are refused and not misread.
 */
#include "replay/ReplayFile.h"

#include <array>
#include <fstream>
#include <system_error>

#include "replay/ByteReader.h"
#include "replay/ByteWriter.h"
#include "replay/ReplayCodec.h"

namespace replay {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic{'C', 'U', 'R', 'B', 'R', 'P', 'L', 'Y'};
// Magic, u16 version and u32 body length: 14 bytes in front of the body.
constexpr std::size_t kPreamble = kMagic.size() + 2 + 4;
constexpr std::size_t kMostText = 256;
constexpr const char* kLog = "replay";

// One entry per byte value, its eight bits already run through the reflected CRC-32 polynomial, so
// that Crc32 needs one lookup per byte.
std::array<std::uint32_t, 256> CrcTable() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}

}  // namespace

// Starts from all ones and inverts at the end; an empty span gives 0.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  static const std::array<std::uint32_t, 256> table = CrcTable();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> ReplayFile::Write(const Replay& replay) {
  ByteWriter body;
  const ReplayHeader& h = replay.header;
  body.Str(h.scene);
  body.SignedVar(h.car);
  body.SignedVar(h.paint);
  body.SignedVar(h.rims);
  body.Str(h.plate);
  body.SignedVar(h.place);
  body.U64(h.seed);
  body.SignedVar(h.hits);
  body.F32(h.seconds);
  body.SignedVar(h.date);
  body.Str(h.gameVersion);
  ReplayCodec::EncodeSteps(replay, body);

  ByteWriter out;
  for (std::uint8_t b : kMagic) out.U8(b);
  out.U16(kVersion);
  out.U32(static_cast<std::uint32_t>(body.bytes().size()));
  out.bytes().insert(out.bytes().end(), body.bytes().begin(), body.bytes().end());
  // The checksum is worked out before U32 appends it, so it covers the magic through the body but
  // not itself.
  out.U32(Crc32(out.bytes()));
  return std::move(out.bytes());
}

// Fills a local replay and moves it to `out` only at the end, so after a failure the caller's
// object is unchanged.
bool ReplayFile::Read(std::span<const std::uint8_t> bytes, Replay& out, std::string& error, bool headerOnly) {
  if (bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
    error = "not a replay file (bad magic)";
    return false;
  }
  ByteReader pre(bytes.subspan(kMagic.size()));
  const std::uint16_t version = pre.U16();
  const std::uint32_t bodyLength = pre.U32();
  if (!pre.ok()) {
    error = "truncated (" + std::to_string(bytes.size()) + " bytes, no header)";
    return false;
  }
  if (version != kVersion) {
    error = "format version " + std::to_string(version) + ", this game reads version " + std::to_string(kVersion);
    return false;
  }
  // A 100-byte body makes a file of 14 + 100 + 4 = 118 bytes; anything shorter or longer is
  // refused.
  const std::size_t whole = kPreamble + static_cast<std::size_t>(bodyLength) + 4;
  if (bytes.size() < whole) {
    error = "truncated (" + std::to_string(bytes.size()) + " of " + std::to_string(whole) + " bytes)";
    return false;
  }
  if (bytes.size() > whole) {
    error = std::to_string(bytes.size() - whole) + " stray bytes after the end";
    return false;
  }
  ByteReader crcReader(bytes.subspan(whole - 4));
  if (crcReader.U32() != Crc32(bytes.first(whole - 4))) {
    error = "checksum mismatch (the file is damaged)";
    return false;
  }

  ByteReader in(bytes.subspan(kPreamble, bodyLength));
  Replay r;
  ReplayHeader& h = r.header;
  h.scene = in.Str(kMostText);
  h.car = static_cast<int>(in.SignedVar());
  h.paint = static_cast<int>(in.SignedVar());
  h.rims = static_cast<int>(in.SignedVar());
  h.plate = in.Str(kMostText);
  h.place = static_cast<int>(in.SignedVar());
  h.seed = in.U64();
  h.hits = static_cast<int>(in.SignedVar());
  h.seconds = in.F32();
  h.date = in.SignedVar();
  h.gameVersion = in.Str(kMostText);
  // One check stands for all the reads above, which relies on ok() staying false once a read has
  // failed.
  if (!in.ok()) {
    error = "malformed header";
    return false;
  }
  // With `headerOnly` the steps stay empty, and the test for leftover bytes is left out because
  // the rest of the body is still unread.
  if (!headerOnly) {
    if (!ReplayCodec::DecodeSteps(in, r, error)) return false;
    if (!in.atEnd()) {
      error = "malformed body (" + std::to_string(in.left()) + " bytes left over)";
      return false;
    }
  }
  out = std::move(r);
  return true;
}

bool ReplayFile::Save(const Replay& replay, const std::filesystem::path& file, platform::Log& log) {
  const std::vector<std::uint8_t> bytes = Write(replay);
  std::error_code ec;
  // The error is not looked at here: without the folder the stream below cannot open, and that is
  // reported as a failed write.
  std::filesystem::create_directories(file.parent_path(), ec);
  // The temporary file sits beside the target, so the rename stays within one folder. Its last
  // extension is .part, which ReplayLibrary does not list.
  std::filesystem::path temp = file;
  temp += ".part";
  {
    // Declared in its own block so that the file is closed before it is renamed.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
      log.Warn(kLog, "could not write the replay '{}'; it is not kept", temp.string());
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    log.Warn(kLog, "could not put the replay in place as '{}' ({}); it is not kept", file.string(), ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

std::optional<Replay> ReplayFile::Load(const std::filesystem::path& file, platform::Log& log, bool headerOnly) {
  std::ifstream f(file, std::ios::binary);
  if (!f) {
    log.Warn(kLog, "replay '{}' skipped: cannot be opened", file.string());
    return std::nullopt;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  Replay r;
  std::string error;
  if (!Read(bytes, r, error, headerOnly)) {
    log.Warn(kLog, "replay '{}' skipped: {}", file.string(), error);
    return std::nullopt;
  }
  return r;
}

}  // namespace replay
