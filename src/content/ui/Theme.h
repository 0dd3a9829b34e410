#pragma once
// The game's look in numbers: the palette, type sizes and corner radii every screen is built with.
// Layout units are pixels of the 1920x1080 reference screen.

#include <glm/vec4.hpp>

namespace content::ui {

// Palette.
inline constexpr glm::vec4 kWhite{1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.80f, 0.20f, 1.0f};
inline constexpr glm::vec4 kSoftText{0.70f, 0.75f, 0.85f, 1.0f};
inline constexpr glm::vec4 kTextShadow{0.0f, 0.0f, 0.0f, 0.45f};
inline constexpr glm::vec4 kHudGlass{0.04f, 0.06f, 0.11f, 0.78f};  // the dark pills over the world
inline constexpr glm::vec4 kCard{0.07f, 0.09f, 0.16f, 0.97f};      // a panel's box
inline constexpr glm::vec4 kInset{0.03f, 0.04f, 0.08f, 0.85f};     // a well inside a card
inline constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.62f};        // behind a panel, over the game
inline constexpr glm::vec4 kGasGreen{0.20f, 0.85f, 0.36f, 1.0f};
inline constexpr glm::vec4 kBrakeRed{0.96f, 0.30f, 0.24f, 1.0f};
inline constexpr glm::vec4 kHitRed{1.0f, 0.42f, 0.38f, 1.0f};
inline constexpr glm::vec4 kRubyText{1.0f, 0.55f, 0.62f, 1.0f};
inline constexpr glm::vec4 kNoticeBar{0.12f, 0.08f, 0.01f, 0.88f};
inline constexpr glm::vec4 kNoticeText{1.0f, 0.80f, 0.25f, 1.0f};

// Type sizes.
inline constexpr float kTitleSize = 84.0f;      // a panel's ribbon
inline constexpr float kBigButtonSize = 58.0f;  // a panel's main button
inline constexpr float kBalanceSize = 48.0f;
inline constexpr float kCaptionSize = 32.0f;

// Corner radii.
inline constexpr float kCardRadius = 44.0f;
inline constexpr float kRibbonRadius = 40.0f;
inline constexpr float kInsetRadius = 32.0f;
inline constexpr float kHudButtonRadius = 34.0f;

}  // namespace content::ui
