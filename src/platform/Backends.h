#pragma once
// Puts the engine's back ends in place: input, UI, physics, animation, the render worlds and audio
// always (headless runs get scripted input, a null mixer and no drawing), plus the window and GL
// drawing when asked for and available. Wires them together: the UI reads the input layer's pointers, the renderer draws the UI.

#include <memory>

#include "platform/render/GlRenderer.h"

namespace platform {

class Engine;
namespace anim {
class AnimationSystem;
}
namespace audio {
class AudioSystem;
class ClipLibrary;
}
namespace input {
class InputSystem;
}
namespace ui {
class UiSystem;
}

struct BackendOptions {
  bool window = false;      // open a window and draw
  bool audioDevice = false; // play through the sound device (falls back to a silent driver)
  render::RendererOptions renderer;
  // Synthesised clips to reuse (tests build many engines); null makes a fresh library.
  std::shared_ptr<const audio::ClipLibrary> clips;
};

struct Backends {
  input::InputSystem* input = nullptr;
  ui::UiSystem* ui = nullptr;
  anim::AnimationSystem* animation = nullptr;
  audio::AudioSystem* audio = nullptr;
  render::GlRenderer* renderer = nullptr;  // null when headless or when no window could be made
};

// Installs the back ends into engine.modules(). Call once, before the first frame.
Backends InstallBackends(Engine& engine, const BackendOptions& options);

}  // namespace platform
