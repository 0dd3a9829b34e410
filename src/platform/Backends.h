#pragma once
// Puts the engine's back ends in place: input, UI, physics, animation, the render worlds, audio and
// the rewarded-video service always (headless runs get scripted input, a null mixer and no
// drawing), plus the window and GL drawing when asked for and available. Wires them together: the UI
// reads the input layer's pointers, the renderer draws the UI. Here, where the back ends meet, is the
// only place that knows both the input system and the UI's input: neither includes the other.

#include <memory>

#include "platform/render/GlRenderer.h"
#include "platform/ui/UiInput.h"

namespace platform {

class Engine;
namespace anim {
class AnimationSystem;
}
namespace audio {
class AudioSystem;
class ClipLibrary;
}  // namespace audio
namespace input {
class InputSystem;
}
namespace services {
class LocalAdService;
}
namespace ui {
class UiSystem;
}

struct BackendOptions {
  bool window = false;       // open a window and draw
  bool audioDevice = false;  // play through the sound device (falls back to a silent driver)
  render::RendererOptions renderer;
  // Synthesised clips to reuse (tests build many engines); null makes a fresh library, synthesised
  // on a worker while the window opens.
  std::shared_ptr<const audio::ClipLibrary> clips;
};

struct Backends {
  input::InputSystem* input = nullptr;
  ui::UiSystem* ui = nullptr;
  anim::AnimationSystem* animation = nullptr;
  audio::AudioSystem* audio = nullptr;
  render::GlRenderer* renderer = nullptr;  // null when headless or when no window could be made
  services::LocalAdService* ads = nullptr;
};

// Installs the back ends into engine.modules(). Call once, before the first frame.
Backends InstallBackends(Engine& engine, const BackendOptions& options);

// What the UI reads from the input system this frame: the mouse as pointer -1, then the touches by
// their finger ids (which stay the same from a touch's first frame to its last), the typed text,
// Backspace and Enter, and the wheel. A cancelled touch reports neither down nor released, so it
// never clicks.
ui::UiInput UiInputOf(const input::InputSystem& input);

}  // namespace platform
