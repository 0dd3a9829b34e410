#pragma once
// UiDrawList: the UI's output for one frame: textured, coloured triangles in screen pixels (origin top-left,
// y down), grouped into commands that share one texture and one clip rectangle. Built by the UI
// system in canvas order, drawn on top of the 3D view by the drawing back end with one shader:
// colour = texture(uv) * vertex colour (a command without texture samples white). It lives with the
// renderer, which draws it; the UI (ui/) builds it. Depends on glm and Image.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

#include "platform/render/Image.h"

namespace platform::render {

struct UiVertex {
  glm::vec2 position;  // pixels
  glm::vec2 uv;
  glm::vec4 color;  // straight (not premultiplied) alpha
};

struct UiDrawCommand {
  ImageRef image;                        // may be null
  RenderTextureRef renderTexture;        // shown instead of `image` when set (its rows are bottom-up)
  glm::vec4 clipRect{0, 0, 1e9f, 1e9f};  // x, y, width, height in pixels
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

struct UiDrawList {
  glm::ivec2 screenSize{0, 0};
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiDrawCommand> commands;
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

}  // namespace platform::render
