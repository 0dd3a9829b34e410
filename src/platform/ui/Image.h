#pragma once
// ui::Image: a coloured rectangle, optionally rounded, textured with a sprite (a CPU image) or a
// render texture, and optionally filled only in part (progress bars, radial timers).

#include "platform/render/Image.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(glm::vec4 initialColor) { color = initialColor; }

  render::ImageRef sprite;
  render::RenderTextureRef renderTexture;  // shown instead of the sprite when set
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;  // 0..1
  // Horizontal fills from the left (reversed: from the right), vertical from the bottom (reversed:
  // from the top), radial clockwise from 12 o'clock (reversed: anticlockwise).
  bool fillReverse = false;
  float cornerRadius = 0.0f;  // layout units
  bool preserveAspect = false;
  // Clip everything below this object to its rect (scroll lists, drop-down lists).
  bool clipChildren = false;
};

}  // namespace platform::ui
