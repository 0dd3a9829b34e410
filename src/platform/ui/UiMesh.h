#pragma once
// ui::UiMesh: appends shapes to a render::UiDrawList — quads, rounded rectangles with a one-pixel
// anti-aliased rim, partially filled rects and radial fills — merging consecutive shapes that share
// a texture and clip rect into one command.

#include "platform/render/UiDrawList.h"
#include "platform/ui/UiRect.h"

namespace platform::ui {

struct UiBrush {
  render::ImageRef image;
  render::RenderTextureRef renderTexture;
  glm::vec4 color{1.0f};
  glm::vec2 uv0{0.0f}, uv1{1.0f};  // texture coordinates of the rect's top-left and bottom-right
};

class UiMesh {
 public:
  explicit UiMesh(render::UiDrawList& list) : list_(list) {}

  void SetClip(const UiRect& clip) { clip_ = clip; }
  void Quad(const UiRect& rect, const UiBrush& brush);
  void RoundedRect(const UiRect& rect, float radius, const UiBrush& brush);
  // A pie from 12 o'clock, clockwise (or anticlockwise) over `amount` of a full turn, clipped to the rect.
  void RadialFill(const UiRect& rect, float amount, bool anticlockwise, const UiBrush& brush);

 private:
  void Begin(const UiBrush& brush);
  std::uint32_t Vertex(glm::vec2 p, const UiRect& rect, const UiBrush& brush, float alpha = 1.0f);
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

  render::UiDrawList& list_;
  UiRect clip_{{0, 0}, {1e9f, 1e9f}};
};

}  // namespace platform::ui
