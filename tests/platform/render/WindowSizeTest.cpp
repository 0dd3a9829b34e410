// The drawn frame and the engine's screen size follow the surface the window system gives the window,
// read again after each window event.
// Skips when this machine cannot create a GL context.

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/Backends.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"
#include "support/SharedClips.h"

namespace platform::render {
namespace {

TEST(WindowSizeTest, FramesAreTheSizeOfTheSurfaceAfterEveryWindowChange) {
  Engine engine(testsupport::TestEngineConfig());
  engine.log().SetConsoleLevel(spdlog::level::err);
  BackendOptions options;
  options.window = true;
  options.renderer.window.offscreen = true;
  options.renderer.window.width = 320;
  options.renderer.window.height = 180;
  options.clips = testsupport::SharedClips();
  const Backends backends = InstallBackends(engine, options);
  if (backends.renderer == nullptr)
    GTEST_SKIP() << "no OpenGL 3.3 context through the offscreen driver on this machine";
  SceneObject& eye = engine.activeScene().CreateObject("Camera");
  Camera& camera = eye.AddComponent<Camera>();
  camera.clearFlags = Camera::ClearFlags::SolidColor;
  camera.backgroundColor = {0, 1, 0, 1};
  engine.RunFrames(1);
  EXPECT_EQ(engine.screenSize(), glm::ivec2(320, 180));
  backends.renderer->Present();

  // The offscreen driver keeps its surface when SDL is asked for another size, much as an X server
  // without a window manager keeps a window that asked to go fullscreen: the frame must be the
  // surface's size, not the one SDL reports, or part of it goes undrawn.
  for (glm::ivec2 asked : {glm::ivec2(400, 240), glm::ivec2(200, 300)}) {
    SDL_SetWindowSize(SDL_GetWindowFromID(backends.renderer->window().id()), asked.x, asked.y);
    engine.RunFrames(1);
    Image frame;
    ASSERT_TRUE(backends.renderer->CaptureFrame(frame));
    EXPECT_EQ(engine.screenSize(), glm::ivec2(frame.width, frame.height));
    for (glm::ivec2 at : {glm::ivec2(0, 0), glm::ivec2(frame.width - 1, frame.height - 1)}) {
      const std::size_t i = (static_cast<std::size_t>(at.y) * frame.width + at.x) * 4;
      EXPECT_EQ(glm::ivec3(frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]), glm::ivec3(0, 255, 0))
          << at.x << "," << at.y;
    }
    backends.renderer->Present();
  }
}

}  // namespace
}  // namespace platform::render
