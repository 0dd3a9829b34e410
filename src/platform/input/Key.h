#pragma once
// Key: the keyboard keys the game can ask about, independent of SDL (the SDL scancode mapping lives in
// InputSystem.cpp so game code never sees SDL). Physical keys: W is where W sits on a US layout, so
// WASD driving works on any keyboard layout.

#include <cstddef>
#include <string_view>

namespace platform::input {

#define CURBSIDE_KEYS(KEY_)                                                                                           \
  KEY_(Unknown)                                                                                                       \
  KEY_(A)                                                                                                             \
  KEY_(B) KEY_(C) KEY_(D) KEY_(E) KEY_(F) KEY_(G) KEY_(H) KEY_(I) KEY_(J) KEY_(K) KEY_(L) KEY_(M) KEY_(N) KEY_(O)     \
      KEY_(P) KEY_(Q) KEY_(R) KEY_(S) KEY_(T) KEY_(U) KEY_(V) KEY_(W) KEY_(X) KEY_(Y) KEY_(Z) KEY_(Num0) KEY_(Num1)   \
          KEY_(Num2) KEY_(Num3) KEY_(Num4) KEY_(Num5) KEY_(Num6) KEY_(Num7) KEY_(Num8) KEY_(Num9) KEY_(Up) KEY_(Down) \
              KEY_(Left) KEY_(Right) KEY_(Space) KEY_(Enter) KEY_(KeypadEnter) KEY_(Escape) KEY_(Backspace) KEY_(Tab) \
                  KEY_(Delete) KEY_(Insert) KEY_(Home) KEY_(End) KEY_(PageUp) KEY_(PageDown) KEY_(LeftShift)          \
                      KEY_(RightShift) KEY_(LeftCtrl) KEY_(RightCtrl) KEY_(LeftAlt) KEY_(RightAlt) KEY_(Minus)        \
                          KEY_(Equals) KEY_(Comma) KEY_(Period) KEY_(Slash) KEY_(F1) KEY_(F2) KEY_(F3) KEY_(F4)       \
                              KEY_(F5) KEY_(F6) KEY_(F7) KEY_(F8) KEY_(F9) KEY_(F10) KEY_(F11) KEY_(F12)

enum class Key {
#define CURBSIDE_KEY_ENUM(name) name,
  CURBSIDE_KEYS(CURBSIDE_KEY_ENUM)
#undef CURBSIDE_KEY_ENUM
      Count
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// "W", "Up", "F11", "Num1"... ; "Unknown" for anything out of range.
std::string_view KeyName(Key key);

}  // namespace platform::input
