// Window: SDL video initialisation (offscreen driver when there is no display), the window and the
// GL 3.3 core context. Every failure is logged under "render" and reported as a null window.

#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
// Last: Xlib's macros (None, Bool, Status) must not reach the headers above.
#include <epoxy/egl.h>
#include <epoxy/glx.h>

#include <algorithm>
#include <cstdlib>

#include "platform/log/Log.h"

namespace platform::render {

// State behind the public class. Create fills it in step by step, and the Window destructor
// releases what it holds. The size fields are mutable because the const getters refresh them
// lazily.
struct Window::Impl {
  Log* log = nullptr;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool offscreen = false;
  bool fullscreen = false;
  bool ownsVideo = false;
  bool x11 = false;
  bool egl = false;
  int samples = 0;  // the context came through EGL (offscreen, Wayland), not GLX
  mutable bool sizeStale = true;
  mutable glm::ivec2 pixels{0}, points{0};

  // Refreshes both cached sizes: SDL's figures are the starting point, then the drawable behind
  // the current context overrides them where GLX or EGL can report it. The context must be current
  // on the calling thread; otherwise the queries find no drawable and SDL's figures stand.
  void ReadSize() const {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    SDL_GetWindowSize(window, &pw, &ph);
    // A drawable size that is not positive falls back to the window size, so pixels and points
    // then agree.
    if (w <= 0 || h <= 0) w = pw, h = ph;
    // SDL's figures are what it asked for; the surface GL draws into is what the window system gave.
    if (x11 && !egl) {
      // SDL2 on X11 draws in points (no HiDPI scaling), so both sizes are the drawable's.
      Display* display = glXGetCurrentDisplay();
      const GLXDrawable drawable = glXGetCurrentDrawable();
      unsigned gw = 0, gh = 0;
      if (display != nullptr && drawable != 0) {
        glXQueryDrawable(display, drawable, GLX_WIDTH, &gw);
        glXQueryDrawable(display, drawable, GLX_HEIGHT, &gh);
      }
      // Both dimensions must be positive before they replace SDL's, since gw and gh stay 0 when
      // there was no drawable to ask.
      if (gw > 0 && gh > 0) w = pw = static_cast<int>(gw), h = ph = static_cast<int>(gh);
    } else if (egl) {
      const EGLDisplay display = eglGetCurrentDisplay();
      const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
      EGLint ew = 0, eh = 0;
      if (display != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE && eglQuerySurface(display, surface, EGL_WIDTH, &ew) &&
          eglQuerySurface(display, surface, EGL_HEIGHT, &eh) && ew > 0 && eh > 0) {
        // Only the pixel size is replaced here. Points stay as SDL reports them, because under EGL
        // the two can differ by the screen's scale.
        w = ew, h = eh;
      }
    }
    pixels = {w, h};
    points = {pw > 0 ? pw : w, ph > 0 ? ph : h};
    sizeStale = false;
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Teardown runs in reverse of creation: the context goes before the window it was made for, and
// the video subsystem last, since both depend on it.
Window::~Window() {
  if (impl_->context != nullptr) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window != nullptr) SDL_DestroyWindow(impl_->window);
  if (impl_->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options, Log& log) {
  auto impl = std::make_unique<Impl>();
  impl->log = &log;
  // Either variable being present counts as a display, even if its value is blank; both must be
  // unset to force offscreen.
  const bool noDisplay = std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
  impl->offscreen = options.offscreen || noDisplay;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    log.Warn("render", "SDL video was initialised before the window; keeping its driver '{}'",
             SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?");
  } else if (impl->offscreen) {
    // The hint is read while SDL video starts, so it has to be set before SDL_InitSubSystem below.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log.Error("render", "cannot start SDL video: {}", SDL_GetError());
    return nullptr;
  }
  // SDL counts initialisations of a subsystem, so this one is balanced by one SDL_QuitSubSystem in
  // the destructor, even when video was already running.
  impl->ownsVideo = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  // From here on the flag reflects the driver SDL actually chose, not the request: if video was
  // already up on x11, an offscreen request ends with offscreen false.
  impl->offscreen = driver != nullptr && std::string_view(driver) == "offscreen";
  impl->x11 = driver != nullptr && std::string_view(driver) == "x11";

  // GL attributes apply to windows and contexts created afterwards, so they all precede
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->fullscreen = options.fullscreen;
  // A width or height of zero or less takes the default, each on its own: 0x600 opens as 1280x600.
  const int w = options.width > 0 ? options.width : 1280;
  const int h = options.height > 0 ? options.height : 720;
  // Multisampled first; a driver without multisampled surfaces gets a plain one.
  const int samples = std::clamp(options.msaaSamples, 0, 16);
  // With 4 samples asked for, the loop tries 4 and then 0. With 0 or 1 the first pass is already
  // the plain one, and the break below ends the loop after it.
  for (const int tried : {samples, 0}) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, tried > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, tried > 1 ? tried : 0);
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (impl->window != nullptr) impl->context = SDL_GL_CreateContext(impl->window);
    // Leaves on success, or when the plain surface was the one tried; in that case the null checks
    // after the loop tell which of window and context failed.
    if (impl->context != nullptr || tried <= 1) break;
    log.Info("render", "no {}x multisampled surface ({} driver): {}; drawing without", tried, driver ? driver : "?",
             SDL_GetError());
    // The window's pixel format is fixed at creation, so a window whose context failed cannot be
    // reused for the plain attempt. Clearing the pointer lets the next pass start afresh.
    if (impl->window != nullptr) SDL_DestroyWindow(impl->window);
    impl->window = nullptr;
  }
  if (impl->window == nullptr) {
    log.Error("render", "cannot open a {}x{} window ({} driver): {}", w, h, driver ? driver : "?", SDL_GetError());
    return nullptr;
  }
  if (impl->context == nullptr) {
    log.Error("render", "cannot create an OpenGL 3.3 core context ({} driver): {}", driver ? driver : "?",
              SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // Needs the context to be current. ReadSize branches on this flag, so no size may be read before
  // this point.
  impl->egl = eglGetCurrentContext() != EGL_NO_CONTEXT;
  GLint sampleBuffers = 0, gotSamples = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  glGetIntegerv(GL_SAMPLES, &gotSamples);
  // Records what the surface was given, which may differ from the number requested; without a
  // sample buffer it is 0.
  impl->samples = sampleBuffers > 0 ? gotSamples : 0;
  // epoxy packs the version as ten times major plus minor, so 3.3 is 33 and 4.6 is 46; the
  // division and remainder in the message undo that.
  if (epoxy_gl_version() < 33) {
    log.Error("render", "OpenGL 3.3 needed, the driver gives {}.{}", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window(std::move(impl)));
  // Vsync stays off for an offscreen window whatever the options say, as there is no screen
  // refresh to wait for.
  window->SetVsync(options.vsync && !window->offscreen());
  log.Info("render", "OpenGL {} on {} ({} driver, {}x{}, {}x multisampling)",
           reinterpret_cast<const char*>(glGetString(GL_VERSION)),
           reinterpret_cast<const char*>(glGetString(GL_RENDERER)), driver ? driver : "?", window->drawableSize().x,
           window->drawableSize().y, window->msaaSamples());
  return window;
}

// Reads from the window system only when a change has marked the size stale; other calls return
// the cached value.
glm::ivec2 Window::drawableSize() const {
  if (impl_->sizeStale) impl_->ReadSize();
  return impl_->pixels;
}

glm::vec4 Window::safeArea() const {
  const glm::ivec2 pixels = drawableSize();
  return {0.0f, 0.0f, static_cast<float>(pixels.x), static_cast<float>(pixels.y)};
}

glm::ivec2 Window::pointSize() const {
  if (impl_->sizeStale) impl_->ReadSize();
  return impl_->points;
}

// Only marks the size stale rather than reading it, so a burst of resize events costs one query at
// the next getter call. Events of other windows are ignored. The pointer must be a valid
// SDL_Event.
void Window::HandleEvent(const void* sdlEvent) {
  const auto& ev = *static_cast<const SDL_Event*>(sdlEvent);
  if (ev.type != SDL_WINDOWEVENT || ev.window.windowID != id()) return;
  switch (ev.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_MOVED:  // onto a screen of another density
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: impl_->sizeStale = true; break;
    default: break;
  }
}

std::uint32_t Window::id() const { return SDL_GetWindowID(impl_->window); }
bool Window::offscreen() const { return impl_->offscreen; }
int Window::msaaSamples() const { return impl_->samples; }
bool Window::fullscreen() const { return impl_->fullscreen; }

// The flag changes only once SDL accepts the switch, so after a failure the next call tries the
// same direction again. The size is marked stale here, without waiting for the window event.
void Window::ToggleFullscreen() {
  const bool want = !impl_->fullscreen;
  if (SDL_SetWindowFullscreen(impl_->window, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    impl_->log->Warn("render", "cannot {} fullscreen: {}", want ? "enter" : "leave", SDL_GetError());
    return;
  }
  impl_->fullscreen = want;
  impl_->sizeStale = true;
}

// The swap interval belongs to the current GL context, so one must be current. A refusal is only
// logged, and the window carries on with the interval it had.
void Window::SetVsync(bool on) {
  // Adaptive sync first (-1), plain vsync when the driver refuses it.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0)
    impl_->log->Info("render", "cannot turn vsync {}: {}", on ? "on" : "off", SDL_GetError());
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(impl_->window, title.c_str()); }

void Window::Swap() { SDL_GL_SwapWindow(impl_->window); }

}  // namespace platform::render
