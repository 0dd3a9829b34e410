// GL back end: one camera's view — the frame's objects culled, opaque submeshes by their material's
// draw order and near to far within one (ties grouped by program, material and mesh), the sky behind
// them, transparent objects far to near, effects on top. The spot lights nearest the camera light the
// objects their cones reach.

#include "platform/render/GlRendererImpl.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <array>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpotLight.h"

namespace platform::render {

namespace {

const Material& DefaultMaterial() {
  static const Material material = [] {
    Material m;
    m.baseColor = glm::vec4(0.75f, 0.75f, 0.75f, 1.0f);
    return m;
  }();
  return material;
}

}  // namespace

void GlRenderer::Impl::PrepareObjects(const Gathered& g) {
  objects.clear();
  meshRanks.clear();
  for (const MeshRenderer* mr : g.meshes) {
    if (!mr->mesh) continue;
    const Material* first = mr->MaterialFor(0);
    const auto rank = meshRanks.emplace(mr->mesh.get(), static_cast<std::uint32_t>(meshRanks.size())).first->second;
    objects.push_back(FrameObject{mr, nullptr, false, mr->transform().localToWorld(), mr->worldBounds(),
                                  1u << (mr->object().layer() & 31), first != nullptr && first->transparent, rank});
  }
}

const GpuMesh* GlRenderer::Impl::GpuOf(FrameObject& o) {
  if (!o.gpuLooked) {
    o.gpu = MeshFor(o.renderer->mesh);
    o.gpuLooked = true;
  }
  return o.gpu;
}

void GlRenderer::Impl::DrawCamera(const Camera& camera, const Gathered& g, const Environment& sceneEnv,
                                  glm::ivec2 targetSize, GLuint fbo, RenderStats& stats) {
  Environment withoutFog;
  if (!camera.fog) {
    withoutFog = sceneEnv;
    withoutFog.fog = false;
  }
  const Environment& env = camera.fog ? sceneEnv : withoutFog;
  const glm::vec4 r = glm::clamp(camera.viewportRect, glm::vec4(0.0f), glm::vec4(1.0f));
  const glm::ivec4 vp(static_cast<int>(r.x * static_cast<float>(targetSize.x)),
                      static_cast<int>(r.y * static_cast<float>(targetSize.y)),
                      std::max(1, static_cast<int>(r.z * static_cast<float>(targetSize.x))),
                      std::max(1, static_cast<int>(r.w * static_cast<float>(targetSize.y))));
  const float aspect = static_cast<float>(vp.z) / static_cast<float>(vp.w);
  const glm::mat4 view = camera.ViewMatrix();
  const glm::mat4 proj = camera.ProjectionMatrix(aspect, quality.drawDistanceScale);
  const glm::mat4 viewProj = proj * view;
  const glm::vec3 eye = camera.transform().position();
  const Frustum frustum = Frustum::FromMatrix(viewProj);

  opaque.clear();
  transparent.clear();
  materialRanks.clear();
  // The spots nearest the camera light its view; an object pays for them only where a cone reaches it.
  viewSpots = spots;
  std::sort(viewSpots.begin(), viewSpots.end(), [&](const FrameSpot& a, const FrameSpot& b) {
    return glm::length(a.position - eye) < glm::length(b.position - eye);
  });
  if (viewSpots.size() > static_cast<std::size_t>(kMaxSpotLights)) viewSpots.resize(kMaxSpotLights);
  auto spotLit = [&](const FrameObject& o) {
    for (const FrameSpot& spot : viewSpots)
      if (SpotMayReach(spot.position, spot.direction, spot.range, spot.outerDegrees, o.bounds)) return true;
    return false;
  };
  const bool shadows = camera.shadows && shadow.drawn;
  const unsigned shadowBits =
      shadows ? (kLitShadows | (quality.shadowFilter == ShadowFilter::Soft ? kLitSoftShadows : 0u)) : 0u;
  // The program a submesh needs: shadow lookups only where a shadow can fall (an object wholly
  // beyond the shadow distance sees none, as the shadows fade out there), the texture only when
  // there is one.
  auto variantOf = [&](const FrameObject& o, const Material* m, bool inSpot) {
    if (m != nullptr && m->unlit) return kLitUnlit | (m->texture ? kLitTextured : 0u);
    unsigned v = ((m != nullptr && m->texture) ? kLitTextured : 0u) | (inSpot ? kLitSpots : 0u);
    if (shadowBits != 0 && o.renderer->receiveShadows && o.bounds.DistanceTo(eye) < env.shadowDistance) v |= shadowBits;
    return v;
  };
  int drawn = 0;
  for (std::uint32_t i = 0; i < objects.size(); ++i) {
    const FrameObject& o = objects[i];
    const MeshRenderer& mr = *o.renderer;
    const float reach = camera.distanceCulling ? mr.cullDistance * quality.drawDistanceScale : 0.0f;
    if ((camera.cullingMask & o.layerBit) == 0 || frustum.Classify(o.bounds, eye, reach) != CullResult::Visible) {
      ++stats.objectsCulled;
      continue;
    }
    ++drawn;
    const float distance = glm::length(o.bounds.center() - eye);
    if (o.transparent) {
      transparent.push_back(TransparentItem{distance, i});
      continue;
    }
    const bool inSpot = !viewSpots.empty() && spotLit(o);
    for (int s = 0; s < mr.mesh->submeshCount(); ++s) {
      if (mr.mesh->submesh(s).indexCount == 0) continue;
      const Material* m = mr.MaterialFor(s);
      const auto rank = materialRanks.emplace(m, static_cast<std::uint32_t>(materialRanks.size())).first->second;
      opaque.push_back(
          OpaqueItem{m != nullptr ? m->drawOrder : 0, variantOf(o, m, inSpot), rank, o.meshRank, distance, i, s});
    }
  }
  stats.objectsDrawn += drawn;
  // Near first: what is hidden behind fails the depth test and is never shaded. On a software
  // rasteriser that saves more than grouping by program and material would (the city's start view
  // shades a sixth fewer pixels), so the state groups only break ties.
  std::sort(opaque.begin(), opaque.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
    if (a.drawOrder != b.drawOrder) return a.drawOrder < b.drawOrder;
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.variant != b.variant) return a.variant < b.variant;
    if (a.materialRank != b.materialRank) return a.materialRank < b.materialRank;
    if (a.meshRank != b.meshRank) return a.meshRank < b.meshRank;
    if (a.object != b.object) return a.object < b.object;
    return a.submesh < b.submesh;
  });
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const TransparentItem& a, const TransparentItem& b) { return a.distance > b.distance; });

  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(vp.x, vp.y, vp.z, vp.w);
  const bool partial = vp != glm::ivec4(0, 0, targetSize.x, targetSize.y);
  if (partial) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  GLbitfield clearBits = 0;
  if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
    const glm::vec4& c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    clearBits |= GL_COLOR_BUFFER_BIT;
  }
  if (camera.clearFlags != Camera::ClearFlags::Nothing) clearBits |= GL_DEPTH_BUFFER_BIT;
  if (clearBits != 0) glClear(clearBits);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture);
  glActiveTexture(GL_TEXTURE0);

  ++litPass;
  // State already set, so consecutive draws of one program, material or mesh skip it.
  const LitVariant* program = nullptr;
  const Material* boundMaterial = nullptr;
  const GpuMesh* boundMesh = nullptr;
  std::uint32_t boundObject = UINT32_MAX;
  int cull = -1;
  auto setCull = [&](bool on) {
    if (cull == static_cast<int>(on)) return;
    if (on)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    cull = on ? 1 : 0;
  };
  // False when the variant cannot be built. The view, sun and fog are set once a pass per program.
  auto useProgram = [&](unsigned variant) {
    LitVariant* v = LitFor(variant);
    if (v == nullptr) return false;
    if (v == program) return true;
    v->program.Use();
    program = v;
    boundMaterial = nullptr;
    boundObject = UINT32_MAX;
    if (v->pass == litPass) return true;
    v->pass = litPass;
    const LitUniforms& u = v->u;
    GlProgram::Set(u.viewProj, viewProj);
    GlProgram::Set(u.eyePos, eye);
    GlProgram::Set(u.toSun, env.toSun);
    GlProgram::Set(u.sunColor, env.sunColor);
    GlProgram::Set(u.ambientSky, env.ambientSky);
    GlProgram::Set(u.ambientGround, env.ambientGround);
    GlProgram::Set(u.fog, glm::vec3(env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f));
    GlProgram::Set(u.fogColor, env.fogColor);
    if ((variant & kLitShadows) != 0) {
      GlProgram::Set(u.lightViewProj, shadow.lightViewProj);
      GlProgram::Set(u.shadowStrength, env.shadowStrength);
      GlProgram::Set(u.shadowTexel, 1.0f / static_cast<float>(shadowSize));
      GlProgram::Set(u.shadowNormalOffset, shadow.texelWorld * 1.5f);
      GlProgram::Set(u.shadowFade, glm::vec2(env.shadowDistance * 0.8f, env.shadowDistance));
    }
    if ((variant & kLitSpots) != 0) {
      std::array<glm::vec3, kMaxSpotLights> pos{}, dir{}, color{}, cone{};
      const int count = static_cast<int>(viewSpots.size());
      for (int k = 0; k < count; ++k) {
        const FrameSpot& spot = viewSpots[static_cast<std::size_t>(k)];
        pos[k] = spot.position, dir[k] = spot.direction, color[k] = spot.color, cone[k] = spot.cone;
      }
      GlProgram::Set(u.spotCount, count);
      GlProgram::Set(u.spotPos, pos.data(), count);
      GlProgram::Set(u.spotDir, dir.data(), count);
      GlProgram::Set(u.spotColor, color.data(), count);
      GlProgram::Set(u.spotCone, cone.data(), count);
    }
    return true;
  };
  // False when the object's mesh cannot be drawn.
  auto bindObject = [&](std::uint32_t index) {
    if (index == boundObject) return true;
    FrameObject& o = objects[index];
    const GpuMesh* gpu = GpuOf(o);
    if (gpu == nullptr) return false;
    GlProgram::Set(program->u.model, o.model);
    GlProgram::Set(program->u.normalMatrix, glm::inverseTranspose(glm::mat3(o.model)));
    if (gpu != boundMesh) {
      glBindVertexArray(gpu->vao);
      boundMesh = gpu;
    }
    boundObject = index;
    return true;
  };
  auto drawSubmesh = [&](const FrameObject& o, int s) {
    const SubMesh range = o.renderer->mesh->submesh(s);
    if (range.indexCount == 0) return;
    const Material* found = o.renderer->MaterialFor(s);
    const Material& m = found != nullptr ? *found : DefaultMaterial();
    if (&m != boundMaterial) {
      const LitUniforms& u = program->u;
      GlProgram::Set(u.baseColor, m.baseColor);
      GlProgram::Set(u.emissive, m.emissiveOn ? m.emissive : glm::vec3(0.0f));
      GlProgram::Set(u.specular, m.specularStrength);
      GlProgram::Set(u.shininess, std::max(1.0f, m.shininess));
      if (m.texture) glBindTexture(GL_TEXTURE_2D, TextureFor(m.texture, whiteTexture));
      boundMaterial = &m;
    }
    setCull(!m.doubleSided);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.firstIndex) * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    stats.triangles += range.indexCount / 3;
  };
  // The world is left-handed: front faces run clockwise on screen (see Mesh.h).
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  setCull(true);
  for (const OpaqueItem& item : opaque) {
    if (useProgram(item.variant) && bindObject(item.object)) drawSubmesh(objects[item.object], item.submesh);
  }
  // The sky after the opaque world, at the far plane behind it: only the pixels nothing covers are
  // shaded (about a third of a street view instead of all of it).
  if (camera.clearFlags == Camera::ClearFlags::Sky) {
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    // The world pass leaves clockwise front faces behind; the full-screen triangle must never be culled.
    setCull(false);
    sky.Use();
    GlProgram::Set(skyU.invViewProj, glm::inverse(viewProj));
    GlProgram::Set(skyU.top, env.skyTop);
    GlProgram::Set(skyU.horizon, env.skyHorizon);
    GlProgram::Set(skyU.below, env.fog ? env.fogColor : env.ambientGround);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    boundMesh = nullptr;
    program = nullptr;
  }
  if (!transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const TransparentItem& item : transparent) {
      const FrameObject& o = objects[item.object];
      const bool inSpot = !viewSpots.empty() && spotLit(o);
      for (int s = 0; s < o.renderer->mesh->submeshCount(); ++s) {
        if (!useProgram(variantOf(o, o.renderer->MaterialFor(s), inSpot)) || !bindObject(item.object)) continue;
        drawSubmesh(o, s);
      }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  DrawEffects(camera, viewProj, g, env, stats);
  glEnable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace platform::render
