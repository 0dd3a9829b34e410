// GL back end: lines, billboards and particles as camera-facing unlit quads batched by texture, and the
// anti-aliasing pass over the 3D views.

#include "platform/render/GlRendererImpl.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/render/Billboard.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace platform::render {

namespace {

// `right` and `up` are half extents, so the corners lie one vector either side of `c`. The second
// texture coordinate runs downwards, 1 at the bottom edge and 0 at the top. The two triangles
// share the diagonal from a to d.
void PushQuad(std::vector<EffectVertex>& v, const glm::vec3& c, const glm::vec3& right, const glm::vec3& up,
              const glm::vec4& color) {
  const EffectVertex a{c - right - up, {0, 1}, color}, b{c + right - up, {1, 1}, color};
  const EffectVertex d{c + right + up, {1, 0}, color}, e{c - right + up, {0, 0}, color};
  v.insert(v.end(), {a, b, d, a, d, e});
}

}  // namespace

// Works in two stages: lines, then billboards, then particles append triangles to one CPU array
// while batches record which range uses which texture; then the array is uploaded once and drawn
// batch by batch in that same order.
void GlRenderer::Impl::DrawEffects(const Camera& camera, const glm::mat4& viewProj, const Gathered& g,
                                   const Environment& env, RenderStats& stats) {
  effectVertices.clear();
  effectBatches.clear();
  const glm::vec3 eye = camera.transform().position();
  const glm::vec3 camRight = camera.transform().right();
  const glm::vec3 camUp = camera.transform().up();
  // Call it after appending vertices, with the array size from before. It extends the last batch
  // when the texture matches and the range follows on directly: two lines of 6 and 12 vertices
  // become one draw of 18. Nothing appended means no batch.
  auto batch = [&](GLuint texture, std::size_t firstVertex) {
    const auto count = static_cast<GLsizei>(effectVertices.size() - firstVertex);
    if (count == 0) return;
    if (!effectBatches.empty() && effectBatches.back().texture == texture &&
        static_cast<std::size_t>(effectBatches.back().first + effectBatches.back().count) == firstVertex) {
      effectBatches.back().count += count;
    } else {
      effectBatches.push_back(EffectBatch{texture, static_cast<GLint>(firstVertex), count});
    }
  };
  // The mask of 31 keeps the shift within 32 bits, so layer 33 tests bit 1.
  auto visible = [&](const Component& c) { return (camera.cullingMask & (1u << (c.object().layer() & 31))) != 0; };

  for (const LineRenderer* line : g.lines) {
    if (line->points.size() < 2 || !visible(*line)) continue;
    std::vector<glm::vec3> pts;
    pts.reserve(line->points.size() + 1);
    for (const glm::vec3& p : line->points) {
      const glm::vec3 w = line->useWorldSpace ? p : line->transform().TransformPoint(p);
      const glm::vec3 toEye = eye - w;
      const float d = glm::length(toEye);
      // Moves the point along its view ray by `towardsCamera` metres, which lifts a line off a
      // surface it lies on. A point practically at the eye stays put, since dividing by `d` would
      // blow up.
      pts.push_back(line->towardsCamera != 0.0f && d > 1e-4f ? w + toEye * (line->towardsCamera / d) : w);
    }
    // Repeating the first point makes the closing segment an ordinary one: 4 points become 5
    // entries and 4 segments. It must precede the length sums so that the closing segment counts
    // in them.
    if (line->loop) pts.push_back(pts.front());
    std::vector<float> along(pts.size(), 0.0f);
    for (std::size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
    // The floor keeps the division below finite when all points coincide.
    const float total = std::max(along.back(), 1e-6f);
    // Each point gets a left and right edge, perpendicular to the line and to the view ray.
    std::vector<EffectVertex> edge;
    edge.reserve(pts.size() * 2);
    for (std::size_t i = 0; i < pts.size(); ++i) {
      // Inner points take the direction from the previous to the next point, so both adjoining
      // segments share the same edge vertices and leave no gap at a bend. The end points use their
      // single neighbour.
      const glm::vec3 prev = pts[i == 0 ? 0 : i - 1], next = pts[i + 1 < pts.size() ? i + 1 : i];
      glm::vec3 tangent = next - prev;
      // A line that doubles back (A, B, A) has no direction at B, and normalizing zero would give
      // NaN.
      if (glm::length(tangent) < 1e-6f) tangent = glm::vec3(1, 0, 0);
      glm::vec3 side = glm::cross(glm::normalize(tangent), eye - pts[i]);
      // The cross product vanishes where the line points straight at the eye; the camera's right
      // stands in for it.
      side = glm::length(side) < 1e-6f ? camRight : glm::normalize(side);
      const float t = along[i] / total;
      const float halfWidth = 0.5f * glm::mix(line->startWidth, line->endWidth, t);
      const glm::vec4 color = glm::mix(line->startColor, line->endColor, t);
      edge.push_back(EffectVertex{pts[i] - side * halfWidth, {0, t}, color});
      edge.push_back(EffectVertex{pts[i] + side * halfWidth, {1, t}, color});
    }
    const std::size_t first = effectVertices.size();
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      // Every point owns two edge vertices, so segment i uses 2i to 2i + 3. Taking 2i + 3 before
      // 2i + 2 walks around the quad's outline instead of crossing it.
      const EffectVertex &a = edge[2 * i], &b = edge[2 * i + 1], &c = edge[2 * i + 3], &d = edge[2 * i + 2];
      effectVertices.insert(effectVertices.end(), {a, b, c, a, c, d});
    }
    batch(whiteTexture, first);
  }
  // Billboards can be many (the far trees): those out of the view cost no vertices.
  const Frustum frustum = Frustum::FromMatrix(viewProj);
  for (const Billboard* bb : g.billboards) {
    if (!visible(*bb)) continue;
    const glm::vec3 center = bb->transform().position();
    if (bb->showBeyond > 0.0f && glm::distance(center, eye) < bb->showBeyond) continue;
    const glm::vec3 scale = bb->transform().lossyScale();
    // Half the longer side, with the scale's sign dropped because a mirrored sprite has a negative
    // one. A 2 by 6 sprite at scale 1 gives 3, hence a 6 m test cube.
    const float reach = 0.5f * std::max(bb->size.x * std::abs(scale.x), bb->size.y * std::abs(scale.y));
    if (!frustum.Intersects(Bounds::FromCenterSize(center, glm::vec3(2.0f * reach)))) continue;
    glm::vec3 right = camRight, up = camUp;
    if (bb->keepUpright) {
      up = glm::vec3(0, 1, 0);
      // Flattening the camera's right keeps the sprite turned to the view while it stands
      // vertical. If the camera is rolled so far that its right points straight up or down,
      // nothing is left to normalize and world x is used.
      const glm::vec3 flat(camRight.x, 0.0f, camRight.z);
      right = glm::length(flat) > 1e-6f ? glm::normalize(flat) : glm::vec3(1, 0, 0);
    }
    const std::size_t first = effectVertices.size();
    PushQuad(effectVertices, center, right * (0.5f * bb->size.x * scale.x), up * (0.5f * bb->size.y * scale.y),
             bb->color);
    batch(TextureFor(bb->image, whiteTexture), first);
  }
  for (const ParticleSystem* ps : g.particles) {
    if (ps->particles().empty() || !visible(*ps)) continue;
    const std::size_t first = effectVertices.size();
    for (const Particle& p : ps->particles()) {
      const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
      const float size = glm::mix(ps->startSize, ps->endSize, t);
      const glm::vec4 color = glm::mix(ps->startColor, ps->endColor, t);
      const float speed = glm::length(p.velocityWS);
      if (ps->stretchWithVelocity && speed > 1e-3f) {
        // A streak as long as the distance covered in a thirtieth of a second.
        const glm::vec3 axis = p.velocityWS / speed;
        glm::vec3 side = glm::cross(axis, eye - p.positionWS);
        side = glm::length(side) < 1e-6f ? camRight : glm::normalize(side);
        // Adding the speed term to `size` means a streak is never shorter than the plain particle:
        // size 0.1 at 15 m/s is 0.6 m long.
        PushQuad(effectVertices, p.positionWS, side * (0.5f * size), axis * (0.5f * (size + speed / 30.0f)), color);
      } else {
        PushQuad(effectVertices, p.positionWS, camRight * (0.5f * size), camUp * (0.5f * size), color);
      }
    }
    batch(TextureFor(ps->image, dotTexture), first);
  }
  if (effectBatches.empty()) return;

  glBindVertexArray(effectVao);
  glBindBuffer(GL_ARRAY_BUFFER, effectVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effectVertices.size() * sizeof(EffectVertex)),
               effectVertices.data(), GL_STREAM_DRAW);
  effect.Use();
  GlProgram::Set(effectU.viewProj, viewProj);
  GlProgram::Set(effectU.eyePos, eye);
  GlProgram::Set(effectU.fog, glm::vec3(env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f));
  GlProgram::Set(effectU.fogColor, env.fogColor);
  // Quads can wind either way, for instance under a negative scale, so culling would drop some.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that coverage adds up properly: 0.5 drawn over an opaque 1
  // stays 1, where the colour factors would leave 0.75 in the target.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Without depth writes, overlapping translucent quads do not cut holes in each other. The mask
  // must be turned on again afterwards, because it also blocks depth clears.
  glDepthMask(GL_FALSE);
  glActiveTexture(GL_TEXTURE0);
  for (const EffectBatch& b : effectBatches) {
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, b.first, b.count);
    ++stats.drawCalls;
    stats.triangles += b.count / 3;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Runs after the last screen camera and before the UI, so the UI is not smoothed. Scissor, depth
// test and blending go off first, since each could keep pixels of the copy from replacing the
// screen's.
void GlRenderer::Impl::ResolveScene(glm::ivec2 screen, RenderStats& stats) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  fxaa.Use();
  // The size of one pixel in texture coordinates, 1/1920 across for a 1920 wide screen, lets the
  // shader step to neighbouring pixels.
  GlProgram::Set(fxaaTexel, glm::vec2(1.0f / static_cast<float>(screen.x), 1.0f / static_cast<float>(screen.y)));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene.color);
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

}  // namespace platform::render
