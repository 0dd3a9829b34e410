/*
 * Builds the engine's back ends in a fixed order and connects them with callbacks. Ownership goes
 * to the engine, while the returned Backends holds plain pointers for the caller. Sound synthesis
 * runs beside the window setup and is joined when the audio system is installed. Once running,
 * input reaches the UI through UiInputOf, and the UI's draw list reaches the renderer through a
 * callback.
 */
#include "platform/Backends.h"

#include <future>

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/LocalAdService.h"
#include "platform/ui/UiSystem.h"

namespace platform {

ui::UiInput UiInputOf(const input::InputSystem& input) {
  using input::Key;
  using input::MouseButton;
  ui::UiInput in;
  ui::UiPointer mouse;
  // The mouse is always the first pointer in the list, even when no button is down.
  mouse.id = -1;
  mouse.position = input.mousePosition();
  mouse.down = input.GetMouseButton(MouseButton::Left);
  mouse.pressed = input.GetMouseButtonDown(MouseButton::Left);
  mouse.released = input.GetMouseButtonUp(MouseButton::Left);
  in.pointers.push_back(mouse);
  for (const input::Touch& t : input.touches()) {
    ui::UiPointer p;
    p.id = t.fingerId;
    p.position = t.position;
    p.down = t.active();
    p.pressed = t.beganThisFrame;
    // Only the Ended phase counts as a release, so a touch that stops for another reason must not
    // be reported as one.
    p.released = t.phase == input::TouchPhase::Ended;
    in.pointers.push_back(p);
  }
  in.typedText = input.typedText();
  in.backspaces = input.backspaces();
  in.submit = input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::KeypadEnter);
  in.wheel = input.wheel().y;
  in.wheelX = input.wheel().x;
  return in;
}

Backends InstallBackends(Engine& engine, const BackendOptions& options) {
  Backends out;
  // The sounds are synthesised on a worker meanwhile, when none are given.
  std::future<std::shared_ptr<const audio::ClipLibrary>> clips;
  if (!options.clips)
    clips = std::async(std::launch::async, [] { return std::make_shared<const audio::ClipLibrary>(); });
  // The window first: it picks SDL's video driver before anything else initialises SDL.
  std::unique_ptr<render::GlRenderer> renderer;
  if (options.window) {
    renderer = render::GlRenderer::Create(engine.log(), options.renderer);
    // A failed window is not fatal: the null renderer makes the rest of the setup take the
    // headless path.
    if (!renderer) engine.log().Warn("app", "no window could be opened; running without drawing");
  }
  // Headless runs keep the render worlds too: particles step without a window.
  out.renderer = renderer.get();
  // The move empties `renderer`, so the plain pointer had to be taken before it; later steps use
  // out.renderer.
  render::RenderSystem::Install(engine).SetBackend(std::move(renderer));
  out.input = &input::InputSystem::Install(engine, out.renderer != nullptr);
  out.ui = &ui::UiSystem::Install(engine);
  physics::PhysicsSystem::Install(engine);
  out.animation = &anim::AnimationSystem::Install(engine);
  // clips.get() waits for the worker to finish. It is reached only when no library was given,
  // which is exactly when the future was filled.
  out.audio = &audio::AudioSystem::Install(engine, options.audioDevice, options.clips ? options.clips : clips.get());
  // The rewarded videos: the local service on every desktop build, drawn by the content's presenter.
  auto ads = std::make_unique<services::LocalAdService>(engine.log());
  // As with the renderer, the pointer is taken before ownership moves to the engine's modules.
  out.ads = ads.get();
  engine.modules().services = std::move(ads);

  // The callbacks capture copies of the system pointers and not `out`, which is a local of this
  // function. They must not be called after those systems are gone.
  input::InputSystem* input = out.input;
  out.ui->inputSource = [input](Engine&) { return UiInputOf(*input); };
  out.ui->textInputWanted = [input](bool on) { input->SetTextInput(on); };
  // Without a window there are no raw events, point size or drawing to connect, so these callbacks
  // stay unset.
  if (out.renderer != nullptr) {
    render::Window* window = &out.renderer->window();
    out.input->onRawEvent = [window](const void* sdlEvent) { window->HandleEvent(sdlEvent); };
    out.input->windowPointSize = [window] { return window->pointSize(); };
    ui::UiSystem* ui = out.ui;
    out.renderer->SetUiSource([ui](glm::ivec2 screenSize) { return ui->BuildDrawList(screenSize); });
  }
  return out;
}

}  // namespace platform
