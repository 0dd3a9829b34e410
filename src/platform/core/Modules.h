#pragma once
// The seams where the engine's back ends plug in. Each module is optional: the engine runs without
// any of them (headless tests), and calls each one at its place in the frame:
//   1. input, then UI events, then services   2. physics steps   5. animation, then the render
//   module's effects (particles)   8. UI layout, drawing, then audio.
// Back ends live in their own folders (input/, ui/, physics/, anim/, render/, audio/, services/).

#include <memory>

namespace platform {

class Engine;
class Scene;

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  // A scene is about to be unloaded (its objects still exist) / has just become the active scene.
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
  virtual void OnSceneActivated(Scene& /*scene*/) {}
};

class InputModule : public EngineModule {
 public:
  // Reads device events for this frame.
  virtual void PollEvents(Engine& engine) = 0;
};

class UiModule : public EngineModule {
 public:
  // Pointer down/up/click/drag and value changes, calling the bound operations.
  virtual void DispatchEvents(Engine& engine) = 0;
  // Lays out what the frame changed (layout groups, scroll views), before the frame is drawn.
  virtual void UpdateLayout(Engine& /*engine*/) {}
};

class PhysicsModule : public EngineModule {
 public:
  // One fixed step of `dt` game seconds for the scene, then its trigger and contact events.
  virtual void FixedStep(Scene& scene, float dt) = 0;
};

class AnimationModule : public EngineModule {
 public:
  // Advances clips (game-time clips by the scaled delta, UI clips by the unscaled one).
  virtual void Advance(Engine& engine) = 0;
};

class RenderModule : public EngineModule {
 public:
  // Steps what moves on its own (particles), right after the animations.
  virtual void Advance(Engine& /*engine*/) {}
  virtual void Draw(Engine& engine) = 0;
};

class AudioModule : public EngineModule {
 public:
  virtual void Update(Engine& /*engine*/) {}
};

// Platform services the game talks to (the rewarded-video service): advanced once a frame on
// unscaled time, right after the UI events, so a paused game still sees them run.
class ServiceModule : public EngineModule {
 public:
  virtual void Advance(Engine& /*engine*/) {}
};

struct Modules {
  std::unique_ptr<InputModule> input;
  std::unique_ptr<UiModule> ui;
  std::unique_ptr<PhysicsModule> physics;
  std::unique_ptr<AnimationModule> animation;
  std::unique_ptr<RenderModule> render;
  std::unique_ptr<AudioModule> audio;
  std::unique_ptr<ServiceModule> services;

  template <class F>
  void ForEach(F&& f) {
    EngineModule* all[] = {input.get(),  ui.get(),    physics.get(), animation.get(),
                           render.get(), audio.get(), services.get()};
    for (EngineModule* m : all)
      if (m != nullptr) f(*m);
  }
};

}  // namespace platform
