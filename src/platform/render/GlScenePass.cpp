// GL back end: one camera's view — the frame's objects culled, opaque submeshes by their material's
// draw order and near to far within one (ties grouped by program, material and mesh), the sky behind
// them, transparent objects far to near, effects on top. The spot lights nearest the camera light the
// objects their cones reach.

#include "platform/render/GlRendererImpl.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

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

// The part of viewport `vp` (target pixels: x, y, width, height) the spots can light. A cone lights
// only inside the hull of its apex and the disc where its range ends along its axis, so the rectangle
// round their projections holds all it lights. The whole viewport when a cone reaches from in front
// of the camera to behind it; zero size when no cone is in view.
glm::ivec4 SpotArea(const std::vector<FrameSpot>& spots, const glm::mat4& viewProj, glm::ivec4 vp) {
  constexpr int kRim = 16;
  glm::vec2 lo(1.0f), hi(-1.0f);
  for (const FrameSpot& spot : spots) {
    // The 16-gon through these points holds the disc.
    const float radius = spot.range * std::tan(glm::radians(spot.outerDegrees)) / std::cos(glm::pi<float>() / kRim);
    const glm::vec3 side = glm::normalize(
        glm::cross(spot.direction, std::abs(spot.direction.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
    const glm::vec3 up = glm::cross(side, spot.direction);
    const glm::vec3 end = spot.position + spot.direction * spot.range;
    std::array<glm::vec4, kRim + 1> clip;
    int behind = 0;
    for (int k = 0; k <= kRim; ++k) {
      const float a = glm::two_pi<float>() * static_cast<float>(k) / kRim;
      const glm::vec3 p = k == kRim ? spot.position : end + (side * std::cos(a) + up * std::sin(a)) * radius;
      clip[static_cast<std::size_t>(k)] = viewProj * glm::vec4(p, 1.0f);
      behind += clip[static_cast<std::size_t>(k)].w <= 1e-3f ? 1 : 0;
    }
    if (behind == kRim + 1) continue;  // wholly behind the camera (a back-up view of a headlight)
    if (behind > 0) return vp;
    for (const glm::vec4& c : clip) {
      lo = glm::min(lo, glm::vec2(c) / c.w);
      hi = glm::max(hi, glm::vec2(c) / c.w);
    }
  }
  lo = glm::clamp(lo, glm::vec2(-1.0f), glm::vec2(1.0f));
  hi = glm::clamp(hi, glm::vec2(-1.0f), glm::vec2(1.0f));
  if (hi.x <= lo.x || hi.y <= lo.y) return {vp.x, vp.y, 0, 0};
  // To whole pixels, a pixel wider each way.
  auto pixel = [&](float ndc, int origin, int size, float round) {
    const float at = static_cast<float>(origin) + (ndc * 0.5f + 0.5f) * static_cast<float>(size) + round;
    return std::clamp(static_cast<int>(round < 0.0f ? std::floor(at) : std::ceil(at)), origin, origin + size);
  };
  const int x0 = pixel(lo.x, vp.x, vp.z, -1.0f), x1 = pixel(hi.x, vp.x, vp.z, 1.0f);
  const int y0 = pixel(lo.y, vp.y, vp.w, -1.0f), y1 = pixel(hi.y, vp.y, vp.w, 1.0f);
  return {x0, y0, x1 - x0, y1 - y0};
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
  // An opaque object in a cone's reach pays for the spots only inside the part of the view they can
  // light (with a software rasteriser every pixel of a draw runs the whole program, and one ground
  // tile of the city fills most of the view); the rest of it is drawn without them, in up to four
  // bands round that part.
  const glm::ivec4 spotArea = viewSpots.empty() ? glm::ivec4(vp.x, vp.y, 0, 0) : SpotArea(viewSpots, viewProj, vp);
  if (spotArea.z == 0 || spotArea.w == 0) viewSpots.clear();
  std::vector<glm::ivec4> spotBands;
  if (!viewSpots.empty() && spotArea != vp) {
    const int top = spotArea.y + spotArea.w, right = spotArea.x + spotArea.z;
    for (const glm::ivec4& band :
         {glm::ivec4(vp.x, vp.y, vp.z, spotArea.y - vp.y), glm::ivec4(vp.x, top, vp.z, vp.y + vp.w - top),
          glm::ivec4(vp.x, spotArea.y, spotArea.x - vp.x, spotArea.w),
          glm::ivec4(right, spotArea.y, vp.x + vp.z - right, spotArea.w)})
      if (band.z > 0 && band.w > 0) spotBands.push_back(band);
  }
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
    const float reach = camera.distanceCulling ? mr.cullDistance * camera.ReachScale(quality.drawDistanceScale) : 0.0f;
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
        const auto at = static_cast<std::size_t>(k);
        pos[at] = viewSpots[at].position;
        dir[at] = viewSpots[at].direction;
        color[at] = viewSpots[at].color;
        cone[at] = viewSpots[at].cone;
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
  auto scissorTo = [&](const glm::ivec4& rect) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.z, rect.w);
  };
  for (const OpaqueItem& item : opaque) {
    if ((item.variant & kLitSpots) == 0 || spotBands.empty()) {
      if (useProgram(item.variant) && bindObject(item.object)) drawSubmesh(objects[item.object], item.submesh);
      continue;
    }
    scissorTo(spotArea);
    if (useProgram(item.variant) && bindObject(item.object)) drawSubmesh(objects[item.object], item.submesh);
    for (const glm::ivec4& band : spotBands) {
      scissorTo(band);
      if (useProgram(item.variant & ~kLitSpots) && bindObject(item.object))
        drawSubmesh(objects[item.object], item.submesh);
    }
    if (partial)
      glScissor(vp.x, vp.y, vp.z, vp.w);
    else
      glDisable(GL_SCISSOR_TEST);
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
