// GL back end: the sun's shadow map, drawn once a frame around the first camera that wants shadows.

#include "platform/render/GlRendererImpl.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"

namespace platform::render {

std::string GlRenderer::Impl::MakeShadowMap(int size) {
  glDeleteTextures(1, &shadowTexture);
  glDeleteFramebuffers(1, &shadowFbo);
  shadowSize = std::clamp(size, 256, 8192);
  glGenTextures(1, &shadowTexture);
  glBindTexture(GL_TEXTURE_2D, shadowTexture);
  // 16 bits resolve the light's depth range (under 300 m) to a few millimetres, below what the caster
  // offset pushes depths back, and take half the memory of 24 (kept in 32) bits.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return status == GL_FRAMEBUFFER_COMPLETE ? std::string() : "shadow map framebuffer incomplete";
}

void GlRenderer::Impl::RenderShadowMap(const Camera& camera, glm::ivec2 targetSize, const Environment& env,
                                       RenderStats& stats) {
  // Fit a sphere around the part of the view the shadows cover, so the map's size does not change
  // as the camera turns; snapping to whole texels keeps edges from crawling as it moves.
  const glm::vec4 r = glm::clamp(camera.viewportRect, glm::vec4(0.0f), glm::vec4(1.0f));
  const float aspect = static_cast<float>(std::max(1, static_cast<int>(r.z * static_cast<float>(targetSize.x)))) /
                       static_cast<float>(std::max(1, static_cast<int>(r.w * static_cast<float>(targetSize.y))));
  const glm::mat4 view = camera.ViewMatrix();
  const float nearClip = std::max(1e-3f, camera.nearClip);
  const float reach = std::clamp(env.shadowDistance, nearClip * 2.0f, std::max(nearClip * 2.0f, camera.farClip));
  glm::mat4 sliceProj;
  if (camera.projection == Camera::Projection::Orthographic) {
    const float h = camera.orthographicSize;
    sliceProj = glm::orthoRH_NO(-h * aspect, h * aspect, -h, h, nearClip, reach);
  } else {
    sliceProj =
        glm::perspectiveRH_NO(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)), aspect, nearClip, reach);
  }
  const glm::mat4 invSlice = glm::inverse(sliceProj * view);
  glm::vec3 corners[8];
  glm::vec3 center(0.0f);
  for (int i = 0; i < 8; ++i) {
    const glm::vec4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
    const glm::vec4 p = invSlice * ndc;
    corners[i] = glm::vec3(p) / p.w;
    center += corners[i] / 8.0f;
  }
  float radius = 0.0f;
  for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - center));
  radius = std::ceil(radius * 2.0f) / 2.0f;
  // Casters up to this far behind the covered sphere (towers, hills) still throw shadows into it.
  constexpr float kBehind = 120.0f;
  const glm::vec3 up = std::abs(env.toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 lightView = glm::lookAtRH(center + env.toSun * (radius + kBehind), center, up);
  glm::mat4 lightProj = glm::orthoRH_NO(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + kBehind);
  glm::vec4 origin = lightProj * lightView * glm::vec4(0, 0, 0, 1);
  origin *= static_cast<float>(shadowSize) * 0.5f;
  const glm::vec2 offset =
      (glm::round(glm::vec2(origin)) - glm::vec2(origin)) * (2.0f / static_cast<float>(shadowSize));
  lightProj[3][0] += offset.x;
  lightProj[3][1] += offset.y;
  const glm::mat4 lightViewProj = lightProj * lightView;
  shadow.drawn = true;
  shadow.lightViewProj = lightViewProj;
  shadow.texelWorld = 2.0f * radius / static_cast<float>(shadowSize);

  // The casters, grouped by mesh so each vertex array is bound once.
  const Frustum lightFrustum = Frustum::FromMatrix(lightViewProj);
  casters.clear();
  for (std::uint32_t i = 0; i < objects.size(); ++i) {
    const FrameObject& o = objects[i];
    if (!o.renderer->castShadows || (camera.cullingMask & o.layerBit) == 0) continue;
    if (lightFrustum.Intersects(o.bounds)) casters.push_back(i);
  }
  std::stable_sort(casters.begin(), casters.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return objects[a].meshRank < objects[b].meshRank; });

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glViewport(0, 0, shadowSize, shadowSize);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Open meshes (road decals, car shells) cast from both sides.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  depth.Use();
  const GpuMesh* bound = nullptr;
  for (std::uint32_t i : casters) {
    FrameObject& o = objects[i];
    const GpuMesh* gpu = GpuOf(o);
    if (gpu == nullptr) continue;
    GlProgram::Set(depthLightMvp, lightViewProj * o.model);
    if (gpu != bound) {
      glBindVertexArray(gpu->vao);
      bound = gpu;
    }
    const Mesh& mesh = *o.renderer->mesh;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += static_cast<std::int64_t>(mesh.triangleCount());
    stats.shadowTriangles += static_cast<std::int64_t>(mesh.triangleCount());
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
}

}  // namespace platform::render
