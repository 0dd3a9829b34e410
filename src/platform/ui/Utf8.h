#pragma once
// UTF-8 helpers for text layout and text input. Invalid bytes decode as U+FFFD one byte at a time,
// so a broken string still lays out and can be erased.

#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

struct Utf8 {
  // Decodes one code point at `pos`, advancing it.
  static char32_t Next(std::string_view text, std::size_t& pos);
  static std::vector<char32_t> Decode(std::string_view text);
  static void Append(std::string& out, char32_t cp);
  static std::size_t CountCodePoints(std::string_view text);
  // Byte offset of the code point with index `index` (or text.size()).
  static std::size_t OffsetOf(std::string_view text, std::size_t index);
  // Removes the last code point; false when empty.
  static bool PopBack(std::string& text);
};

}  // namespace platform::ui
