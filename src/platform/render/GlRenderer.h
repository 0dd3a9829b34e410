#pragma once
// GlRenderer: the OpenGL drawing back end of the RenderSystem. It owns the Window and, every frame,
// draws each Camera listed in the render worlds of the persistent and active scenes (render-texture
// cameras first, then screen cameras by depth) with frustum and distance culling, one sun shadow map
// a frame shared by the cameras that want shadows, Blinn-Phong lighting with hemispheric ambient,
// emissive and fog, the sky gradient, opaque draws grouped by material and mesh (near first),
// transparent ones far to near, then lines, billboards and particles; then the UI draw list on top.
// GPU copies of meshes and images are cached by object and revision and released once the object dies.
//
// Use: auto r = GlRenderer::Create(engine.log(), options); if (!r) run headless. Keep a pointer, set
// the UI source, hand it to RenderSystem::Install(engine).SetBackend; after each engine.Frame(),
// optionally SaveScreenshot, then Present. GL stays inside the .cpp. Depends on Window, the render components,
// RenderSystem, UiDrawList, core Engine; SDL2, libepoxy, stb_image_write in the .cpp.

#include <glm/vec2.hpp>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/render/Image.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/Window.h"

namespace platform {
class Log;
}

namespace platform::render {

struct RendererOptions {
  WindowOptions window;
  RenderQuality quality;
};

class GlRenderer final : public RenderBackend {
 public:
  // Asked once per frame for the UI to draw over the 3D view; may return null (no UI).
  using UiSource = std::function<const UiDrawList*(glm::ivec2 screenSize)>;

  // Null (after one clear error under "render") when no window or GL context can be created.
  static std::unique_ptr<GlRenderer> Create(Log& log, const RendererOptions& options = {});
  ~GlRenderer() override;

  // Draws the frame into the back buffer and render textures; also reports the drawable size to the
  // engine (SetScreenSize). Never throws: failures are logged under "render".
  void Draw(Engine& engine) override;
  // Shows the frame drawn (swaps buffers).
  void Present();
  // Waits until the GL has carried out every command given so far (glFinish): a frame timed to here
  // includes the drawing a driver would otherwise still be doing on its own threads.
  void Finish();

  void SetUiSource(UiSource source) { uiSource_ = std::move(source); }

  // Takes effect from the next frame (values out of range are clamped).
  void SetQuality(const RenderQuality& quality);
  void ApplyQuality(const RenderQuality& quality) override { SetQuality(quality); }
  const RenderQuality& quality() const;

  // The frame just drawn (call after Draw, before Present), rows top to bottom.
  bool CaptureFrame(Image& out);
  // CaptureFrame written as PNG; logs and returns false on failure.
  bool SaveScreenshot(const std::filesystem::path& path);
  // What a render-texture camera drew into `target`, rows top to bottom; false if never drawn.
  bool ReadRenderTexture(const RenderTexture& target, Image& out);

  Window& window() { return *window_; }
  const RenderStats& stats() const { return stats_; }

 private:
  struct Impl;
  GlRenderer(Log& log, std::unique_ptr<Window> window);

  Log& log_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Impl> impl_;
  UiSource uiSource_;
  RenderStats stats_;
};

}  // namespace platform::render
