#pragma once
// InputSystem: the engine's input module. Step 1 of every frame (PollEvents) it clears the previous
// frame's one-frame state (keys down/up, wheel, typed text, ended touches), then applies this frame's
// events — from SDL in a window (the only place SDL events are polled), and always those queued on
// scripted() — and finally works out the named actions. Behaviours then read a steady snapshot for the
// whole frame.
//
// Units: positions are screen pixels with the origin at the top left. The pointer axes "Mouse X" and
// "Mouse Y" are the primary pointer's movement this frame times kPointerAxisPerPixel (0.1 per pixel,
// as desktop engines scale raw mouse motion); "Mouse Y" is positive upwards, opposite to pixel y.
// "Mouse ScrollWheel" is 0.1 per wheel notch (positive away from the user).
//
// The primary pointer is the first (oldest) touch while any finger is down, otherwise the mouse with
// its left button. A touch therefore works as the primary pointer button with the same axes.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Modules.h"
#include "platform/input/ActionBindings.h"
#include "platform/input/Controller.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/input/MouseButton.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/Touch.h"

namespace platform::input {

struct PrimaryPointer {
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};  // movement this frame, pixels
  bool held = false;      // left button or a finger down
  bool pressed = false;   // went down this frame
  bool released = false;  // stopped being held this frame (lifted or cancelled)
  bool isTouch = false;
  int fingerId = -1;  // -1 for the mouse
};

class InputSystem : public InputModule {
 public:
  static constexpr float kPointerAxisPerPixel = 0.1f;
  static constexpr float kScrollAxisPerNotch = 0.1f;
  // An analogue action (trigger, stick) counts as held from here.
  static constexpr float kHeldThreshold = 0.5f;

  // Puts a new input system into engine.modules().input. With useSdl it polls SDL (and opens game
  // controllers); without, only scripted input feeds it (headless runs and tests).
  static InputSystem& Install(Engine& engine, bool useSdl);
  // The engine's input system, or nullptr when none (or another kind) is installed.
  static InputSystem* Of(Engine& engine);

  InputSystem(Engine& engine, bool useSdl);
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  void PollEvents(Engine& engine) override;

  // Sees every SDL event PollEvents reads (an SDL_Event*), before the input system handles it:
  // the window glue uses it for window events.
  std::function<void(const void* sdlEvent)> onRawEvent;
  // The window's size in points as its owner knows it (SDL's own figure when unset), for turning
  // mouse positions into drawable pixels.
  std::function<glm::ivec2()> windowPointSize;

  ScriptedInput& scripted() { return scripted_; }
  bool usesSdl() const { return useSdl_; }

  // Keyboard.
  bool GetKey(Key key) const { return keyHeld_[Index(key)]; }
  bool GetKeyDown(Key key) const { return keyDown_[Index(key)]; }
  bool GetKeyUp(Key key) const { return keyUp_[Index(key)]; }
  bool anyKey() const;

  // Mouse.
  glm::vec2 mousePosition() const { return mousePosition_; }
  glm::vec2 mouseDelta() const { return mouseDelta_; }
  bool GetMouseButton(MouseButton b) const { return mouseHeld_[Index(b)]; }
  bool GetMouseButtonDown(MouseButton b) const { return mouseDown_[Index(b)]; }
  bool GetMouseButtonUp(MouseButton b) const { return mouseUp_[Index(b)]; }
  // Wheel notches this frame; y > 0 is away from the user.
  glm::vec2 wheel() const { return wheel_; }

  // "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Horizontal" (= Steer), "Vertical" (= Gas − Brake).
  // An unknown name reads 0 and is logged once.
  float GetAxis(std::string_view name) const;

  // Touches in the order they began; Ended and Cancelled ones are listed for the frame they ended in.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const;
  const Touch* FindTouch(int fingerId) const;

  const PrimaryPointer& primaryPointer() const { return primary_; }

  // Game controllers, in the order they were connected.
  const std::vector<ControllerState>& controllers() const { return controllers_; }
  int controllerCount() const { return static_cast<int>(controllers_.size()); }
  // Across all connected controllers.
  bool GetControllerButton(ControllerButton b) const;
  bool GetControllerButtonDown(ControllerButton b) const;
  // The strongest value among the connected controllers (dead zone applied).
  float GetControllerAxis(ControllerAxis axis) const;

  // Named actions, combining keyboard and controllers: the strongest source wins. Steer −1..1,
  // the others 0..1.
  float ActionValue(Action a) const { return actionValue_[Index(a)]; }
  // The action from one kind of binding alone, combined the same way: the digital ones (keys and
  // controller buttons: whole steps, 0 or ±1) or the analogue ones (triggers and sticks: a range).
  float ActionValue(Action a, SourceKind kind) const {
    return (kind == SourceKind::Digital ? digitalValue_ : analogueValue_)[Index(a)];
  }
  bool ActionHeld(Action a) const { return actionHeld_[Index(a)]; }
  bool ActionPressed(Action a) const { return actionPressed_[Index(a)]; }
  bool ActionReleased(Action a) const { return actionReleased_[Index(a)]; }
  // Whether the device has an accelerometer for tilt steering: SDL's sensors in a window (asked
  // once), none headless unless SetAccelerometerPresent says otherwise (which also overrides SDL).
  bool hasAccelerometer() const;
  void SetAccelerometerPresent(bool present) { accelerometer_ = present ? 1 : 0; }
  // The accelerometer's reading in m/s², in the device's frame (x to the right of the screen, y up
  // it, z out of it; a phone lying flat reads about (0, 0, 9.8)); 0 without one. Read from SDL each
  // frame in a window; SetAcceleration gives it instead (scripted tilt, which SDL then leaves alone).
  glm::vec3 acceleration() const { return acceleration_; }
  void SetAcceleration(glm::vec3 metresPerSecond2) {
    acceleration_ = metresPerSecond2;
    accelerationScripted_ = true;
  }

  // Shakes every connected controller: the low- and high-frequency motors at 0..1 for `seconds`.
  // In a window SDL carries it to the pads that can rumble; every request is also kept (the last
  // kRumbleKept), so a headless run can see what the game asked for.
  struct RumbleRequest {
    float low = 0.0f;
    float high = 0.0f;
    float seconds = 0.0f;
  };
  static constexpr std::size_t kRumbleKept = 32;
  void Rumble(float low, float high, float seconds);
  const std::vector<RumbleRequest>& rumbleRequests() const { return rumbles_; }

  const std::vector<ActionBinding>& bindings() const { return bindings_; }
  void SetBindings(std::vector<ActionBinding> bindings) { bindings_ = std::move(bindings); }

  // Starts or stops the platform's text input (SDL's, which also shows a touch device's on-screen
  // keyboard) while a text field wants typing. A desktop's SDL has it on from the start; a phone's
  // shows no keyboard until asked.
  void SetTextInput(bool on);
  bool textInputOn() const { return textInputOn_; }
  // UTF-8 typed this frame.
  const std::string& typedText() const { return typedText_; }
  // Backspace presses this frame, auto-repeats included: holding Backspace keeps deleting.
  int backspaces() const { return backspaces_; }

 private:
  template <class E>
  static std::size_t Index(E e) {
    return static_cast<std::size_t>(e);
  }

  void BeginFrame();
  void Apply(const InputEvent& event);
  void ApplyTouch(const InputEvent& event);
  void ApplyController(const InputEvent& event);
  void ReleaseEverything();
  void UpdatePrimaryPointer();
  void UpdateActions();
  ControllerState* FindController(int id);

  // SDL side (InputSystem.cpp only).
  void PollSdl(Engine& engine);
  void ReadSdlAccelerometer();
  void OpenSdlController(int deviceIndex);
  void CloseSdlController(int instanceId);
  int FingerIdFor(std::int64_t sdlFinger, bool create);

  Engine& engine_;
  bool useSdl_;
  bool textInputOn_ = false;
  bool sdlReady_ = false;
  mutable int accelerometer_ = -1;  // -1 not asked yet, 0 none, 1 present
  glm::vec3 acceleration_{0.0f};
  bool accelerationScripted_ = false;
  void* sdlAccelerometer_ = nullptr;  // SDL_Sensor*, opened on the first read
  ScriptedInput scripted_;

  std::array<bool, kKeyCount> keyHeld_{}, keyDown_{}, keyUp_{};
  glm::vec2 mousePosition_{0.0f};
  glm::vec2 mouseDelta_{0.0f};
  std::array<bool, kMouseButtonCount> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  glm::vec2 wheel_{0.0f};
  std::vector<Touch> touches_;
  PrimaryPointer primary_;
  std::vector<ControllerState> controllers_;
  std::string typedText_;
  int backspaces_ = 0;

  std::vector<ActionBinding> bindings_;
  std::array<float, kActionCount> actionValue_{}, digitalValue_{}, analogueValue_{};
  std::array<bool, kActionCount> actionHeld_{}, actionPressed_{}, actionReleased_{};

  std::vector<RumbleRequest> rumbles_;
  std::map<int, void*> sdlControllers_;     // instance id -> SDL_GameController*
  std::map<std::int64_t, int> sdlFingers_;  // SDL finger id -> our small finger id
  mutable std::set<std::string, std::less<>> warnedAxes_;
};

}  // namespace platform::input
