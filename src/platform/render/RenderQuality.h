#pragma once
// RenderQuality: the drawing options a settings screen may change between frames, and the engine's
// quality levels, 0 (cheapest) to kQualityLevelCount - 1 (everything on), each a fixed set of them.
// Depends on nothing.

#include <array>
#include <string_view>

namespace platform::render {

enum class ShadowFilter { Hard, Soft };  // one filtered lookup / four, softening edges over 3x3 texels
enum class AntiAliasing { Off, Fxaa };

// The quality seam: everything here may change between frames (GlRenderer::SetQuality); the defaults
// are the game's normal look (quality level 3).
struct RenderQuality {
  int shadowMapSize = 1024;  // texels a side, 256 to 8192
  ShadowFilter shadowFilter = ShadowFilter::Soft;
  // Times the scene's RenderSettings::shadowDistance; 0 draws no shadows.
  float shadowDistanceScale = 1.0f;
  // Times every camera's farClip and every renderer's cullDistance.
  float drawDistanceScale = 1.0f;
  // FXAA over the 3D views (the UI stays sharp). It costs far less than a multisampled window on
  // Mesa's software rasteriser; WindowOptions::msaaSamples is there for GPUs, set at start.
  AntiAliasing antiAliasing = AntiAliasing::Fxaa;

  bool operator==(const RenderQuality&) const = default;
};

inline constexpr int kQualityLevelCount = 6;
inline constexpr int kDefaultQualityLevel = 3;

// The names a quality drop-down lists, by level.
inline constexpr std::array<std::string_view, kQualityLevelCount> kQualityLevelNames{"Very Low", "Low",       "Medium",
                                                                                     "High",     "Very High", "Ultra"};

// The options of each level: 0 draws no shadows, sees half as far and has no anti-aliasing; 1 has
// small hard shadows at a shorter range; 5 has large soft shadows and sees furthest.
inline constexpr std::array<RenderQuality, kQualityLevelCount> kQualityLevels{{
    {256, ShadowFilter::Hard, 0.0f, 0.5f, AntiAliasing::Off},
    {512, ShadowFilter::Hard, 0.6f, 0.75f, AntiAliasing::Off},
    {1024, ShadowFilter::Hard, 0.8f, 0.9f, AntiAliasing::Off},
    {1024, ShadowFilter::Soft, 1.0f, 1.0f, AntiAliasing::Fxaa},
    {2048, ShadowFilter::Soft, 1.0f, 1.1f, AntiAliasing::Fxaa},
    {2048, ShadowFilter::Soft, 1.25f, 1.25f, AntiAliasing::Fxaa},
}};

}  // namespace platform::render
