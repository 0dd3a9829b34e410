/*
 * Drives the input system one frame at a time and checks the snapshot each frame leaves. Most
 * tests queue scripted events, run one engine frame with Frame(), then read keys, touches, axes,
 * the pointer or actions; queued events show only after that call, so each has to be scripted
 * ahead of the frame meant to carry it. The two SDL tests build an engine of their own and push
 * events into SDL's queue instead, skipping themselves when SDL's event subsystem is not running.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "InputTestSupport.h"
#include "platform/core/Behaviour.h"
#include "platform/log/Log.h"

namespace {

using platform::input::InputSystem;
using platform::input::Key;
using platform::input::MouseButton;
using platform::input::TouchPhase;

class InputSystemTest : public inputtest::InputTest {};

// What a behaviour sees in its Update: the same snapshot the test reads after the frame.
struct KeyWatcher : platform::Behaviour {
  // One entry per Update, so an index is a frame counted from the component's creation.
  std::vector<bool> downs;
  void Update() override { downs.push_back(InputSystem::Of(engine())->GetKeyDown(Key::W)); }
};

TEST_F(InputSystemTest, KeyGoesDownIsHeldAndComesUpOnTheRightFrames) {
  // Added before the first Frame(), so its Update runs in all four frames that are compared later.
  auto& watcher = scene().CreateObject("Watcher").AddComponent<KeyWatcher>();
  script().KeyDown(Key::W);
  EXPECT_FALSE(input.GetKey(Key::W)) << "scripted events wait for the next frame";
  Frame();
  EXPECT_TRUE(input.GetKeyDown(Key::W));
  EXPECT_TRUE(input.GetKey(Key::W));
  EXPECT_FALSE(input.GetKeyUp(Key::W));

  script().KeyDown(Key::W, /*repeat=*/true);  // auto-repeat is not a new press
  Frame();
  EXPECT_FALSE(input.GetKeyDown(Key::W));
  EXPECT_TRUE(input.GetKey(Key::W));

  script().KeyUp(Key::W);
  Frame();
  EXPECT_TRUE(input.GetKeyUp(Key::W));
  EXPECT_FALSE(input.GetKey(Key::W));
  // A frame without events has to clear the up edge, which lasts one frame just as the down edge
  // does.
  Frame();
  EXPECT_FALSE(input.GetKeyUp(Key::W));
  // Four frames so far: press, repeat, release, idle. Only the first may report down, and Update
  // must see it in the same frame as the test, so events are applied before behaviours run. The
  // tap below would add a fifth entry.
  EXPECT_EQ(watcher.downs, (std::vector<bool>{true, false, false, false}));

  // A tap inside one frame is both down and up, and not held.
  script().TapKey(Key::Space);
  Frame();
  EXPECT_TRUE(input.GetKeyDown(Key::Space));
  EXPECT_TRUE(input.GetKeyUp(Key::Space));
  EXPECT_FALSE(input.GetKey(Key::Space));
}

TEST_F(InputSystemTest, LosingFocusReleasesWhatWasHeld) {
  script().KeyDown(Key::W);
  script().MouseDown();
  Frame();
  // No KeyUp or MouseUp follows: a window without focus may never be sent them. The focus event
  // alone has to clear the held state and still give an up edge.
  script().FocusLost();
  Frame();
  EXPECT_FALSE(input.GetKey(Key::W));
  EXPECT_TRUE(input.GetKeyUp(Key::W));
  EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
  EXPECT_TRUE(input.ActionReleased(platform::input::Action::Gas));
}

TEST_F(InputSystemTest, TouchPhasesAcrossFrames) {
  script().TouchBegan(4, {100, 200});
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  // The list index is 0 while the finger id is 4; the two are separate numbers.
  EXPECT_EQ(input.GetTouch(0).fingerId, 4);

  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary) << "a touch that does not move is stationary";

  // From (100, 200) the moves are (10, -10) and (10, 5), which sum to (20, -5); the position is
  // simply the last one reported.
  script().TouchMoved(4, {110, 190});
  script().TouchMoved(4, {120, 195});
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(20, -5)) << "moves within a frame add up";
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(120, 195));

  script().TouchMoved(4, {120, 195});  // reported, but not moved
  Frame();
  // The phase follows the net change of position, not whether a move event came in.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

  // No position is passed here, so the touch has to end at the last known one.
  script().TouchEnded(4);
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended) << "an ended touch is listed for one frame";
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(120, 195)) << "ends where it last was";
  Frame();
  EXPECT_EQ(input.touchCount(), 0);

  // Cancelled likewise shows for one frame; a touch that begins and ends in one frame is reported.
  script().TouchBegan(1, {5, 5});
  Frame();
  script().TouchCancelled(1);
  script().TouchBegan(2, {50, 50});
  // Both events of finger 2 fall in one frame, so its phase is already Ended and beganThisFrame is
  // the only trace of its start. Code that waits for Began alone would miss such a tap.
  script().TouchEnded(2, glm::vec2{60, 50});
  Frame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Cancelled);
  EXPECT_EQ(input.FindTouch(2)->phase, TouchPhase::Ended);
  EXPECT_TRUE(input.FindTouch(2)->beganThisFrame);
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputSystemTest, BadTouchAndControllerEventsAreLoggedAndIgnored) {
  // The capture has to exist before the bad events are queued and processed, or their lines would
  // be missed.
  platform::LogCapture log(engine.log());
  script().TouchMoved(9, {1, 1});
  script().TouchEnded(9);
  script().TouchBegan(3, {std::nanf(""), 0});
  script().ControllerButtonDown(77, platform::input::ControllerButton::A);
  Frame();
  // Refused events leave nothing behind: no touch is made up for finger 9 or 3, and no controller
  // for 77.
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.controllerCount(), 0);
  EXPECT_TRUE(log.Contains("touch 9 that is not down"));
  EXPECT_TRUE(log.Contains("non-finite"));
  EXPECT_TRUE(log.Contains("controller 77 that is not connected"));

  EXPECT_EQ(input.GetAxis("Mouse Z"), 0.0f);
  EXPECT_EQ(input.GetAxis("Mouse Z"), 0.0f);
  EXPECT_EQ(log.Count("unknown input axis \"Mouse Z\" reads 0"), 1u) << "warned once, not every frame";
}

TEST_F(InputSystemTest, PointerAxesFollowAMouseDrag) {
  // Placed before the press so the drag starts from a known point.
  script().MoveMouse({100, 100});
  script().MouseDown();
  Frame();
  EXPECT_TRUE(input.primaryPointer().pressed);
  // 30 px right and 20 px up the screen: 30 * 0.1 = 3.0, and -(80 - 100) * 0.1 = 2.0.
  script().MoveMouse({130, 80});
  Frame();
  // 0.1 per pixel; "Mouse Y" is positive upwards while pixel y grows downwards.
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 2.0f);
  EXPECT_TRUE(input.primaryPointer().held);
  EXPECT_FALSE(input.primaryPointer().isTouch);
  Frame();
  EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f) << "movement is per frame";
  script().MouseUp();
  // Wheel steps are scaled by 0.1 as well, so 2 steps read 0.2.
  script().Wheel(2);
  Frame();
  EXPECT_TRUE(input.primaryPointer().released);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.2f);
}

TEST_F(InputSystemTest, TheFirstTouchIsThePrimaryPointer) {
  script().TouchBegan(0, {10, 10});
  script().TouchBegan(1, {500, 500});
  Frame();
  EXPECT_TRUE(input.primaryPointer().isTouch);
  EXPECT_TRUE(input.primaryPointer().pressed);
  EXPECT_TRUE(input.primaryPointer().held);

  // Finger 0 moves by (10, 40), giving 1.0 and -4.0. Finger 1 moves 100 px, so mixing it in would
  // add 10 to "Mouse X".
  script().TouchMoved(0, {20, 50});
  script().TouchMoved(1, {600, 500});
  script().MoveMouse({900, 900});  // a mouse moving meanwhile does not steer the camera
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -4.0f);
  EXPECT_EQ(input.primaryPointer().fingerId, 0);

  // The lifted finger stays primary for this frame, so that its release can be read; the other
  // takes over one frame later.
  script().TouchEnded(0);
  Frame();
  EXPECT_TRUE(input.primaryPointer().released);
  Frame();
  EXPECT_EQ(input.primaryPointer().fingerId, 1) << "the remaining finger takes over";
}

TEST_F(InputSystemTest, ControllersComeAndGo) {
  using platform::input::Action;
  using platform::input::ControllerAxis;
  using platform::input::ControllerButton;
  script().ConnectController(3, "Pad");
  Frame();
  ASSERT_EQ(input.controllerCount(), 1);
  EXPECT_EQ(input.controllers()[0].name, "Pad");

  script().ControllerButtonDown(3, ControllerButton::A);
  script().ControllerAxisValue(3, ControllerAxis::LeftX, 0.1f);  // inside the dead zone
  Frame();
  EXPECT_TRUE(input.ActionPressed(Action::Handbrake));
  EXPECT_EQ(input.GetControllerAxis(ControllerAxis::LeftX), 0.0f);
  EXPECT_EQ(input.ActionValue(Action::Steer), 0.0f);

  script().DisconnectController(3);  // pulled out with A still held
  Frame();
  EXPECT_EQ(input.controllerCount(), 0);
  EXPECT_FALSE(input.ActionHeld(Action::Handbrake));
  // Unplugging ends the action as a button release would, so a vanished pad cannot leave it held.
  EXPECT_TRUE(input.ActionReleased(Action::Handbrake));

  // The same id is used again on purpose: button state still kept under id 3 would show A as held.
  script().ConnectController(3, "Pad");
  script().ControllerAxisValue(3, ControllerAxis::TriggerRight, 1.0f);
  Frame();
  EXPECT_EQ(input.controllerCount(), 1);
  EXPECT_FALSE(input.GetControllerButton(ControllerButton::A)) << "a reconnected pad starts fresh";
  EXPECT_FLOAT_EQ(input.ActionValue(Action::Gas), 1.0f);
}

// The real SDL path: events pushed into SDL's queue are read by PollEvents and nowhere else.
TEST(InputSystemSdlTest, PollsSdlEventsQuitAndKeys) {
  platform::Engine engine;
  engine.log().SetConsoleLevel(spdlog::level::warn);
  InputSystem& input = InputSystem::Install(engine, true);
  // Checked before anything is pushed, since without the event subsystem SDL's queue carries
  // nothing.
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) GTEST_SKIP() << "SDL events unavailable here";
  std::vector<Uint32> seen;
  // The hook passes an untyped pointer to the SDL_Event; only its type is kept after the callback.
  input.onRawEvent = [&](const void* e) { seen.push_back(static_cast<const SDL_Event*>(e)->type); };

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  // Only the scancode is set, so the key must be recognised by its physical position and not by
  // keysym.sym.
  key.key.keysym.scancode = SDL_SCANCODE_D;
  SDL_PushEvent(&key);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  engine.RunFrames(1);
  EXPECT_TRUE(input.GetKeyDown(Key::D));
  EXPECT_FLOAT_EQ(input.ActionValue(platform::input::Action::Steer), 1.0f);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_NE(std::find(seen.begin(), seen.end(), SDL_QUIT), seen.end()) << "the glue sees raw events";
}

// A finger lifted and another landing between two frames are two touches, each with its own id for
// as long as it is down; once the lifted one is gone its id is free again.
TEST(InputSystemSdlTest, FingersKeepTheirOwnIdsWhenOneLiftsAsAnotherLands) {
  platform::Engine engine;
  engine.log().SetConsoleLevel(spdlog::level::err);
  InputSystem& input = InputSystem::Install(engine, true);
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) GTEST_SKIP() << "SDL events unavailable here";
  // SDL gives finger positions as fractions of the window, 0 to 1. All fingers share one touchId,
  // so they differ by fingerId alone.
  auto finger = [](Uint32 type, SDL_FingerID id, float x) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = 0.5f;
    SDL_PushEvent(&e);
  };
  finger(SDL_FINGERDOWN, 1001, 0.2f);
  engine.RunFrames(1);
  ASSERT_EQ(input.touchCount(), 1);
  // SDL's ids are not passed on as they are, so the test remembers the id it was given and
  // compares against that.
  const int first = input.GetTouch(0).fingerId;

  // The lifted finger is still listed as Ended in the next frame, so its id is still taken when
  // 2002 needs one.
  finger(SDL_FINGERUP, 1001, 0.2f);
  finger(SDL_FINGERDOWN, 2002, 0.8f);
  engine.RunFrames(1);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.FindTouch(first)->phase, TouchPhase::Ended);
  const int second = input.GetTouch(1).fingerId;
  EXPECT_NE(second, first);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);

  finger(SDL_FINGERMOTION, 2002, 0.7f);
  engine.RunFrames(1);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, second) << "the same id from its first frame on";
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);

  // Finger 2002 still holds the second id, while the first fell free when its touch left the list.
  finger(SDL_FINGERDOWN, 3003, 0.1f);
  engine.RunFrames(1);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(1).fingerId, first) << "small ids are handed out again";
}

}  // namespace
