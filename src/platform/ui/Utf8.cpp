// UTF-8 decoding and editing used by text layout and input fields.
#include "platform/ui/Utf8.h"

namespace platform::ui {

// Turns UTF-8 bytes into code points and back. Next is the one decoder: it reads the lead byte for
// the sequence length, then moves `pos` past the whole sequence, or past a single byte when the
// sequence is broken. Decode, CountCodePoints, OffsetOf and PopBack all step with it, so they
// agree on where each code point starts. `pos` must be below the text's size on entry, which their
// loops check first.
char32_t Utf8::Next(std::string_view s, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = byte(pos);
  int extra = 0;
  char32_t cp = 0;
  if (c < 0x80) {
    ++pos;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  // A sequence cut off by the end of the text: for the two bytes E2 82, 0 + 2 >= 2, so E2 alone
  // becomes U+FFFD.
  if (pos + static_cast<std::size_t>(extra) >= s.size()) {
    ++pos;
    return 0xFFFD;
  }
  // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
  for (int i = 1; i <= extra; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  pos += static_cast<std::size_t>(extra) + 1;
  return cp;
}

std::vector<char32_t> Utf8::Decode(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t pos = 0; pos < text.size();) out.push_back(Next(text, pos));
  return out;
}

// The size of `cp` picks one to four bytes; U+00E9 becomes C3 A9.
void Utf8::Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::size_t Utf8::CountCodePoints(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < text.size(); ++n) Next(text, pos);
  return n;
}

std::size_t Utf8::OffsetOf(std::string_view text, std::size_t index) {
  std::size_t pos = 0;
  // Stops at the end of the text, so an index past the last code point gives text.size().
  for (std::size_t i = 0; i < index && pos < text.size(); ++i) Next(text, pos);
  return pos;
}

bool Utf8::PopBack(std::string& text) {
  if (text.empty()) return false;
  // Walk from the start so an invalid tail byte is removed on its own, as Next decoded it.
  std::size_t pos = 0, last = 0;
  while (pos < text.size()) {
    last = pos;
    Next(text, pos);
  }
  text.erase(last);
  return true;
}

}  // namespace platform::ui
