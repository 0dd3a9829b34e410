// InputSystem: frame state, named actions and the SDL event source. Every SDL call of the input layer
// lives in this file.

#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Engine.h"

namespace platform::input {

namespace {

using Type = InputEvent::Type;
// Turns device events into input state that holds for one frame. PollEvents clears the last
// frame's changes, feeds SDL events and then scripted ones through the same Apply, and finally
// derives the primary pointer and the named actions from the result. Held flags carry over between
// frames, while down and up flags, deltas and typed text start afresh. The constructor starts SDL
// only on request, so scripted events can drive the same state without it. Opened SDL pads are
// kept in their own map, under the same ids as the controller states.
constexpr const char* kLog = "input";

// Scancodes name physical positions, so WASD stays in place on other keyboard layouts. The ranges
// need Key to list A to Z, Num1 to Num9 and F1 to F12 without gaps: D is three past A in both
// enums. SDL puts 0 after 9, so it has its own case below.
Key KeyFromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Enter;
    case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_INSERT: return Key::Insert;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    default: return Key::Unknown;
  }
}

bool ButtonFromSdl(Uint8 b, ControllerButton& out) {
  if (b >= kControllerButtonCount) return false;  // paddles, touchpad, misc: not used by the game
  out = static_cast<ControllerButton>(b);         // SDL's order is ours (A, B, X, Y, Back, ...)
  return true;
}

bool AxisFromSdl(Uint8 a, ControllerAxis& out) {
  if (a >= kControllerAxisCount) return false;
  out = static_cast<ControllerAxis>(a);  // LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight
  return true;
}

// SDL numbers mouse buttons from 1, so they are mapped one by one. Other buttons, such as the side
// ones, return false and leave out untouched.
bool MouseButtonFromSdl(Uint8 b, MouseButton& out) {
  switch (b) {
    case SDL_BUTTON_LEFT: out = MouseButton::Left; return true;
    case SDL_BUTTON_MIDDLE: out = MouseButton::Middle; return true;
    case SDL_BUTTON_RIGHT: out = MouseButton::Right; return true;
    default: return false;
  }
}

// Rules out both sentinels, so a key that passes can be used as an index into the key arrays.
bool IsValidKey(Key key) { return key > Key::Unknown && key < Key::Count; }

}  // namespace

InputSystem& InputSystem::Install(Engine& engine, bool useSdl) {
  auto system = std::make_unique<InputSystem>(engine, useSdl);
  // Moving the unique_ptr does not move the object, so this reference stays good for as long as
  // the engine's module slot keeps this system.
  InputSystem& ref = *system;
  engine.modules().input = std::move(system);
  return ref;
}

void InputSystem::SetTextInput(bool on) {
  // The wish is recorded even without SDL, so scripted runs keep the same flag.
  textInputOn_ = on;
  if (!useSdl_) return;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

// Gives null when the slot is empty or holds some other kind of input module.
InputSystem* InputSystem::Of(Engine& engine) { return dynamic_cast<InputSystem*>(engine.modules().input.get()); }

InputSystem::InputSystem(Engine& engine, bool useSdl) : engine_(engine), useSdl_(useSdl), bindings_(DefaultBindings()) {
  if (!useSdl_) return;
  // Game controllers need the joystick subsystem; without them the keyboard and mouse still work.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    engine_.log().Error(kLog, "SDL events unavailable ({}); only scripted input will be read", SDL_GetError());
    return;
  }
  // Set as soon as events work, before controllers are tried, so a failure there still leaves
  // keyboard, mouse and touch polled. The destructor also uses this flag to know whether there is
  // anything to shut down.
  sdlReady_ = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    engine_.log().Warn(kLog, "game controllers unavailable ({}); keyboard, mouse and touch only", SDL_GetError());
  }
  // Already connected pads arrive as SDL_CONTROLLERDEVICEADDED events at the first poll.
}

bool InputSystem::hasAccelerometer() const {
  // Negative means not looked for yet; 0 and 1 are the remembered answers. The sensor subsystem is
  // therefore started only when someone first asks, and a sensor plugged in later is not noticed.
  if (accelerometer_ < 0) {
    accelerometer_ = 0;
    if (sdlReady_ && (SDL_WasInit(SDL_INIT_SENSOR) != 0 || SDL_InitSubSystem(SDL_INIT_SENSOR) == 0)) {
      for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = 1;
    }
  }
  return accelerometer_ == 1;
}

void InputSystem::ReadSdlAccelerometer() {
  if (!hasAccelerometer()) return;
  // Opened on the first read and kept open. When several accelerometers exist, the first one that
  // opens is used.
  if (sdlAccelerometer_ == nullptr) {
    for (int i = 0; i < SDL_NumSensors() && sdlAccelerometer_ == nullptr; ++i)
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sdlAccelerometer_ = SDL_SensorOpen(i);
    if (sdlAccelerometer_ == nullptr) {
      engine_.log().Warn(kLog, "the accelerometer would not open ({}); tilt reads level", SDL_GetError());
      // Remembering "none" makes the next frame return at the top, so the open is not retried and
      // the warning is not repeated every frame.
      accelerometer_ = 0;
      return;
    }
  }
  float data[3] = {0.0f, 0.0f, 0.0f};
  // A failed read keeps the previous acceleration instead of dropping to zero.
  if (SDL_SensorGetData(static_cast<SDL_Sensor*>(sdlAccelerometer_), data, 3) == 0)
    acceleration_ = {data[0], data[1], data[2]};
}

// Sensor and pad handles are closed before the subsystems they belong to. The sensor and
// controller parts are optional and may never have started, hence the WasInit tests; events were
// started first and go last.
InputSystem::~InputSystem() {
  if (!sdlReady_) return;
  if (sdlAccelerometer_ != nullptr) SDL_SensorClose(static_cast<SDL_Sensor*>(sdlAccelerometer_));
  if (SDL_WasInit(SDL_INIT_SENSOR)) SDL_QuitSubSystem(SDL_INIT_SENSOR);
  for (auto& [id, handle] : sdlControllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(handle));
  sdlControllers_.clear();
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// The order matters. Clearing must come before any event, and the pointer and actions must come
// after all of them, because they are computed from the finished state. Scripted events are
// applied after SDL's, so for the same key they have the last word in a frame.
void InputSystem::PollEvents(Engine& engine) {
  BeginFrame();
  if (sdlReady_) PollSdl(engine);
  // Once a script has supplied an acceleration, the device must not overwrite it.
  if (sdlReady_ && !accelerationScripted_) ReadSdlAccelerometer();
  for (const InputEvent& e : scripted_.TakeQueued()) Apply(e);
  UpdatePrimaryPointer();
  UpdateActions();
}

void InputSystem::BeginFrame() {
  keyDown_.fill(false);
  keyUp_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  mouseDelta_ = {0.0f, 0.0f};
  wheel_ = {0.0f, 0.0f};
  typedText_.clear();
  backspaces_ = 0;
  // Finished touches are removed here and not when the finger lifts, so callers have one whole
  // frame in which to see the Ended or Cancelled phase.
  std::erase_if(touches_, [](const Touch& t) { return !t.active(); });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0.0f, 0.0f};
    t.beganThisFrame = false;
  }
  for (ControllerState& c : controllers_) {
    c.down.fill(false);
    c.up.fill(false);
  }
}

void InputSystem::Apply(const InputEvent& e) {
  switch (e.type) {
    case Type::KeyDown:
    case Type::KeyUp: {
      if (!IsValidKey(e.key)) {
        engine_.log().Warn(kLog, "key event for an unknown key ({}) ignored", static_cast<int>(e.key));
        return;
      }
      const std::size_t i = Index(e.key);
      if (e.type == Type::KeyDown) {
        if (e.key == Key::Backspace) ++backspaces_;  // repeats count: holding Backspace keeps deleting
        // SDL and scripted events share these flags, so a second press of a key that is already
        // held must not raise the down flag again. A key that goes down and up within one frame
        // leaves both flags set.
        if (e.repeat || keyHeld_[i]) return;
        keyHeld_[i] = true;
        keyDown_[i] = true;
      } else if (keyHeld_[i]) {
        keyHeld_[i] = false;
        keyUp_[i] = true;
      }
      return;
    }
    case Type::MouseMove:
      // A single NaN stored in mousePosition_ would spoil the next delta as well, so the event is
      // dropped before it touches any state.
      if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) {
        engine_.log().Warn(kLog, "mouse moved to a non-finite position; ignored");
        return;
      }
      // Deltas add up over the frame: moves from (10, 10) to (14, 10) and on to (15, 12) give (5,
      // 2).
      mouseDelta_ += e.position - mousePosition_;
      mousePosition_ = e.position;
      return;
    case Type::MouseButtonDown:
    case Type::MouseButtonUp: {
      // A click brings the pointer along, so it lands in the right place even with no move event
      // before it. A bad position is skipped, but the button change below still counts.
      if (e.hasPosition && std::isfinite(e.position.x) && std::isfinite(e.position.y)) {
        mouseDelta_ += e.position - mousePosition_;
        mousePosition_ = e.position;
      }
      const std::size_t i = Index(e.mouseButton);
      if (i >= kMouseButtonCount) return;
      if (e.type == Type::MouseButtonDown && !mouseHeld_[i]) {
        mouseHeld_[i] = true;
        mouseDown_[i] = true;
      } else if (e.type == Type::MouseButtonUp && mouseHeld_[i]) {
        mouseHeld_[i] = false;
        mouseUp_[i] = true;
      }
      return;
    }
    case Type::Wheel:
      if (std::isfinite(e.wheel.x) && std::isfinite(e.wheel.y)) wheel_ += e.wheel;
      return;
    case Type::TouchBegan:
    case Type::TouchMoved:
    case Type::TouchEnded:
    case Type::TouchCancelled: ApplyTouch(e); return;
    case Type::ControllerAdded:
    case Type::ControllerRemoved:
    case Type::ControllerButtonDown:
    case Type::ControllerButtonUp:
    case Type::ControllerAxisMotion: ApplyController(e); return;
    case Type::Text: typedText_ += e.text; return;
    case Type::FocusLost: ReleaseEverything(); return;
  }
}

// A touch is created by TouchBegan, updated while active, and marked finished by an end or cancel;
// BeginFrame removes it later. Events that don't fit this life cycle are logged and dropped, apart
// from a second begin for a live finger, which falls through to the move code.
void InputSystem::ApplyTouch(const InputEvent& e) {
  if (e.hasPosition && (!std::isfinite(e.position.x) || !std::isfinite(e.position.y))) {
    engine_.log().Warn(kLog, "touch {} at a non-finite position; ignored", e.id);
    return;
  }
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.id; });
  // A finger lifted earlier this frame can come down again only next frame; until then it is a new
  // event for a finished touch and is dropped rather than reviving it.
  const bool live = it != touches_.end() && it->active();
  if (e.type == Type::TouchBegan) {
    if (live) {
      engine_.log().Warn(kLog, "touch {} began while already down; treated as a move", e.id);
    } else if (it != touches_.end()) {
      engine_.log().Warn(kLog, "touch {} began again in the frame it ended; ignored", e.id);
      return;
    } else {
      Touch t;
      t.fingerId = e.id;
      t.position = t.startPosition = e.position;
      t.phase = TouchPhase::Began;
      // Kept apart from phase because an end in the same frame replaces Began with Ended. The flag
      // survives, so a very quick tap still counts as pressed in UpdatePrimaryPointer.
      t.beganThisFrame = true;
      touches_.push_back(t);
      return;
    }
  }
  if (!live) {
    engine_.log().Warn(kLog, "event for touch {} that is not down; ignored", e.id);
    return;
  }
  Touch& t = *it;
  if (e.hasPosition) {
    // Measured from the last position and added up, so several moves in one frame give the whole
    // distance.
    t.deltaPosition += e.position - t.position;
    t.position = e.position;
  }
  switch (e.type) {
    case Type::TouchBegan:
    case Type::TouchMoved:
      // A new touch stays Began for its entire first frame, even if it moves; its delta still
      // shows the movement.
      if (t.phase != TouchPhase::Began && t.deltaPosition != glm::vec2(0.0f)) t.phase = TouchPhase::Moved;
      break;
    case Type::TouchEnded: t.phase = TouchPhase::Ended; break;
    case Type::TouchCancelled: t.phase = TouchPhase::Cancelled; break;
    default: break;
  }
}

// The pointer leads into controllers_, so adding or removing a controller makes it invalid.
ControllerState* InputSystem::FindController(int id) {
  for (ControllerState& c : controllers_)
    if (c.id == id) return &c;
  return nullptr;
}

void InputSystem::ApplyController(const InputEvent& e) {
  if (e.type == Type::ControllerAdded) {
    if (FindController(e.id) != nullptr) return;  // SDL reports pads open at start-up twice at times
    ControllerState c;
    c.id = e.id;
    c.name = e.text.empty() ? "Controller" : e.text;
    controllers_.push_back(std::move(c));
    // The name is read from the stored entry because c has just been moved from.
    engine_.log().Info(kLog, "controller {} connected: {}", e.id, controllers_.back().name);
    return;
  }
  ControllerState* c = FindController(e.id);
  if (c == nullptr) {
    engine_.log().Warn(kLog, "event for controller {} that is not connected; ignored", e.id);
    return;
  }
  switch (e.type) {
    case Type::ControllerRemoved:
      // Logged before the erase, since c points at the entry that is about to go.
      engine_.log().Info(kLog, "controller {} disconnected: {}", e.id, c->name);
      std::erase_if(controllers_, [&](const ControllerState& s) { return s.id == e.id; });
      return;
    case Type::ControllerButtonDown:
    case Type::ControllerButtonUp: {
      const std::size_t i = Index(e.button);
      if (i >= kControllerButtonCount) return;
      const bool down = e.type == Type::ControllerButtonDown;
      // Both tests compare with the old held value, so held must be written after them. A repeated
      // down or up event changes nothing.
      if (down && !c->held[i]) c->down[i] = true;
      if (!down && c->held[i]) c->up[i] = true;
      c->held[i] = down;
      return;
    }
    case Type::ControllerAxisMotion: {
      const std::size_t i = Index(e.axis);
      if (i >= kControllerAxisCount) return;
      if (!std::isfinite(e.value)) {
        engine_.log().Warn(kLog, "controller {} axis {} sent a non-finite value; ignored", e.id,
                           ControllerAxisName(e.axis));
        return;
      }
      const bool trigger = e.axis == ControllerAxis::TriggerLeft || e.axis == ControllerAxis::TriggerRight;
      // The raw value is stored, and Axis applies the dead zone when it is read. Triggers have no
      // negative side, so their lower limit is 0.
      c->rawAxes[i] = std::clamp(e.value, trigger ? 0.0f : -1.0f, 1.0f);
      return;
    }
    default: return;
  }
}

void InputSystem::ReleaseEverything() {
  // Keys released while another window has focus never reach us: without this a car keeps
  // accelerating after an Alt+Tab.
  for (std::size_t i = 0; i < kKeyCount; ++i)
    if (keyHeld_[i]) keyHeld_[i] = false, keyUp_[i] = true;
  for (std::size_t i = 0; i < kMouseButtonCount; ++i)
    if (mouseHeld_[i]) mouseHeld_[i] = false, mouseUp_[i] = true;
}

// Offers one pointer for mouse and touch alike. Touches are appended and removed without
// reordering, so front() is the oldest still listed. The mouse is ignored while any touch is
// listed, including the frame in which it lifts. When the oldest goes, the next finger takes over
// without reading as pressed, unless it also began this frame.
void InputSystem::UpdatePrimaryPointer() {
  PrimaryPointer p;
  if (!touches_.empty()) {
    const Touch& t = touches_.front();
    p.position = t.position;
    p.delta = t.deltaPosition;
    p.held = t.active();
    p.pressed = t.beganThisFrame;
    p.released = !t.active();
    p.isTouch = true;
    p.fingerId = t.fingerId;
  } else {
    p.position = mousePosition_;
    p.delta = mouseDelta_;
    p.held = mouseHeld_[Index(MouseButton::Left)];
    p.pressed = mouseDown_[Index(MouseButton::Left)];
    p.released = mouseUp_[Index(MouseButton::Left)];
  }
  primary_ = p;
}

// Computes each action from the state Apply left behind. Each device's bindings are summed, each
// sum is clamped to the action's range, and the strongest device is chosen. Pressed and released
// then come from comparing with last frame's held flag, so this must run once per frame.
void InputSystem::UpdateActions() {
  // One device's sums for an action: all its bindings, and each kind alone.
  struct Sums {
    float all = 0.0f, digital = 0.0f, analogue = 0.0f;
    void Add(SourceKind kind, float v) {
      all += v;
      (kind == SourceKind::Digital ? digital : analogue) += v;
    }
  };
  for (std::size_t a = 0; a < kActionCount; ++a) {
    const Action action = static_cast<Action>(a);
    const float lo = IsTwoSided(action) ? -1.0f : 0.0f;
    // Per device: keys (and buttons) of one device add up, so A and D together cancel; across
    // devices the strongest wins, so a resting pad never dampens the keyboard.
    Sums keyboard;
    bool anyDown = false, anyUp = false;
    // One entry per connected pad, in the order of controllers_, so two pads never add up with
    // each other.
    std::vector<Sums> pads(controllers_.size());
    for (const ActionBinding& b : bindings_) {
      if (b.action != action) continue;
      switch (b.source) {
        case ActionBinding::Source::Key:
          if (!IsValidKey(b.key)) break;
          // W and Up together sum to 2 for Gas, which the clamp below turns into 1.
          if (GetKey(b.key)) keyboard.Add(b.kind(), b.direction);
          // Down and up flags are gathered apart from the sums, because a tap that is already over
          // adds nothing to the value. Axis bindings have no such flags and press an action only
          // through the threshold.
          anyDown |= GetKeyDown(b.key);
          anyUp |= GetKeyUp(b.key);
          break;
        case ActionBinding::Source::ControllerButton:
          for (std::size_t c = 0; c < controllers_.size(); ++c) {
            if (controllers_[c].Held(b.button)) pads[c].Add(b.kind(), b.direction);
            anyDown |= controllers_[c].Down(b.button);
            anyUp |= controllers_[c].Up(b.button);
          }
          break;
        case ActionBinding::Source::ControllerAxis:
          for (std::size_t c = 0; c < controllers_.size(); ++c)
            pads[c].Add(b.kind(), b.direction * controllers_[c].Axis(b.axis));
          break;
      }
    }
    // Clamping comes before comparing, so a sum beyond the range gains no advantage. The
    // comparison is strict and the keyboard goes first, so it wins ties: A at -1 against a stick
    // at 1 steers -1.
    auto strongest = [&](float Sums::*part) {
      float value = std::clamp(keyboard.*part, lo, 1.0f);
      for (const Sums& pad : pads) {
        const float v = std::clamp(pad.*part, lo, 1.0f);
        if (std::fabs(v) > std::fabs(value)) value = v;
      }
      return value;
    };
    const float value = strongest(&Sums::all);
    // Each kind is chosen on its own, not split out of value. With W held and the right trigger
    // reading 0.5, Gas is 1, its digital part 1 and its analogue part 0.5.
    digitalValue_[a] = strongest(&Sums::digital);
    analogueValue_[a] = strongest(&Sums::analogue);
    const bool wasHeld = actionHeld_[a];
    // Held depends on the size of the combined value, not on whether a key is down. With A held,
    // adding D brings Steer to 0, and the action counts as released while both keys are still
    // down.
    const bool held = std::fabs(value) >= kHeldThreshold;
    actionValue_[a] = value;
    actionHeld_[a] = held;
    // A tap that goes down and up within one frame still presses (and releases) the action once.
    actionPressed_[a] = !wasHeld && (held || anyDown);
    // The second case is the tap that began and ended within this frame: nothing was held before
    // or after, yet both flags were seen.
    actionReleased_[a] = !held && (wasHeld || (anyDown && anyUp));
  }
}

bool InputSystem::anyKey() const {
  return std::any_of(keyHeld_.begin(), keyHeld_.end(), [](bool b) { return b; });
}

// Mouse names read the primary pointer, so a finger drag moves them too. Screen y grows downwards,
// and the minus sign makes an upward move positive. Vertical combines two actions: gas 1 with
// brake 0.25 gives 0.75.
float InputSystem::GetAxis(std::string_view name) const {
  if (name == "Mouse X") return primary_.delta.x * kPointerAxisPerPixel;
  if (name == "Mouse Y") return -primary_.delta.y * kPointerAxisPerPixel;
  if (name == "Mouse ScrollWheel") return wheel_.y * kScrollAxisPerNotch;
  if (name == "Horizontal") return ActionValue(Action::Steer);
  if (name == "Vertical") return ActionValue(Action::Gas) - ActionValue(Action::Brake);
  // Each unknown name is remembered, so code that asks every frame logs one warning and not a
  // stream of them.
  if (warnedAxes_.find(name) == warnedAxes_.end()) {
    warnedAxes_.emplace(name);
    engine_.log().Warn(kLog, "unknown input axis \"{}\" reads 0", name);
  }
  return 0.0f;
}

const Touch& InputSystem::GetTouch(int index) const {
  // Static, so the reference returned for a bad index stays valid after the call. A reference to a
  // real touch points into touches_ and should not be kept past the next poll.
  static const Touch kNone{};
  if (index < 0 || index >= touchCount()) {
    engine_.log().Warn(kLog, "GetTouch({}) with {} touches; an empty touch is returned", index, touchCount());
    return kNone;
  }
  return touches_[static_cast<std::size_t>(index)];
}

// May return a touch that ended this frame, since those stay listed until the next BeginFrame;
// null means the finger is not listed at all.
const Touch* InputSystem::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool InputSystem::GetControllerButton(ControllerButton b) const {
  return std::any_of(controllers_.begin(), controllers_.end(), [&](const ControllerState& c) { return c.Held(b); });
}

bool InputSystem::GetControllerButtonDown(ControllerButton b) const {
  return std::any_of(controllers_.begin(), controllers_.end(), [&](const ControllerState& c) { return c.Down(b); });
}

// The reading furthest from 0 wins with its sign kept: pads at 0.5 and -0.8 give -0.8. With no pad
// connected the result is 0.
float InputSystem::GetControllerAxis(ControllerAxis axis) const {
  float best = 0.0f;
  for (const ControllerState& c : controllers_) {
    const float v = c.Axis(axis);
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

// ---- SDL source -------------------------------------------------------------------------------------

int InputSystem::FingerIdFor(std::int64_t sdlFinger, bool create) {
  if (auto it = sdlFingers_.find(sdlFinger); it != sdlFingers_.end()) return it->second;
  // A move or lift of a finger whose landing was never seen gets -1, and PollSdl drops the event.
  if (!create) return -1;
  // SDL finger ids are large and device-specific; the game wants small ones like a phone gives. A
  // touch lifted this frame is still listed under its id until the next, so a finger landing in the
  // same frame takes another id rather than being mistaken for the lifted one.
  auto taken = [&](int candidate) {
    return std::any_of(sdlFingers_.begin(), sdlFingers_.end(),
                       [&](const auto& kv) { return kv.second == candidate; }) ||
           std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == candidate; });
  };
  // The lowest free id is taken: with 0 and 2 in use, the next finger gets 1.
  int id = 0;
  while (taken(id)) ++id;
  sdlFingers_[sdlFinger] = id;
  return id;
}

void InputSystem::OpenSdlController(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (pad == nullptr) {
    engine_.log().Warn(kLog, "controller {} could not be opened: {}", deviceIndex, SDL_GetError());
    return;
  }
  // The device index is good only for opening. Later SDL events carry the instance id, so that is
  // the key for both the handle map and the controller state.
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (sdlControllers_.count(id) != 0) {
    // SDL counts opens of the same pad, so this extra open needs its own close; the first handle
    // stays usable.
    SDL_GameControllerClose(pad);  // the same pad announced twice
    return;
  }
  sdlControllers_[id] = pad;
  InputEvent e;
  e.type = Type::ControllerAdded;
  e.id = id;
  const char* name = SDL_GameControllerName(pad);
  e.text = name != nullptr ? name : "Controller";
  // The state entry is created by Apply, just as for a scripted controller.
  Apply(e);
}

// Cleans the request, records it and, with SDL, sends it to every open pad. Non-finite values
// become 0, strengths are limited to 0..1 and the time to 5 seconds.
void InputSystem::Rumble(float low, float high, float seconds) {
  const auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
  const RumbleRequest request{
      .low = unit(low), .high = unit(high), .seconds = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, 5.0f) : 0.0f};
  // Requests are recorded even without SDL, and the oldest is dropped at the limit so the list
  // cannot grow without end.
  if (rumbles_.size() >= kRumbleKept) rumbles_.erase(rumbles_.begin());
  rumbles_.push_back(request);
  if (!useSdl_ || request.seconds <= 0.0f) return;
  // SDL takes motor strength as 16 bits, so 1 becomes 65535 and 0.5 rounds to 32768.
  const auto motor = [](float v) { return static_cast<Uint16>(std::lround(v * 65535.0f)); };
  const auto ms = static_cast<Uint32>(std::lround(request.seconds * 1000.0f));
  for (const auto& [id, handle] : sdlControllers_)
    SDL_GameControllerRumble(static_cast<SDL_GameController*>(handle), motor(request.low), motor(request.high), ms);
}

void InputSystem::CloseSdlController(int instanceId) {
  auto it = sdlControllers_.find(instanceId);
  // A pad that was never opened, or is already closed, has no entry and needs no removal event.
  if (it == sdlControllers_.end()) return;
  SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
  sdlControllers_.erase(it);
  InputEvent e;
  e.type = Type::ControllerRemoved;
  e.id = instanceId;
  Apply(e);
}

void InputSystem::PollSdl(Engine& engine) {
  const glm::vec2 screen = engine.screenSize();
  // Mouse events come in window points; the game works in drawable pixels (they differ on HiDPI).
  auto toPixels = [&](Uint32 windowId, float x, float y) {
    glm::vec2 scale{1.0f};
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
      int w = 0, h = 0;
      // When set, this callback replaces SDL's own window size as the measure for mouse positions.
      if (windowPointSize) {
        const glm::ivec2 points = windowPointSize();
        w = points.x, h = points.y;
      } else {
        SDL_GetWindowSize(window, &w, &h);
      }
      // With a window 800 points wide and a 1600 pixel screen, x = 100 becomes 200. A window
      // without size keeps the scale at 1, which avoids dividing by zero.
      if (w > 0 && h > 0) scale = screen / glm::vec2(static_cast<float>(w), static_cast<float>(h));
    }
    return glm::vec2(x, y) * scale;
  };

  SDL_Event ev;
  while (SDL_PollEvent(&ev) != 0) {
    // Called before any filtering, so the listener also sees events that the switch below ignores.
    if (onRawEvent) onRawEvent(&ev);
    InputEvent e;
    switch (ev.type) {
      case SDL_QUIT: engine.RequestQuit(); break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          e.type = Type::FocusLost;
          Apply(e);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        e.type = ev.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
        e.key = KeyFromScancode(ev.key.keysym.scancode);
        e.repeat = ev.key.repeat != 0;
        // Keys the game does not map are dropped quietly here; passing them on would make Apply
        // log a warning for each press.
        if (e.key != Key::Unknown) Apply(e);
        break;
      case SDL_TEXTINPUT:
        e.type = Type::Text;
        e.text = ev.text.text;
        Apply(e);
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a touch; the touch itself counts
        e.type = Type::MouseMove;
        e.position = toPixels(ev.motion.windowID, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
        Apply(e);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // The button is written straight into e, so the event is ready once its type and position
        // are set.
        if (ev.button.which == SDL_TOUCH_MOUSEID || !MouseButtonFromSdl(ev.button.button, e.mouseButton)) break;
        e.type = ev.type == SDL_MOUSEBUTTONDOWN ? Type::MouseButtonDown : Type::MouseButtonUp;
        e.position = toPixels(ev.button.windowID, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
        Apply(e);
        break;
      case SDL_MOUSEWHEEL: {
        if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
        // With flipped ("natural") scrolling SDL reports the opposite sign, so multiplying by -1
        // restores y > 0 as away from the user.
        const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        e.type = Type::Wheel;
        e.wheel = glm::vec2(ev.wheel.preciseX, ev.wheel.preciseY) * flip;
        Apply(e);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // SDL's copy of the mouse
        const bool down = ev.type == SDL_FINGERDOWN;
        // Only a landing finger may create an id; moves and lifts must find an existing one.
        e.id = FingerIdFor(static_cast<std::int64_t>(ev.tfinger.fingerId), down);
        if (e.id < 0) break;
        e.type = down ? Type::TouchBegan : ev.type == SDL_FINGERUP ? Type::TouchEnded : Type::TouchMoved;
        e.position = glm::vec2(ev.tfinger.x, ev.tfinger.y) * screen;  // SDL gives 0..1
        // SDL may reuse its finger id after a lift, so the mapping goes now. e.id already holds
        // the small id, which Apply still needs, and the ended touch keeps that id reserved until
        // the next frame.
        if (ev.type == SDL_FINGERUP) sdlFingers_.erase(static_cast<std::int64_t>(ev.tfinger.fingerId));
        Apply(e);
        break;
      }
      // The same field means different things in these two events: a device index when a pad is
      // added, an instance id when it is removed.
      case SDL_CONTROLLERDEVICEADDED: OpenSdlController(ev.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: CloseSdlController(ev.cdevice.which); break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (!ButtonFromSdl(ev.cbutton.button, e.button)) break;
        e.type = ev.type == SDL_CONTROLLERBUTTONDOWN ? Type::ControllerButtonDown : Type::ControllerButtonUp;
        e.id = ev.cbutton.which;
        Apply(e);
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (!AxisFromSdl(ev.caxis.axis, e.axis)) break;
        e.type = Type::ControllerAxisMotion;
        e.id = ev.caxis.which;
        // SDL's range is -32768..32767. Dividing by 32767 makes the top exactly 1, and the lowest
        // value, about -1.00003, is raised to -1.
        e.value = std::max(-1.0f, static_cast<float>(ev.caxis.value) / 32767.0f);
        Apply(e);
        break;
      default: break;
    }
  }
}

}  // namespace platform::input
