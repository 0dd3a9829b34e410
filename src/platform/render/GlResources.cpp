// GL back end: programs and fixed textures set up once, the GPU copies of meshes, images and render
// targets (rebuilt when their revision or size changes, released once their owner dies), and
// read-back.

#include "platform/render/GlRendererImpl.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>

#include "platform/render/GlShaders.h"
#include "platform/render/MipChain.h"
#include "platform/render/SpotLight.h"

namespace platform::render {

// Turns meshes, images and render-texture sizes into GL objects on request. Init comes first: it
// builds the programs, fixed textures and vertex layouts. After that MeshFor, TextureFor and
// TargetFor look in maps keyed by object address and build on a miss, accepting an entry only
// while its weak owner still matches. What cannot be built gives null, the fallback texture or
// false, and is logged once per key. Sweep erases entries whose owner has died, which ends the
// life of pointers handed out for them. The GL context must be current throughout, and callers
// must expect texture, buffer and framebuffer bindings to change.
GLuint GlRenderer::Impl::MakeTexture(int w, int h, const std::uint8_t* rgba, bool mipmaps) {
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
  // A 1x1 picture is already a complete mip chain, so it skips the halving.
  if (mipmaps && (w > 1 || h > 1)) {
    // The levels are made here rather than by glGenerateMipmap, which on a software driver compiles
    // and waits for a blit of each level (about 0.1 s for the first picture of a run).
    MipLevel level = HalveLevel(rgba, w, h);
    // The mipmap filter needs every level down to 1x1, or GL treats the texture as incomplete. An
    // 8x2 picture needs 4x1, 2x1 and 1x1 as levels 1 to 3.
    for (GLint i = 1;; ++i) {
      glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   level.rgba.data());
      // Tested after the upload, so the 1x1 level itself is sent before the loop ends.
      if (level.width == 1 && level.height == 1) break;
      level = HalveLevel(level.rgba.data(), level.width, level.height);
    }
  }
  return tex;
}

// GL ignores the name 0, so this also works on an entry that was never uploaded. Zeroing the names
// makes a second call harmless and tells MeshFor to generate new ones.
void GlRenderer::Impl::DeleteMesh(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  m.vao = m.vbo = m.ibo = 0;
}

// Leaves owner and size as they were, which is why TargetFor and SceneTargetFor also test fbo
// against 0 before reusing a target.
void GlRenderer::Impl::DeleteTarget(GpuTarget& t) {
  glDeleteFramebuffers(1, &t.fbo);
  glDeleteTextures(1, &t.color);
  glDeleteRenderbuffers(1, &t.depth);
  t.fbo = t.color = t.depth = 0;
}

// Needs the GL context alive. GlRenderer declares impl_ after window_, and members are destroyed
// in reverse order, so the window outlasts these calls.
GlRenderer::Impl::~Impl() {
  for (auto& [key, m] : meshes) DeleteMesh(m);
  for (auto& [key, t] : textures) glDeleteTextures(1, &t.texture);
  for (auto& [key, t] : targets) DeleteTarget(t);
  DeleteTarget(scene);
  // The counts passed to the delete calls below are written by hand: a name added to one of these
  // arrays needs its count raised too.
  GLuint textures2[] = {shadowTexture, whiteTexture, dotTexture};
  glDeleteTextures(3, textures2);
  glDeleteFramebuffers(1, &shadowFbo);
  GLuint vaos[] = {emptyVao, effectVao, uiVao};
  glDeleteVertexArrays(3, vaos);
  GLuint buffers[] = {effectVbo, uiVbo, uiIbo};
  glDeleteBuffers(3, buffers);
}

namespace {

// A shader's source with the shared pieces put in place of their markers, and `defines` after its
// version line.
std::string Expand(const char* source, const std::string& defines = {}) {
  std::string out = source;
  // GLSL wants #version ahead of everything but comments and blank space, so the defines go in
  // just after the first line break rather than at the very start.
  if (!defines.empty()) out.insert(out.find('\n') + 1, defines);
  for (const auto& [marker, piece] :
       {std::pair{glshaders::kFogMarker, glshaders::kFog}, std::pair{glshaders::kFxaaMarker, glshaders::kFxaa}}) {
    const std::string_view m = marker;
    // Replaces the first occurrence of a marker only; a source without the marker passes through
    // unchanged.
    if (const auto at = out.find(m); at != std::string::npos) out.replace(at, m.size(), piece);
  }
  return out;
}

}  // namespace

// `features` is used directly as the array index: textured with shadows is 1 + 4 = 5. Five bits
// give the 32 slots, so a new LitFeature bit needs kLitVariantCount doubled. The returned pointer
// stays valid as long as the Impl, since the array never moves.
LitVariant* GlRenderer::Impl::LitFor(unsigned features) {
  if (features >= kLitVariantCount) return nullptr;
  LitVariant& v = lit[features];
  // `tried` is set whether or not the build succeeds, so a variant that fails is not compiled
  // again at each draw.
  if (!v.tried) {
    if (const std::string error = BuildLit(features); !error.empty())
      WarnOnce(fmt::format("lit {}", features), fmt::format("{}; its draws are left out", error));
  }
  return v.built ? &v : nullptr;
}

// Also called directly by Init for variant 0. An early return on error leaves `built` false, which
// makes LitFor answer null.
std::string GlRenderer::Impl::BuildLit(unsigned features) {
  LitVariant& v = lit[features];
  v.tried = true;
  std::string defines;
  if (features & kLitTextured) defines += "#define TEXTURED\n";
  if (features & kLitUnlit) defines += "#define UNLIT\n";
  if (features & kLitShadows) defines += "#define SHADOWS\n";
  if (features & kLitSoftShadows) defines += "#define SOFT\n";
  // The array size in the shader comes from the same constant as the C++ side, so the two cannot
  // drift apart.
  if (features & kLitSpots) defines += fmt::format("#define SPOTS\n#define MAX_SPOTS {}\n", kMaxSpotLights);
  const std::string error =
      v.program.Build(Expand(glshaders::kLitVertex, defines).c_str(), Expand(glshaders::kLitFragment, defines).c_str());
  if (!error.empty()) return fmt::format("lit shader (variant {}): {}", features, error);
  const GlProgram& p = v.program;
  // Set takes a location but no program, so it writes to the program in use; Use must come first.
  p.Use();
  // Texture units: the surface picture is read from unit 0 and the shadow map from unit 1. Passes
  // that bind textures must keep to this.
  GlProgram::Set(p.Uniform("uTexture"), 0);
  GlProgram::Set(p.Uniform("uShadowMap"), 1);
  // clang-format off
  v.u = LitUniforms{p.Uniform("uModel"),          p.Uniform("uNormalMatrix"),  p.Uniform("uViewProj"),
                    p.Uniform("uLightViewProj"),  p.Uniform("uShadowNormalOffset"), p.Uniform("uToSun"),
                    p.Uniform("uBaseColor"),      p.Uniform("uEmissive"),      p.Uniform("uSpecular"),
                    p.Uniform("uShininess"),      p.Uniform("uSunColor"),      p.Uniform("uAmbientSky"),
                    p.Uniform("uAmbientGround"),  p.Uniform("uEyePos"),        p.Uniform("uShadowStrength"),
                    p.Uniform("uShadowTexel"),    p.Uniform("uShadowFade"),    p.Uniform("uFog"),
                    p.Uniform("uFogColor"),       p.Uniform("uSpotCount"),     p.Uniform("uSpotPos"),
                    p.Uniform("uSpotDir"),        p.Uniform("uSpotColor"),     p.Uniform("uSpotCone")};
  // clang-format on
  v.built = true;
  return {};
}

// Returns an empty string on success, otherwise the first error. Stopping halfway leaves later
// names at 0, which the destructor can pass to GL without effect.
std::string GlRenderer::Impl::Init() {
  struct Source {
    GlProgram* program;
    const char* vs;
    const char* fs;
    const char* name;
  };
  for (const Source& s : {Source{&depth, glshaders::kDepthVertex, glshaders::kDepthFragment, "shadow"},
                          Source{&sky, glshaders::kSkyVertex, glshaders::kSkyFragment, "sky"},
                          Source{&effect, glshaders::kEffectVertex, glshaders::kEffectFragment, "effect"},
                          Source{&uiProgram, glshaders::kUiVertex, glshaders::kUiFragment, "ui"},
                          Source{&uiColourProgram, glshaders::kUiVertex, glshaders::kUiColourFragment, "ui colour"}}) {
    // Expand gets no defines here; it only fills in the shared pieces.
    std::string error = s.program->Build(Expand(s.vs).c_str(), Expand(s.fs).c_str());
    if (!error.empty()) return std::string(s.name) + " shader: " + error;
  }
  // Gathers need GLSL 4.00; an older driver smooths with plain reads.
  if (std::string gathers = fxaa.Build(glshaders::kFullScreenVertex, Expand(glshaders::kFxaaFragment).c_str());
      !gathers.empty()) {
    log.Info("render", "anti-aliasing without gathers ({})", gathers);
    // Builds into the same program object, so the code below sets up `fxaa` without knowing which
    // version was compiled.
    if (std::string error = fxaa.Build(glshaders::kFullScreenVertex, Expand(glshaders::kFxaaNineReadsFragment).c_str());
        !error.empty())
      return "anti-aliasing shader: " + error;
  }
  effect.Use();
  GlProgram::Set(effect.Uniform("uTexture"), 0);
  uiProgram.Use();
  GlProgram::Set(uiProgram.Uniform("uTexture"), 0);
  fxaa.Use();
  GlProgram::Set(fxaa.Uniform("uScene"), 0);
  fxaaTexel = fxaa.Uniform("uTexel");
  // The plainest lit program must build, or nothing can be drawn; the other variants follow it.
  if (std::string error = BuildLit(0); !error.empty()) return error;
  // These structs are filled by position and their fields are all int, so a swapped pair would
  // compile and silently set the wrong uniform. Keep the order of the struct declarations.
  skyU = SkyUniforms{sky.Uniform("uInvViewProj"), sky.Uniform("uTop"), sky.Uniform("uHorizon"), sky.Uniform("uBelow")};
  effectU = EffectUniforms{effect.Uniform("uViewProj"), effect.Uniform("uEyePos"), effect.Uniform("uFog"),
                           effect.Uniform("uFogColor")};
  uiU = UiUniforms{uiProgram.Uniform("uScreenSize"), uiProgram.Uniform("uFlipV")};
  uiColourU = UiUniforms{uiColourProgram.Uniform("uScreenSize"), uiColourProgram.Uniform("uFlipV")};
  depthLightMvp = depth.Uniform("uLightMvp");

  glGenVertexArrays(1, &emptyVao);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  whiteTexture = MakeTexture(1, 1, white, false);
  // A soft round dot: the default particle.
  constexpr int kDot = 32;
  // Filling with 255 makes every texel white; the loop then writes only alpha.
  std::vector<std::uint8_t> dot(kDot * kDot * 4, 255);
  for (int y = 0; y < kDot; ++y)
    for (int x = 0; x < kDot; ++x) {
      // Takes the texel centre to the range -1..1: x = 15 gives 15.5 / 32 * 2 - 1 = -0.03125.
      const float dx = (static_cast<float>(x) + 0.5f) / kDot * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / kDot * 2.0f - 1.0f;
      // Falls from the centre to 0 at distance 1, and the clamp keeps the corners at 0. Squared
      // below for a softer edge: texel (15, 15) lies 0.044 from the centre, so a is 0.956 and the
      // stored alpha 232.
      const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      dot[static_cast<std::size_t>((y * kDot + x) * 4 + 3)] = static_cast<std::uint8_t>(a * a * 255.0f);
    }
  dotTexture = MakeTexture(kDot, kDot, dot.data(), false);

  if (std::string error = MakeShadowMap(quality.shadowMapSize); !error.empty()) return error;

  // Leaves both the vertex array and the buffer bound on purpose: the attribute calls that follow
  // record into whatever is bound.
  auto effectLayout = [](GLuint& vao, GLuint& vbo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
  };
  effectLayout(effectVao, effectVbo);
  const auto stride = static_cast<GLsizei>(sizeof(EffectVertex));
  glEnableVertexAttribArray(0);
  // The component counts and GL_FLOAT repeat the types in EffectVertex; offsets follow a reordered
  // struct by themselves, but a changed field type must be matched here.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(EffectVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(EffectVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(EffectVertex, color)));

  effectLayout(uiVao, uiVbo);
  glGenBuffers(1, &uiIbo);
  // The index buffer binding is stored in the bound vertex array, so this has to happen while
  // uiVao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
  const auto uiStride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  // Unbound so that a later index buffer binding cannot alter uiVao.
  glBindVertexArray(0);
  return {};
}

// `mesh` must not be null. A new entry has an empty owner and so counts as a miss; a different
// mesh at a reused address fails the owner test even with an equal revision. Map elements do not
// move on rehash, so the pointer holds until Sweep erases the entry.
const GpuMesh* GlRenderer::Impl::MeshFor(const MeshRef& mesh) {
  GpuMesh& gpu = meshes[mesh.get()];
  if (SameOwner(gpu.owner, mesh) && gpu.revision == mesh->revision) return gpu.broken ? nullptr : &gpu;
  // Recorded before the mesh is checked, so a broken one is remembered as broken and not examined
  // again until its revision changes.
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
    // Only an empty array gets the default (normal up, uv 0, white). Any other is indexed for
    // every position, so it needs at least as many entries.
    const glm::vec3 nrm = mesh->normals.empty() ? glm::vec3(0, 1, 0) : mesh->normals[i];
    const glm::vec2 uv = mesh->uvs.empty() ? glm::vec2(0) : mesh->uvs[i];
    const glm::vec4 c = mesh->colors.empty() ? glm::vec4(1) : mesh->colors[i];
    data.insert(data.end(), {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
  }
  // A new revision keeps the old names and only replaces the buffer contents.
  if (gpu.vao == 0) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
  }
  // Bound before the buffers, because the index buffer and attribute pointers below are recorded
  // in it.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = 12 * sizeof(float);
  const int sizes[4] = {3, 3, 2, 4};
  std::size_t offset = 0;
  // Offsets run 0, 3, 6 and 8 floats, that is 0, 12, 24 and 32 bytes in a vertex of 48. The sizes
  // must add up to the 12 floats packed above.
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
  // A broken image stays cached too, giving the fallback without a new check until its revision
  // changes.
  if (SameOwner(gpu.owner, image) && gpu.revision == image->revision) return gpu.broken ? fallback : gpu.texture;
  // Runs on a miss only, and before revision, size and pixels are read, so whatever it writes to
  // the image is what gets checked and uploaded.
  if (image->paint) image->paint(*image);
  gpu.owner = image;
  gpu.revision = image->revision;
  // The byte count must match exactly, as GL reads width * height * 4 bytes from the pointer
  // unchecked: a 2x2 image needs 16.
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
  // The texture name changes with each new revision, so callers should ask again rather than keep
  // it.
  if (gpu.texture != 0) glDeleteTextures(1, &gpu.texture);
  gpu.texture = MakeTexture(image->width, image->height, image->rgba.data(), image->mipmaps);
  return gpu.texture;
}

// Overwrites the names in `t` without freeing them, so callers run DeleteTarget first.
bool GlRenderer::Impl::BuildTarget(GpuTarget& t, glm::ivec2 size) {
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // GL's default minifying filter expects mipmaps; with the single level made here the texture
  // would be incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// `target` must not be null. The size is checked before the map is touched, so a refused size
// creates no entry.
GpuTarget* GlRenderer::Impl::TargetFor(const RenderTextureRef& target) {
  const glm::ivec2 size(target->width, target->height);
  if (size.x <= 0 || size.y <= 0 || size.x > kMaxTargetSize || size.y > kMaxTargetSize) {
    WarnOnce(fmt::format("target {} {}x{}", static_cast<const void*>(target.get()), size.x, size.y),
             fmt::format("render texture of {}x{} is not drawn (1..{} pixels a side)", size.x, size.y, kMaxTargetSize));
    return nullptr;
  }
  GpuTarget& gpu = targets[target.get()];
  if (SameOwner(gpu.owner, target) && gpu.size == size && gpu.fbo != 0) return &gpu;
  // Harmless on a new entry, whose names are all 0; on a resize or a new owner it frees the old
  // buffers.
  DeleteTarget(gpu);
  gpu.owner = target;
  gpu.size = size;
  gpu.drawn = false;
  const bool complete = BuildTarget(gpu, size);
  // Start black so a UI image showing it before its camera draws shows nothing odd.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Leaves the default framebuffer bound after a build, while a cache hit changes no binding;
  // callers must bind the returned fbo themselves.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    WarnOnce(fmt::format("target fbo {}", static_cast<const void*>(target.get())),
             fmt::format("render texture of {}x{}: framebuffer incomplete", size.x, size.y));
    // Sets fbo back to 0, so the next call tries again, while the warning is logged only once.
    DeleteTarget(gpu);
    return nullptr;
  }
  return &gpu;
}

// Keeps one target and rebuilds it when the size changes. After a failure fbo is 0, so each later
// call tries again even at the same size.
bool GlRenderer::Impl::SceneTargetFor(glm::ivec2 size) {
  if (scene.fbo != 0 && scene.size == size) return true;
  DeleteTarget(scene);
  scene.size = size;
  const bool complete = BuildTarget(scene, size);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    WarnOnce("scene target",
             fmt::format("{}x{} frame for anti-aliasing: framebuffer incomplete; drawing without", size.x, size.y));
    DeleteTarget(scene);
  }
  return complete;
}

// The keys may point to objects already gone; they are never dereferenced, only the weak owner is
// asked. Do not run this while FrameObjects still hold GpuMesh pointers that will be used.
void GlRenderer::Impl::Sweep() {
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    DeleteMesh(it->second);
    // erase returns the next entry, so the iterator is advanced only when the entry is kept.
    it = meshes.erase(it);
  }
  for (auto it = textures.begin(); it != textures.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.texture);
    it = textures.erase(it);
  }
  for (auto it = targets.begin(); it != targets.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    DeleteTarget(it->second);
    it = targets.erase(it);
  }
}

// `out` is written only after the read has succeeded, so on false the caller's image is unchanged.
bool GlRenderer::Impl::ReadPixels(GLuint fbo, glm::ivec2 size, Image& out) {
  if (size.x <= 0 || size.y <= 0) return false;
  std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(size.x) * size.y * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  // Framebuffer 0 is the window, whose undisplayed frame is in the back buffer; after a swap its
  // contents are undefined.
  if (fbo == 0) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  if (glGetError() != GL_NO_ERROR) return false;
  out.width = size.x;
  out.height = size.y;
  out.rgba.resize(bottomUp.size());
  const std::size_t row = static_cast<std::size_t>(size.x) * 4;
  // GL returns the bottom row first, so rows are copied in reverse: with a height of 3, output row
  // 0 comes from row 2.
  for (int y = 0; y < size.y; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(size.y - 1 - y) * row), row,
                out.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
  // Blending leaves partial alpha in the back buffer; what is seen on screen is opaque.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  // Makes TextureFor upload the new pixels if this image already has a GPU copy.
  ++out.revision;
  return true;
}

}  // namespace platform::render
