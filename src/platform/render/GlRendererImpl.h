#pragma once
// The GL back end's private parts, shared by its passes: the GPU copies of meshes, images and
// render targets, the frame's view of the render worlds, the uniform locations, and GlRenderer::Impl,
// whose members are defined by concern in GlResources.cpp (caches, set-up, read-back),
// GlShadowPass.cpp, GlScenePass.cpp (sky, opaque, transparent), GlEffects.cpp (lines, billboards,
// particles, anti-aliasing), GlUiPass.cpp and GlRenderer.cpp (the frame). Include from those only.

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Bounds.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/UiDrawList.h"

namespace platform::render {

class Billboard;
class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class SpotLight;

inline constexpr int kMaxTargetSize = 8192;

template <class T>
inline bool SameOwner(const std::weak_ptr<T>& weak, const std::shared_ptr<T>& strong) {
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
  std::vector<SpotLight*> spots;
  Light* sun = nullptr;
  RenderSettings* settings = nullptr;
};

// A spot light that lights something this frame, in world space.
struct FrameSpot {
  glm::vec3 position;
  glm::vec3 direction;  // unit
  glm::vec3 color;      // times intensity
  float range;
  float outerDegrees;
  glm::vec3 cone;  // as the shader takes it: cos outer, 1 / (cos inner - cos outer), 1 / range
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

// One submesh of an opaque object drawn by a camera. Sorted by its material's draw order, then near
// first (so the depth test rejects what is hidden behind), then by program, material and mesh.
struct OpaqueItem {
  int drawOrder;
  unsigned variant;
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
  int model, normalMatrix, viewProj, lightViewProj, shadowNormalOffset, toSun, baseColor, emissive, specular, shininess,
      sunColor, ambientSky, ambientGround, eyePos, shadowStrength, shadowTexel, shadowFade, fog, fogColor, spotCount,
      spotPos, spotDir, spotColor, spotCone;
};
// What one variant of the lit program does (see kLitFragment); a draw uses the variant with what
// it needs and nothing more.
enum LitFeature : unsigned {
  kLitTextured = 1u,
  kLitUnlit = 2u,
  kLitShadows = 4u,
  kLitSoftShadows = 8u,
  kLitSpots = 16u
};
inline constexpr unsigned kLitVariantCount = 32;
// One variant, built the first time a draw needs it.
struct LitVariant {
  GlProgram program;
  LitUniforms u{};
  bool tried = false;
  bool built = false;
  std::uint64_t pass = 0;  // the camera pass whose view, sun and fog it holds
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
  // The lit program of these LitFeature bits, built on first use; null if it cannot be built.
  LitVariant* LitFor(unsigned features);
  std::string BuildLit(unsigned features);  // empty on success
  const GpuMesh* MeshFor(const MeshRef& mesh);
  GLuint TextureFor(const ImageRef& image, GLuint fallback);
  GpuTarget* TargetFor(const RenderTextureRef& target);
  void Sweep();

  void PrepareObjects(const Gathered& g);
  const GpuMesh* GpuOf(FrameObject& object);
  void DrawCamera(const Camera& camera, const Gathered& g, const Environment& env, glm::ivec2 targetSize, GLuint fbo,
                  RenderStats& stats);
  void RenderShadowMap(const Camera& camera, glm::ivec2 targetSize, const Environment& env, RenderStats& stats);
  void DrawEffects(const Camera& camera, const glm::mat4& viewProj, const Gathered& g, const Environment& env,
                   RenderStats& stats);
  void DrawUi(const UiDrawList& list, glm::ivec2 screen, RenderStats& stats);
  bool ReadPixels(GLuint fbo, glm::ivec2 size, Image& out);

  static GLuint MakeTexture(int w, int h, const std::uint8_t* rgba, bool mipmaps);
  static void DeleteMesh(GpuMesh& m);
  static void DeleteTarget(GpuTarget& t);
  // A colour texture with a depth-stencil buffer of `size` in a framebuffer, left bound; false if
  // the framebuffer is incomplete.
  static bool BuildTarget(GpuTarget& t, glm::ivec2 size);

  Log& log;
  int shadowSize = 2048;
  std::array<LitVariant, kLitVariantCount> lit;
  std::uint64_t litPass = 0;
  GlProgram depth, sky, effect, uiProgram, uiColourProgram, fxaa;
  int fxaaTexel = -1;
  RenderQuality quality;
  GpuTarget scene;  // the 3D views' frame before anti-aliasing
  SkyUniforms skyU{};
  EffectUniforms effectU{};
  UiUniforms uiU{}, uiColourU{};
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
  std::vector<FrameSpot> spots;      // the frame's lit spot lights
  std::vector<FrameSpot> viewSpots;  // those lighting the camera being drawn, nearest first
  std::vector<EffectVertex> effectVertices;
  std::vector<EffectBatch> effectBatches;
  std::uint64_t frame = 0;
  bool frameDrawn = false;
  glm::ivec2 screenSize{0};
};

}  // namespace platform::render
