#pragma once
// Billboard: an unlit sprite centred on its object that always faces the camera (markers, glows,
// arrows). Depends on RenderComponent, glm, Image.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Image.h"
#include "platform/render/RenderComponent.h"

namespace platform::render {

class Billboard : public RenderComponent {
 public:
  Billboard() : RenderComponent(RenderKind::Billboard) {}
  glm::vec2 size{1.0f};  // metres, scaled by the object's scale
  glm::vec4 color{1.0f};
  ImageRef image;  // null: a plain quad
  // Turns about the world up axis only (trees, signs) instead of facing the camera fully.
  bool keepUpright = false;
  // Not drawn nearer the camera than this, in metres (a far stand-in for a mesh drawn close by).
  float showBeyond = 0.0f;
};

}  // namespace platform::render
