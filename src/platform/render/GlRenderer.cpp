// GlRenderer: the frame — take the render worlds' lists, draw every camera (shadow
// map, sky, opaque, transparent, effects), then the UI — plus the GPU caches and read-back.
// All GL calls of the back end live here and in GlProgram.cpp / Window.cpp.

#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Billboard.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiDrawList.h"

namespace platform::render {
namespace {

constexpr int kMaxTargetSize = 8192;
constexpr std::uint64_t kSweepEveryFrames = 120;

template <class T>
bool SameOwner(const std::weak_ptr<T>& weak, const std::shared_ptr<T>& strong) {
  return !weak.expired() && !weak.owner_before(strong) && !strong.owner_before(weak);
}

struct GpuMesh {
  std::weak_ptr<Mesh> owner;
  std::uint64_t revision = 0;
  GLuint vao = 0, vbo = 0, ibo = 0;
  bool broken = false;
};

struct GpuTexture {
  std::weak_ptr<Image> owner;
  std::uint64_t revision = 0;
  GLuint texture = 0;
  bool broken = false;
};

struct GpuTarget {
  std::weak_ptr<RenderTexture> owner;
  glm::ivec2 size{0};
  GLuint fbo = 0, color = 0, depth = 0;
  bool drawn = false;
};

// The lighting environment of the frame: a RenderSettings component's values or the defaults.
struct Environment {
  glm::vec3 ambientSky{0.55f, 0.62f, 0.72f};
  glm::vec3 ambientGround{0.30f, 0.28f, 0.25f};
  glm::vec3 skyTop{0.28f, 0.50f, 0.85f};
  glm::vec3 skyHorizon{0.75f, 0.84f, 0.92f};
  bool fog = true;
  glm::vec3 fogColor{0.75f, 0.84f, 0.92f};
  float fogStart = 60.0f, fogEnd = 400.0f;
  float shadowDistance = 60.0f;
  // The sun; a light from straight above at zero intensity when there is none.
  glm::vec3 toSun{0, 1, 0};
  glm::vec3 sunColor{0.0f};
  bool shadows = false;
  float shadowStrength = 0.0f;
};

struct Gathered {
  std::vector<MeshRenderer*> meshes;
  std::vector<Camera*> cameras;
  std::vector<LineRenderer*> lines;
  std::vector<Billboard*> billboards;
  std::vector<ParticleSystem*> particles;
  Light* sun = nullptr;
  RenderSettings* settings = nullptr;
};

// A mesh renderer as the frame sees it: its GPU mesh, world matrix and bounds, worked out once a
// frame for the shadow pass and every camera.
struct FrameObject {
  const MeshRenderer* renderer;
  const GpuMesh* gpu;  // uploaded on first use: a mesh no pass draws is never sent
  bool gpuLooked;
  glm::mat4 model;
  Bounds bounds;
  std::uint32_t layerBit;
  bool transparent;
  // The rank of its mesh among the frame's meshes (first seen first), for grouping draws.
  std::uint32_t meshRank;
};

// One submesh of an opaque object drawn by a camera. Sorted by material, then mesh, then distance
// (near first, so the depth test rejects what is hidden behind).
struct OpaqueItem {
  std::uint32_t materialRank;
  std::uint32_t meshRank;
  float distance;
  std::uint32_t object;
  int submesh;
};

// A transparent object drawn by a camera, back to front.
struct TransparentItem {
  float distance;
  std::uint32_t object;
};

// The sun's shadow map of the frame: drawn once, around the first camera that wants shadows, and
// read by every camera that wants them.
struct ShadowFrame {
  bool drawn = false;
  glm::mat4 lightViewProj{1.0f};
  float texelWorld = 0.0f;
};

// Uniform locations, looked up once after the programs are built.
struct LitUniforms {
  int model, normalMatrix, viewProj, lightViewProj, shadowNormalOffset, toSun, baseColor, emissive, specular,
      shininess, unlit, receiveShadows, sunColor, ambientSky, ambientGround, eyePos, shadowStrength, shadowTexel,
      shadowFade, fog, fogColor, shadowSoft;
};
struct SkyUniforms {
  int invViewProj, top, horizon, below;
};
struct EffectUniforms {
  int viewProj, eyePos, fog, fogColor;
};
struct UiUniforms {
  int screenSize, flipV;
};

struct EffectVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
};

struct EffectBatch {
  GLuint texture;
  GLint first;
  GLsizei count;
};

const Material& DefaultMaterial() {
  static const Material material = [] {
    Material m;
    m.baseColor = glm::vec4(0.75f, 0.75f, 0.75f, 1.0f);
    return m;
  }();
  return material;
}

void Gather(RenderWorld& world, Gathered& out) {
  auto append = [](auto list, auto& to) {
    for (auto* c : list) to.push_back(c);
  };
  append(world.All<MeshRenderer>(), out.meshes);
  append(world.All<Camera>(), out.cameras);
  append(world.All<LineRenderer>(), out.lines);
  append(world.All<Billboard>(), out.billboards);
  append(world.All<ParticleSystem>(), out.particles);
  // A later world's sun and settings (the active scene's) win over an earlier one's.
  if (Light* sun = world.All<Light>().front()) out.sun = sun;
  if (RenderSettings* settings = world.All<RenderSettings>().front()) out.settings = settings;
}

void PushQuad(std::vector<EffectVertex>& v, const glm::vec3& c, const glm::vec3& right, const glm::vec3& up,
              const glm::vec4& color) {
  const EffectVertex a{c - right - up, {0, 1}, color}, b{c + right - up, {1, 1}, color};
  const EffectVertex d{c + right + up, {1, 0}, color}, e{c - right + up, {0, 0}, color};
  v.insert(v.end(), {a, b, d, a, d, e});
}

}  // namespace

struct GlRenderer::Impl {
  explicit Impl(Log& l) : log(l) {}
  ~Impl();
  std::string Init();  // with `quality` set
  std::string MakeShadowMap(int size);
  // The off-screen frame the 3D views draw into when anti-aliasing is on; false if it cannot be made.
  bool SceneTargetFor(glm::ivec2 size);
  // The anti-aliased scene onto the screen.
  void ResolveScene(glm::ivec2 screen, RenderStats& stats);

  void WarnOnce(const std::string& key, const std::string& text) {
    if (warned.insert(key).second) log.Warn("render", "{}", text);
  }
  const GpuMesh* MeshFor(const MeshRef& mesh);
  GLuint TextureFor(const ImageRef& image, GLuint fallback);
  GpuTarget* TargetFor(const RenderTextureRef& target);
  void Sweep();

  void PrepareObjects(const Gathered& g);
  const GpuMesh* GpuOf(FrameObject& object);
  void DrawCamera(const Camera& camera, const Gathered& g, const Environment& env, glm::ivec2 targetSize,
                  GLuint fbo, RenderStats& stats);
  void RenderShadowMap(const Camera& camera, glm::ivec2 targetSize, const Environment& env, RenderStats& stats);
  void DrawEffects(const Camera& camera, const glm::mat4& viewProj, const Gathered& g, const Environment& env,
                   RenderStats& stats);
  void DrawUi(const ui::UiDrawList& list, glm::ivec2 screen, RenderStats& stats);
  bool ReadPixels(GLuint fbo, glm::ivec2 size, Image& out);

  Log& log;
  int shadowSize = 2048;
  GlProgram lit, depth, sky, effect, uiProgram, fxaa;
  int fxaaTexel = -1;
  RenderQuality quality;
  GpuTarget scene;  // the 3D views' frame before anti-aliasing
  LitUniforms litU{};
  SkyUniforms skyU{};
  EffectUniforms effectU{};
  UiUniforms uiU{};
  int depthLightMvp = -1;
  GLuint emptyVao = 0, shadowFbo = 0, shadowTexture = 0, whiteTexture = 0, dotTexture = 0;
  GLuint effectVao = 0, effectVbo = 0, uiVao = 0, uiVbo = 0, uiIbo = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  std::unordered_map<const Image*, GpuTexture> textures;
  std::unordered_map<const RenderTexture*, GpuTarget> targets;
  std::unordered_set<std::string> warned;
  std::vector<FrameObject> objects;
  std::unordered_map<const Mesh*, std::uint32_t> meshRanks;
  std::unordered_map<const Material*, std::uint32_t> materialRanks;
  std::vector<OpaqueItem> opaque;
  std::vector<TransparentItem> transparent;
  std::vector<std::uint32_t> casters;
  ShadowFrame shadow;
  std::vector<EffectVertex> effectVertices;
  std::vector<EffectBatch> effectBatches;
  std::uint64_t frame = 0;
  bool frameDrawn = false;
  glm::ivec2 screenSize{0};
};

namespace {

GLuint MakeTexture(int w, int h, const std::uint8_t* rgba, bool mipmaps) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Mipmapped pictures tile (ground, road textures); the rest (atlases, UI shapes) clamp.
  const GLint wrap = mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return tex;
}

void DeleteMesh(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  m.vao = m.vbo = m.ibo = 0;
}

void DeleteTarget(GpuTarget& t) {
  glDeleteFramebuffers(1, &t.fbo);
  glDeleteTextures(1, &t.color);
  glDeleteRenderbuffers(1, &t.depth);
  t.fbo = t.color = t.depth = 0;
}

}  // namespace

GlRenderer::Impl::~Impl() {
  for (auto& [key, m] : meshes) DeleteMesh(m);
  for (auto& [key, t] : textures) glDeleteTextures(1, &t.texture);
  for (auto& [key, t] : targets) DeleteTarget(t);
  DeleteTarget(scene);
  GLuint textures2[] = {shadowTexture, whiteTexture, dotTexture};
  glDeleteTextures(3, textures2);
  glDeleteFramebuffers(1, &shadowFbo);
  GLuint vaos[] = {emptyVao, effectVao, uiVao};
  glDeleteVertexArrays(3, vaos);
  GLuint buffers[] = {effectVbo, uiVbo, uiIbo};
  glDeleteBuffers(3, buffers);
}

std::string GlRenderer::Impl::Init() {
  struct Source {
    GlProgram* program;
    const char* vs;
    const char* fs;
    const char* name;
  };
  for (const Source& s : {Source{&lit, glshaders::kLitVertex, glshaders::kLitFragment, "lit"},
                          Source{&depth, glshaders::kDepthVertex, glshaders::kDepthFragment, "shadow"},
                          Source{&sky, glshaders::kSkyVertex, glshaders::kSkyFragment, "sky"},
                          Source{&effect, glshaders::kEffectVertex, glshaders::kEffectFragment, "effect"},
                          Source{&uiProgram, glshaders::kUiVertex, glshaders::kUiFragment, "ui"},
                          Source{&fxaa, glshaders::kSkyVertex, glshaders::kFxaaFragment, "anti-aliasing"}}) {
    std::string error = s.program->Build(s.vs, s.fs);
    if (!error.empty()) return std::string(s.name) + " shader: " + error;
  }
  lit.Use();
  GlProgram::Set(lit.Uniform("uTexture"), 0);
  GlProgram::Set(lit.Uniform("uShadowMap"), 1);
  effect.Use();
  GlProgram::Set(effect.Uniform("uTexture"), 0);
  uiProgram.Use();
  GlProgram::Set(uiProgram.Uniform("uTexture"), 0);
  fxaa.Use();
  GlProgram::Set(fxaa.Uniform("uScene"), 0);
  fxaaTexel = fxaa.Uniform("uTexel");
  litU = LitUniforms{lit.Uniform("uModel"),          lit.Uniform("uNormalMatrix"),  lit.Uniform("uViewProj"),
                     lit.Uniform("uLightViewProj"),  lit.Uniform("uShadowNormalOffset"), lit.Uniform("uToSun"),
                     lit.Uniform("uBaseColor"),      lit.Uniform("uEmissive"),      lit.Uniform("uSpecular"),
                     lit.Uniform("uShininess"),      lit.Uniform("uUnlit"),         lit.Uniform("uReceiveShadows"),
                     lit.Uniform("uSunColor"),       lit.Uniform("uAmbientSky"),    lit.Uniform("uAmbientGround"),
                     lit.Uniform("uEyePos"),         lit.Uniform("uShadowStrength"), lit.Uniform("uShadowTexel"),
                     lit.Uniform("uShadowFade"),     lit.Uniform("uFog"),           lit.Uniform("uFogColor"),
                     lit.Uniform("uShadowSoft")};
  skyU = SkyUniforms{sky.Uniform("uInvViewProj"), sky.Uniform("uTop"), sky.Uniform("uHorizon"), sky.Uniform("uBelow")};
  effectU = EffectUniforms{effect.Uniform("uViewProj"), effect.Uniform("uEyePos"), effect.Uniform("uFog"),
                           effect.Uniform("uFogColor")};
  uiU = UiUniforms{uiProgram.Uniform("uScreenSize"), uiProgram.Uniform("uFlipV")};
  depthLightMvp = depth.Uniform("uLightMvp");

  glGenVertexArrays(1, &emptyVao);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  whiteTexture = MakeTexture(1, 1, white, false);
  // A soft round dot: the default particle.
  constexpr int kDot = 32;
  std::vector<std::uint8_t> dot(kDot * kDot * 4, 255);
  for (int y = 0; y < kDot; ++y)
    for (int x = 0; x < kDot; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / kDot * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / kDot * 2.0f - 1.0f;
      const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      dot[static_cast<std::size_t>((y * kDot + x) * 4 + 3)] = static_cast<std::uint8_t>(a * a * 255.0f);
    }
  dotTexture = MakeTexture(kDot, kDot, dot.data(), false);

  if (std::string error = MakeShadowMap(quality.shadowMapSize); !error.empty()) return error;

  auto effectLayout = [](GLuint& vao, GLuint& vbo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
  };
  effectLayout(effectVao, effectVbo);
  const auto stride = static_cast<GLsizei>(sizeof(EffectVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(EffectVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(EffectVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(EffectVertex, color)));

  effectLayout(uiVao, uiVbo);
  glGenBuffers(1, &uiIbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
  const auto uiStride = static_cast<GLsizei>(sizeof(ui::UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(ui::UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(ui::UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(ui::UiVertex, color)));
  glBindVertexArray(0);
  return {};
}

const GpuMesh* GlRenderer::Impl::MeshFor(const MeshRef& mesh) {
  GpuMesh& gpu = meshes[mesh.get()];
  if (SameOwner(gpu.owner, mesh) && gpu.revision == mesh->revision) return gpu.broken ? nullptr : &gpu;
  gpu.owner = mesh;
  gpu.revision = mesh->revision;
  const std::string problem = mesh->Problem();
  gpu.broken = !problem.empty();
  if (gpu.broken) {
    WarnOnce(fmt::format("mesh {} {}", static_cast<const void*>(mesh.get()), mesh->revision),
             fmt::format("mesh '{}' is not drawn: {}", mesh->name, problem));
    return nullptr;
  }
  // Interleaved: position 3, normal 3, uv 2, colour 4.
  const std::size_t n = mesh->positions.size();
  std::vector<float> data;
  data.reserve(n * 12);
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3& p = mesh->positions[i];
    const glm::vec3 nrm = mesh->normals.empty() ? glm::vec3(0, 1, 0) : mesh->normals[i];
    const glm::vec2 uv = mesh->uvs.empty() ? glm::vec2(0) : mesh->uvs[i];
    const glm::vec4 c = mesh->colors.empty() ? glm::vec4(1) : mesh->colors[i];
    data.insert(data.end(), {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
  }
  if (gpu.vao == 0) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = 12 * sizeof(float);
  const int sizes[4] = {3, 3, 2, 4};
  std::size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
    offset += static_cast<std::size_t>(sizes[a]);
  }
  glBindVertexArray(0);
  return &gpu;
}

GLuint GlRenderer::Impl::TextureFor(const ImageRef& image, GLuint fallback) {
  if (!image) return fallback;
  GpuTexture& gpu = textures[image.get()];
  if (SameOwner(gpu.owner, image) && gpu.revision == image->revision) return gpu.broken ? fallback : gpu.texture;
  gpu.owner = image;
  gpu.revision = image->revision;
  const bool sizeOk = image->width > 0 && image->height > 0 && image->width <= kMaxTargetSize &&
                      image->height <= kMaxTargetSize &&
                      image->rgba.size() == static_cast<std::size_t>(image->width) * image->height * 4;
  gpu.broken = !sizeOk;
  if (!sizeOk) {
    WarnOnce(fmt::format("image {} {}", static_cast<const void*>(image.get()), image->revision),
             fmt::format("image of {}x{} with {} bytes is not drawn (needs width*height*4)", image->width,
                         image->height, image->rgba.size()));
    return fallback;
  }
  if (gpu.texture != 0) glDeleteTextures(1, &gpu.texture);
  gpu.texture = MakeTexture(image->width, image->height, image->rgba.data(), image->mipmaps);
  return gpu.texture;
}

GpuTarget* GlRenderer::Impl::TargetFor(const RenderTextureRef& target) {
  const glm::ivec2 size(target->width, target->height);
  if (size.x <= 0 || size.y <= 0 || size.x > kMaxTargetSize || size.y > kMaxTargetSize) {
    WarnOnce(fmt::format("target {} {}x{}", static_cast<const void*>(target.get()), size.x, size.y),
             fmt::format("render texture of {}x{} is not drawn (1..{} pixels a side)", size.x, size.y, kMaxTargetSize));
    return nullptr;
  }
  GpuTarget& gpu = targets[target.get()];
  if (SameOwner(gpu.owner, target) && gpu.size == size && gpu.fbo != 0) return &gpu;
  DeleteTarget(gpu);
  gpu.owner = target;
  gpu.size = size;
  gpu.drawn = false;
  glGenTextures(1, &gpu.color);
  glBindTexture(GL_TEXTURE_2D, gpu.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &gpu.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glGenFramebuffers(1, &gpu.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Start black so a UI image showing it before its camera draws shows nothing odd.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    WarnOnce(fmt::format("target fbo {}", static_cast<const void*>(target.get())),
             fmt::format("render texture of {}x{}: framebuffer incomplete", size.x, size.y));
    DeleteTarget(gpu);
    return nullptr;
  }
  return &gpu;
}

void GlRenderer::Impl::Sweep() {
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (!it->second.owner.expired()) { ++it; continue; }
    DeleteMesh(it->second);
    it = meshes.erase(it);
  }
  for (auto it = textures.begin(); it != textures.end();) {
    if (!it->second.owner.expired()) { ++it; continue; }
    glDeleteTextures(1, &it->second.texture);
    it = textures.erase(it);
  }
  for (auto it = targets.begin(); it != targets.end();) {
    if (!it->second.owner.expired()) { ++it; continue; }
    DeleteTarget(it->second);
    it = targets.erase(it);
  }
}

std::string GlRenderer::Impl::MakeShadowMap(int size) {
  glDeleteTextures(1, &shadowTexture);
  glDeleteFramebuffers(1, &shadowFbo);
  shadowSize = std::clamp(size, 256, 8192);
  glGenTextures(1, &shadowTexture);
  glBindTexture(GL_TEXTURE_2D, shadowTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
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

bool GlRenderer::Impl::SceneTargetFor(glm::ivec2 size) {
  if (scene.fbo != 0 && scene.size == size) return true;
  DeleteTarget(scene);
  scene.size = size;
  glGenTextures(1, &scene.color);
  glBindTexture(GL_TEXTURE_2D, scene.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &scene.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, scene.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glGenFramebuffers(1, &scene.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, scene.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scene.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, scene.depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    WarnOnce("scene target", fmt::format("{}x{} frame for anti-aliasing: framebuffer incomplete; drawing without",
                                         size.x, size.y));
    DeleteTarget(scene);
  }
  return complete;
}

void GlRenderer::Impl::ResolveScene(glm::ivec2 screen, RenderStats& stats) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  fxaa.Use();
  GlProgram::Set(fxaaTexel, glm::vec2(1.0f / static_cast<float>(screen.x), 1.0f / static_cast<float>(screen.y)));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene.color);
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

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
    sliceProj = glm::perspectiveRH_NO(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)), aspect, nearClip, reach);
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
  const glm::vec2 offset = (glm::round(glm::vec2(origin)) - glm::vec2(origin)) * (2.0f / static_cast<float>(shadowSize));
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

void GlRenderer::Impl::DrawCamera(const Camera& camera, const Gathered& g, const Environment& env,
                                  glm::ivec2 targetSize, GLuint fbo, RenderStats& stats) {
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
    for (int s = 0; s < mr.mesh->submeshCount(); ++s) {
      if (mr.mesh->submesh(s).indexCount == 0) continue;
      const Material* m = mr.MaterialFor(s);
      const auto rank = materialRanks.emplace(m, static_cast<std::uint32_t>(materialRanks.size())).first->second;
      opaque.push_back(OpaqueItem{rank, o.meshRank, distance, i, s});
    }
  }
  stats.objectsDrawn += drawn;
  std::sort(opaque.begin(), opaque.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
    if (a.materialRank != b.materialRank) return a.materialRank < b.materialRank;
    if (a.meshRank != b.meshRank) return a.meshRank < b.meshRank;
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.object != b.object) return a.object < b.object;
    return a.submesh < b.submesh;
  });
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const TransparentItem& a, const TransparentItem& b) { return a.distance > b.distance; });

  const bool shadows = camera.shadows && shadow.drawn;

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
  if (camera.clearFlags == Camera::ClearFlags::Sky) {
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    // The world pass leaves clockwise front faces behind; the full-screen triangle must never be culled.
    glDisable(GL_CULL_FACE);
    sky.Use();
    GlProgram::Set(skyU.invViewProj, glm::inverse(viewProj));
    GlProgram::Set(skyU.top, env.skyTop);
    GlProgram::Set(skyU.horizon, env.skyHorizon);
    GlProgram::Set(skyU.below, env.fog ? env.fogColor : env.ambientGround);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
  }

  lit.Use();
  GlProgram::Set(litU.viewProj, viewProj);
  GlProgram::Set(litU.eyePos, eye);
  GlProgram::Set(litU.toSun, env.toSun);
  GlProgram::Set(litU.sunColor, env.sunColor);
  GlProgram::Set(litU.ambientSky, env.ambientSky);
  GlProgram::Set(litU.ambientGround, env.ambientGround);
  GlProgram::Set(litU.fog, glm::vec3(env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f));
  GlProgram::Set(litU.fogColor, env.fogColor);
  GlProgram::Set(litU.lightViewProj, shadows ? shadow.lightViewProj : glm::mat4(1.0f));
  GlProgram::Set(litU.shadowStrength, shadows ? env.shadowStrength : 0.0f);
  GlProgram::Set(litU.shadowTexel, 1.0f / static_cast<float>(shadowSize));
  GlProgram::Set(litU.shadowSoft, quality.shadowFilter == ShadowFilter::Soft ? 1 : 0);
  GlProgram::Set(litU.shadowNormalOffset, shadows ? shadow.texelWorld * 1.5f : 0.0f);
  GlProgram::Set(litU.shadowFade, glm::vec2(env.shadowDistance * 0.8f, env.shadowDistance));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture);
  glActiveTexture(GL_TEXTURE0);

  // State already set, so consecutive draws of one material or one mesh skip it.
  const Material* boundMaterial = nullptr;
  const GpuMesh* boundMesh = nullptr;
  std::uint32_t boundObject = UINT32_MAX;
  int cull = -1;
  auto setCull = [&](bool on) {
    if (cull == static_cast<int>(on)) return;
    if (on) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    cull = on ? 1 : 0;
  };
  // False when the object's mesh cannot be drawn.
  auto bindObject = [&](std::uint32_t index) {
    if (index == boundObject) return true;
    FrameObject& o = objects[index];
    const GpuMesh* gpu = GpuOf(o);
    if (gpu == nullptr) return false;
    GlProgram::Set(litU.model, o.model);
    GlProgram::Set(litU.normalMatrix, glm::inverseTranspose(glm::mat3(o.model)));
    GlProgram::Set(litU.receiveShadows, o.renderer->receiveShadows ? 1 : 0);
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
      GlProgram::Set(litU.baseColor, m.baseColor);
      GlProgram::Set(litU.emissive, m.emissiveOn ? m.emissive : glm::vec3(0.0f));
      GlProgram::Set(litU.specular, m.specularStrength);
      GlProgram::Set(litU.shininess, std::max(1.0f, m.shininess));
      GlProgram::Set(litU.unlit, m.unlit ? 1 : 0);
      glBindTexture(GL_TEXTURE_2D, TextureFor(m.texture, whiteTexture));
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
    if (bindObject(item.object)) drawSubmesh(objects[item.object], item.submesh);
  }
  if (!transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const TransparentItem& item : transparent) {
      if (!bindObject(item.object)) continue;
      for (int s = 0; s < objects[item.object].renderer->mesh->submeshCount(); ++s) drawSubmesh(objects[item.object], s);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  DrawEffects(camera, viewProj, g, env, stats);
  glEnable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::Impl::DrawEffects(const Camera& camera, const glm::mat4& viewProj, const Gathered& g,
                                   const Environment& env, RenderStats& stats) {
  effectVertices.clear();
  effectBatches.clear();
  const glm::vec3 eye = camera.transform().position();
  const glm::vec3 camRight = camera.transform().right();
  const glm::vec3 camUp = camera.transform().up();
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
  auto visible = [&](const Component& c) {
    return (camera.cullingMask & (1u << (c.object().layer() & 31))) != 0;
  };

  for (const LineRenderer* line : g.lines) {
    if (line->points.size() < 2 || !visible(*line)) continue;
    std::vector<glm::vec3> pts;
    pts.reserve(line->points.size() + 1);
    for (const glm::vec3& p : line->points) pts.push_back(line->useWorldSpace ? p : line->transform().TransformPoint(p));
    if (line->loop) pts.push_back(pts.front());
    std::vector<float> along(pts.size(), 0.0f);
    for (std::size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
    const float total = std::max(along.back(), 1e-6f);
    // Each point gets a left and right edge, perpendicular to the line and to the view ray.
    std::vector<EffectVertex> edge;
    edge.reserve(pts.size() * 2);
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const glm::vec3 prev = pts[i == 0 ? 0 : i - 1], next = pts[i + 1 < pts.size() ? i + 1 : i];
      glm::vec3 tangent = next - prev;
      if (glm::length(tangent) < 1e-6f) tangent = glm::vec3(1, 0, 0);
      glm::vec3 side = glm::cross(glm::normalize(tangent), eye - pts[i]);
      side = glm::length(side) < 1e-6f ? camRight : glm::normalize(side);
      const float t = along[i] / total;
      const float halfWidth = 0.5f * glm::mix(line->startWidth, line->endWidth, t);
      const glm::vec4 color = glm::mix(line->startColor, line->endColor, t);
      edge.push_back(EffectVertex{pts[i] - side * halfWidth, {0, t}, color});
      edge.push_back(EffectVertex{pts[i] + side * halfWidth, {1, t}, color});
    }
    const std::size_t first = effectVertices.size();
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      const EffectVertex &a = edge[2 * i], &b = edge[2 * i + 1], &c = edge[2 * i + 3], &d = edge[2 * i + 2];
      effectVertices.insert(effectVertices.end(), {a, b, c, a, c, d});
    }
    batch(whiteTexture, first);
  }
  for (const Billboard* bb : g.billboards) {
    if (!visible(*bb)) continue;
    const glm::vec3 scale = bb->transform().lossyScale();
    const glm::vec3 center = bb->transform().position();
    glm::vec3 right = camRight, up = camUp;
    if (bb->keepUpright) {
      up = glm::vec3(0, 1, 0);
      const glm::vec3 flat(camRight.x, 0.0f, camRight.z);
      right = glm::length(flat) > 1e-6f ? glm::normalize(flat) : glm::vec3(1, 0, 0);
    }
    const std::size_t first = effectVertices.size();
    PushQuad(effectVertices, center, right * (0.5f * bb->size.x * scale.x), up * (0.5f * bb->size.y * scale.y), bb->color);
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
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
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

void GlRenderer::Impl::DrawUi(const ui::UiDrawList& list, glm::ivec2 screen, RenderStats& stats) {
  if (list.commands.empty() || list.indices.empty() || list.vertices.empty()) return;
  // The list may have been laid out for another size (a resize this frame): stretch it to the screen.
  const glm::vec2 layout = list.screenSize.x > 0 && list.screenSize.y > 0 ? glm::vec2(list.screenSize) : glm::vec2(screen);
  const glm::vec2 scale = glm::vec2(screen) / layout;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  uiProgram.Use();
  GlProgram::Set(uiU.screenSize, layout);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(ui::UiVertex)),
               list.vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const ui::UiDrawCommand& cmd : list.commands) {
    if (cmd.indexCount == 0) continue;
    if (std::uint64_t{cmd.firstIndex} + cmd.indexCount > list.indices.size()) {
      WarnOnce("ui range", fmt::format("UI command [{}, +{}) beyond {} indices is not drawn", cmd.firstIndex,
                                       cmd.indexCount, list.indices.size()));
      continue;
    }
    const auto begin = list.indices.begin() + cmd.firstIndex;
    if (std::any_of(begin, begin + cmd.indexCount, [&](std::uint32_t i) { return i >= list.vertices.size(); })) {
      WarnOnce("ui index", fmt::format("UI command with an index beyond {} vertices is not drawn", list.vertices.size()));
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
    } else {
      texture = TextureFor(cmd.image, whiteTexture);
    }
    GlProgram::Set(uiU.flipV, flip ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, texture);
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

bool GlRenderer::Impl::ReadPixels(GLuint fbo, glm::ivec2 size, Image& out) {
  if (size.x <= 0 || size.y <= 0) return false;
  std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(size.x) * size.y * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  if (fbo == 0) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  if (glGetError() != GL_NO_ERROR) return false;
  out.width = size.x;
  out.height = size.y;
  out.rgba.resize(bottomUp.size());
  const std::size_t row = static_cast<std::size_t>(size.x) * 4;
  for (int y = 0; y < size.y; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(size.y - 1 - y) * row), row,
                out.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
  // Blending leaves partial alpha in the back buffer; what is seen on screen is opaque.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  ++out.revision;
  return true;
}

GlRenderer::GlRenderer(Log& log, std::unique_ptr<Window> window)
    : log_(log), window_(std::move(window)), impl_(std::make_unique<Impl>(log)) {}

GlRenderer::~GlRenderer() {
  impl_.reset();  // GL objects go before the context does
  window_.reset();
}

std::unique_ptr<GlRenderer> GlRenderer::Create(Log& log, const RendererOptions& options) {
  std::unique_ptr<Window> window = Window::Create(options.window, log);
  if (!window) return nullptr;
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(log, std::move(window)));
  renderer->impl_->quality = options.quality;
  const std::string error = renderer->impl_->Init();
  if (!error.empty()) {
    log.Error("render", "cannot set up drawing: {}", error);
    return nullptr;
  }
  return renderer;
}

void GlRenderer::Draw(Engine& engine) {
  try {
    Impl& d = *impl_;
    ++d.frame;
    stats_ = RenderStats{};
    const glm::ivec2 screen = window_->drawableSize();
    d.screenSize = screen;
    engine.SetScreenSize(screen, glm::vec4(0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)));

    Gathered g;
    if (RenderSystem* system = RenderSystem::Of(engine)) {
      for (Scene* scene : {&engine.persistentScene(), &engine.activeScene()})
        if (RenderWorld* world = system->FindWorld(*scene)) Gather(*world, g);
    }

    Environment env;
    if (const RenderSettings* s = g.settings) {
      env.ambientSky = s->ambientSkyColor * s->ambientIntensity;
      env.ambientGround = s->ambientGroundColor * s->ambientIntensity;
      env.skyTop = s->skyTopColor;
      env.skyHorizon = s->skyHorizonColor;
      env.fog = s->fog && s->fogEnd > s->fogStart;
      env.fogColor = s->fogColor;
      env.fogStart = s->fogStart;
      env.fogEnd = s->fogEnd;
      env.shadowDistance = s->shadowDistance;
    }
    env.shadowDistance *= std::max(0.0f, d.quality.shadowDistanceScale);
    if (const Light* sun = g.sun) {
      const glm::vec3 forward = sun->transform().forward();
      env.toSun = glm::length(forward) > 1e-6f ? -glm::normalize(forward) : glm::vec3(0, 1, 0);
      env.sunColor = sun->color * std::max(0.0f, sun->intensity);
      env.shadows = sun->shadows;
      env.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    }

    std::vector<Camera*> textureCameras, screenCameras;
    for (Camera* cam : g.cameras) (cam->targetTexture ? textureCameras : screenCameras).push_back(cam);
    auto byDepth = [](const Camera* a, const Camera* b) { return a->depth < b->depth; };
    std::stable_sort(textureCameras.begin(), textureCameras.end(), byDepth);
    std::stable_sort(screenCameras.begin(), screenCameras.end(), byDepth);

    d.PrepareObjects(g);
    // One shadow map for the frame, fitted around the first screen camera that wants shadows (the
    // main view), else the first render-texture camera that does.
    d.shadow = ShadowFrame{};
    if (env.shadows && env.shadowStrength > 0.0f && env.shadowDistance > 0.0f) {
      const Camera* fit = nullptr;
      glm::ivec2 fitSize = screen;
      for (const Camera* cam : screenCameras)
        if (fit == nullptr && cam->shadows) fit = cam;
      for (const Camera* cam : textureCameras)
        if (fit == nullptr && cam->shadows) {
          fit = cam;
          fitSize = glm::ivec2(cam->targetTexture->width, cam->targetTexture->height);
        }
      if (fit != nullptr) d.RenderShadowMap(*fit, fitSize, env, stats_);
    }

    for (const Camera* cam : textureCameras) {
      GpuTarget* target = d.TargetFor(cam->targetTexture);
      if (target == nullptr) continue;
      d.DrawCamera(*cam, g, env, target->size, target->fbo, stats_);
      target->drawn = true;
      ++stats_.cameras;
    }
    // With anti-aliasing the screen cameras draw into a frame of their own, smoothed onto the screen.
    const bool smooth = d.quality.antiAliasing == AntiAliasing::Fxaa && !screenCameras.empty() &&
                        d.SceneTargetFor(screen);
    const GLuint screenFbo = smooth ? d.scene.fbo : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_SCISSOR_TEST);
    if (screenCameras.empty() || screenCameras.front()->clearFlags == Camera::ClearFlags::DepthOnly ||
        screenCameras.front()->clearFlags == Camera::ClearFlags::Nothing) {
      // Nothing else covers the back buffer (menus without a camera): start from black.
      glDepthMask(GL_TRUE);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Camera* cam : screenCameras) {
      d.DrawCamera(*cam, g, env, screen, screenFbo, stats_);
      ++stats_.cameras;
    }
    if (smooth) d.ResolveScene(screen, stats_);
    if (uiSource_) {
      if (const ui::UiDrawList* list = uiSource_(screen)) d.DrawUi(*list, screen, stats_);
    }
    glBindVertexArray(0);
    if (d.frame % kSweepEveryFrames == 0) d.Sweep();
    if (const GLenum err = glGetError(); err != GL_NO_ERROR)
      d.WarnOnce(fmt::format("gl error {}", err), fmt::format("GL error 0x{:04x} while drawing a frame", err));
    d.frameDrawn = true;
  } catch (const std::exception& e) {
    impl_->WarnOnce(std::string("draw exception ") + e.what(), std::string("frame not drawn: ") + e.what());
  }
}

void GlRenderer::SetQuality(const RenderQuality& quality) {
  Impl& d = *impl_;
  RenderQuality q = quality;
  q.shadowMapSize = std::clamp(q.shadowMapSize, 256, 8192);
  q.shadowDistanceScale = std::max(0.0f, q.shadowDistanceScale);
  q.drawDistanceScale = std::max(0.0f, q.drawDistanceScale);
  if (q.shadowMapSize != d.shadowSize) {
    if (const std::string error = d.MakeShadowMap(q.shadowMapSize); !error.empty()) {
      log_.Warn("render", "{} at {} texels; keeping {}", error, q.shadowMapSize, d.quality.shadowMapSize);
      d.MakeShadowMap(d.quality.shadowMapSize);
      q.shadowMapSize = d.quality.shadowMapSize;
    }
  }
  if (q.antiAliasing == AntiAliasing::Off) DeleteTarget(d.scene);
  d.quality = q;
}

const RenderQuality& GlRenderer::quality() const { return impl_->quality; }

void GlRenderer::Present() {
  window_->Swap();
  impl_->frameDrawn = false;
}

bool GlRenderer::CaptureFrame(Image& out) {
  if (!impl_->frameDrawn) {
    log_.Error("render", "no frame to capture: capture after Draw and before Present");
    return false;
  }
  if (!impl_->ReadPixels(0, impl_->screenSize, out)) {
    log_.Error("render", "cannot read back the {}x{} frame", impl_->screenSize.x, impl_->screenSize.y);
    return false;
  }
  return true;
}

bool GlRenderer::SaveScreenshot(const std::filesystem::path& path) {
  Image frame;
  if (!CaptureFrame(frame)) return false;
  const std::string file = path.string();
  // Encoded in memory and written here, so a failure can say why (stb only reports that it failed).
  std::vector<unsigned char> png;
  const auto append = [](void* context, void* data, int size) {
    auto& bytes = *static_cast<std::vector<unsigned char>*>(context);
    const auto* first = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), first, first + size);
  };
  if (stbi_write_png_to_func(append, &png, frame.width, frame.height, 4, frame.rgba.data(), frame.width * 4) == 0) {
    log_.Error("render", "cannot write screenshot '{}': the {}x{} frame could not be encoded as PNG", file,
               frame.width, frame.height);
    return false;
  }
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) {
    log_.Error("render", "cannot write screenshot '{}': {}", file, std::strerror(errno));
    return false;
  }
  bool failed = std::fwrite(png.data(), 1, png.size(), out) != png.size();
  int error = failed ? errno : 0;
  if (std::fclose(out) != 0 && !failed) failed = true, error = errno;
  if (failed) {
    log_.Error("render", "cannot write screenshot '{}': {}", file, std::strerror(error != 0 ? error : EIO));
    std::error_code ignored;  // no half-written picture is left behind (a device such as /dev/full stays)
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
    return false;
  }
  log_.Info("render", "screenshot {}x{} saved to '{}'", frame.width, frame.height, file);
  return true;
}

bool GlRenderer::ReadRenderTexture(const RenderTexture& target, Image& out) {
  const auto it = impl_->targets.find(&target);
  if (it == impl_->targets.end() || !it->second.drawn || it->second.owner.expired()) return false;
  return impl_->ReadPixels(it->second.fbo, it->second.size, out);
}

}  // namespace platform::render
