#pragma once
// Key: the keyboard keys the game can ask about, independent of SDL (the SDL scancode mapping lives in
// InputSystem.cpp so game code never sees SDL). Physical keys: W is where W sits on a US layout, so
// WASD driving works on any keyboard layout.

#include <cstddef>
#include <string_view>

namespace platform::input {

#define CURBSIDE_KEYS(X)                                                                                               \
  X(Unknown)                                                                                                           \
  X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) X(S) X(T) X(U) X(V) X(W)   \
      X(X) X(Y) X(Z) X(Num0) X(Num1) X(Num2) X(Num3) X(Num4) X(Num5) X(Num6) X(Num7) X(Num8) X(Num9) X(Up) X(Down)     \
          X(Left) X(Right) X(Space) X(Enter) X(KeypadEnter) X(Escape) X(Backspace) X(Tab) X(Delete) X(Insert) X(Home)  \
              X(End) X(PageUp) X(PageDown) X(LeftShift) X(RightShift) X(LeftCtrl) X(RightCtrl) X(LeftAlt) X(RightAlt)  \
                  X(Minus) X(Equals) X(Comma) X(Period) X(Slash) X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) \
                      X(F10) X(F11) X(F12)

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
