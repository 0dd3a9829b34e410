#pragma once
// Window: the SDL window and its OpenGL 3.3 core context ("Curbside", resizable, HiDPI-aware drawable,
// vsync on by default, F11-style fullscreen toggle). With no display (DISPLAY and WAYLAND_DISPLAY
// unset) or when asked, it uses SDL's offscreen video driver, which still gives a real GL context for
// screenshots. Create it before anything else initialises SDL video, or the driver choice is lost.
// Depends on SDL2 and libepoxy (in the .cpp only) and the engine Log.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Log;
}

namespace platform::render {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool vsync = true;
  bool fullscreen = false;
  // Samples per pixel of the window's multisampled surface (smooth edges); 0 or 1 for none. Falls
  // back to none where the driver has no such surface.
  int msaaSamples = 0;
  // Force the offscreen driver even with a display (tests, screenshot runs).
  bool offscreen = false;
  std::string title = "Curbside";
};

class Window {
 public:
  // Null (after one clear error under "render") when no window or GL 3.3 context can be made.
  static std::unique_ptr<Window> Create(const WindowOptions& options, Log& log);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Pixels of the GL back buffer (larger than the window size on HiDPI screens) and the window's size
  // in the points mouse events use, as the window system has them. Read again after each size,
  // display or fullscreen change (HandleEvent, ToggleFullscreen). On X11 they come from the GL
  // drawable itself: without a window manager a fullscreen request changes nothing on screen while
  // SDL already reports the desktop's size.
  glm::ivec2 drawableSize() const;
  glm::ivec2 pointSize() const;
  // The part of the drawable (x, y, width, height in its pixels, y down) that no notch or rounded
  // corner covers. SDL2 reports none for a desktop window, so it is the whole drawable.
  glm::vec4 safeArea() const;
  // Give it every SDL event (an SDL_Event*); it picks out this window's size and display changes.
  void HandleEvent(const void* sdlEvent);
  // SDL's window id, to match window events.
  std::uint32_t id() const;
  bool offscreen() const;
  // Samples per pixel the surface really has (0: not multisampled).
  int msaaSamples() const;
  bool fullscreen() const;
  // Desktop-sized borderless fullscreen and back (bind it to F11).
  void ToggleFullscreen();
  void SetVsync(bool on);
  void SetTitle(const std::string& title);
  void Swap();

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::render
