// GlRenderer: the frame — take the render worlds' lists, draw the shadow map and every camera, then
// the UI — plus screenshots and the quality options. All GL calls of the back end live in the Gl*.cpp
// files of this folder.

#include "platform/render/GlRendererImpl.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include <glm/trigonometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/render/Billboard.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpotLight.h"

namespace platform::render {

namespace {

constexpr std::uint64_t kSweepEveryFrames = 120;

void Gather(RenderWorld& world, Gathered& out) {
  auto append = [](auto list, auto& to) {
    for (auto* c : list) to.push_back(c);
  };
  append(world.All<MeshRenderer>(), out.meshes);
  append(world.All<Camera>(), out.cameras);
  append(world.All<LineRenderer>(), out.lines);
  append(world.All<Billboard>(), out.billboards);
  append(world.All<ParticleSystem>(), out.particles);
  append(world.All<SpotLight>(), out.spots);
  // A later world's sun and settings (the active scene's) win over an earlier one's.
  if (Light* sun = world.All<Light>().front()) out.sun = sun;
  if (RenderSettings* settings = world.All<RenderSettings>().front()) out.settings = settings;
}

}  // namespace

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
    engine.SetScreenSize(screen, window_->safeArea());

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

    // The spots that light anything, in world space; each camera takes the nearest of them.
    d.spots.clear();
    for (const SpotLight* spot : g.spots) {
      const glm::vec3 forward = spot->transform().forward();
      const float outer = std::clamp(spot->outerAngle, 0.1f, 89.0f);
      const float inner = std::clamp(spot->innerAngle, 0.0f, outer);
      const glm::vec3 color = spot->color * std::max(0.0f, spot->intensity);
      if (spot->range <= 0.0f || glm::length(forward) < 1e-6f || color == glm::vec3(0.0f)) continue;
      const float cosOuter = std::cos(glm::radians(outer));
      const float cosInner = std::cos(glm::radians(inner));
      d.spots.push_back(
          FrameSpot{spot->transform().position(), glm::normalize(forward), color, spot->range, outer,
                    glm::vec3(cosOuter, 1.0f / std::max(cosInner - cosOuter, 1e-4f), 1.0f / spot->range)});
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
    // A software rasteriser starts on the shadow map once it is flushed, and the first draw that
    // reads it waits for it: lay out the UI and cull the views meanwhile.
    if (d.shadow.drawn) glFlush();
    const UiDrawList* ui = uiSource_ ? uiSource_(screen) : nullptr;

    for (const Camera* cam : textureCameras) {
      GpuTarget* target = d.TargetFor(cam->targetTexture);
      if (target == nullptr) continue;
      // Between its frames a camera drawn every n-th frame leaves its texture as it is.
      if (target->drawn && cam->drawEvery > 1 && d.frame % static_cast<std::uint64_t>(cam->drawEvery) != 0) continue;
      d.DrawCamera(*cam, g, env, target->size, target->fbo, stats_);
      target->drawn = true;
      ++stats_.cameras;
    }
    // With anti-aliasing the screen cameras draw into a frame of their own, smoothed onto the screen.
    const bool smooth =
        d.quality.antiAliasing == AntiAliasing::Fxaa && !screenCameras.empty() && d.SceneTargetFor(screen);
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
    if (ui != nullptr) d.DrawUi(*ui, screen, stats_);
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
  if (q.antiAliasing == AntiAliasing::Off) Impl::DeleteTarget(d.scene);
  d.quality = q;
}

const RenderQuality& GlRenderer::quality() const { return impl_->quality; }

void GlRenderer::Present() {
  window_->Swap();
  impl_->frameDrawn = false;
}

void GlRenderer::Finish() { glFinish(); }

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
    log_.Error("render", "cannot write screenshot '{}': the {}x{} frame could not be encoded as PNG", file, frame.width,
               frame.height);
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
