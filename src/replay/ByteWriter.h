#pragma once
// ByteWriter: little-endian bytes for the replay format: fixed-width integers, floats by their bits,
// unsigned and zig-zag varints, length-prefixed strings. ByteReader reads them back.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace replay {

class ByteWriter {
 public:
  std::vector<std::uint8_t>& bytes() { return bytes_; }

  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void U16(std::uint16_t v) { Fixed(v, 2); }
  void U32(std::uint32_t v) { Fixed(v, 4); }
  void U64(std::uint64_t v) { Fixed(v, 8); }
  void F32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    U32(bits);
  }
  void Var(std::uint64_t v) {
    while (v >= 0x80) {
      bytes_.push_back(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(v));
  }
  void SignedVar(std::int64_t v) { Var((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
  void Str(const std::string& s) {
    Var(s.size());
    bytes_.insert(bytes_.end(), s.begin(), s.end());
  }

 private:
  void Fixed(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t> bytes_;
};

}  // namespace replay
