// GL back end: the UI draw list over the 3D views, clipped per command.

#include "platform/render/GlRendererImpl.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::render {

// Uploads the whole UI list into one vertex and one index buffer, then draws the commands in list
// order, each with its own index range and scissor. The shaders are given the layout size, while
// clip rectangles are scaled to pixels here. Two programs share the work, and the loop remembers
// which is bound and the last flip value, to change state only when needed. Blending and
// scissoring are off again on return, and depth testing and writing on.
void GlRenderer::Impl::DrawUi(const UiDrawList& list, glm::ivec2 screen, RenderStats& stats) {
  if (list.commands.empty() || list.indices.empty() || list.vertices.empty()) return;
  // The list may have been laid out for another size (a resize this frame): stretch it to the screen.
  const glm::vec2 layout =
      list.screenSize.x > 0 && list.screenSize.y > 0 ? glm::vec2(list.screenSize) : glm::vec2(screen);
  // A list laid out for 800x600 on a 1600x900 screen gives (2, 1.5).
  const glm::vec2 scale = glm::vec2(screen) / layout;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 leaves 0.75, where the colour
  // factors would leave 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  // The order matters: uiProgram must come last to stay bound, as `textured` starts out true.
  for (auto [program, u] : {std::pair{&uiColourProgram, &uiColourU}, std::pair{&uiProgram, &uiU}}) {
    program->Use();
    GlProgram::Set(u->screenSize, layout);
    GlProgram::Set(u->flipV, 0);
  }
  // The textured program is in use; commands without a picture switch to the colour-only one.
  bool textured = true;
  // Follows uiProgram's uniform, which keeps its value while the other program is bound.
  bool flipped = false;
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
               GL_STREAM_DRAW);
  // The index buffer binding belongs to the vertex array, so uiVao has to be bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const UiDrawCommand& cmd : list.commands) {
    if (cmd.indexCount == 0) continue;
    // Added in 64 bits, since a 32-bit sum could wrap round and pass the check.
    if (std::uint64_t{cmd.firstIndex} + cmd.indexCount > list.indices.size()) {
      WarnOnce("ui range", fmt::format("UI command [{}, +{}) beyond {} indices is not drawn", cmd.firstIndex,
                                       cmd.indexCount, list.indices.size()));
      continue;
    }
    const auto begin = list.indices.begin() + cmd.firstIndex;
    // Only valid after the range check above, which keeps these iterators inside the list.
    if (std::any_of(begin, begin + cmd.indexCount, [&](std::uint32_t i) { return i >= list.vertices.size(); })) {
      WarnOnce("ui index",
               fmt::format("UI command with an index beyond {} vertices is not drawn", list.vertices.size()));
      continue;
    }
    // Clip rectangles are top-left based; GL scissors are bottom-left based.
    const glm::vec4 c = cmd.clipRect;
    const float x0 = std::max(0.0f, c.x * scale.x), x1 = std::min(static_cast<float>(screen.x), (c.x + c.z) * scale.x);
    const float y0 = std::max(0.0f, c.y * scale.y), y1 = std::min(static_cast<float>(screen.y), (c.y + c.w) * scale.y);
    if (x1 <= x0 || y1 <= y0) continue;
    glScissor(static_cast<GLint>(std::floor(x0)), static_cast<GLint>(std::floor(static_cast<float>(screen.y) - y1)),
              static_cast<GLsizei>(std::ceil(x1 - std::floor(x0))), static_cast<GLsizei>(std::ceil(y1 - y0)));
    GLuint texture = whiteTexture;
    bool flip = false;
    if (cmd.renderTexture) {
      const GpuTarget* target = TargetFor(cmd.renderTexture);
      if (target != nullptr) {
        texture = target->color;
        flip = true;  // GL rows run bottom-up; the UI's uvs are top-down like an Image's
      }
    } else if (cmd.image) {
      texture = TextureFor(cmd.image, whiteTexture);
    }
    // A picture that fell back to the white texture also takes the colour-only program.
    const bool wantTextured = texture != whiteTexture;
    if (wantTextured != textured) {
      (wantTextured ? uiProgram : uiColourProgram).Use();
      textured = wantTextured;
    }
    if (textured) {
      if (flip != flipped) {
        GlProgram::Set(uiU.flipV, flip ? 1 : 0);
        flipped = flip;
      }
      glBindTexture(GL_TEXTURE_2D, texture);
    }
    // The last argument is a byte offset into the bound index buffer: firstIndex 6 gives 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(cmd.firstIndex) * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    stats.triangles += cmd.indexCount / 3;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace platform::render
