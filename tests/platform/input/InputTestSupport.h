#pragma once
// A headless engine with a scripted input system, and a frame helper.

#include "platform/input/InputSystem.h"
#include "support/EngineFixture.h"

namespace inputtest {

class InputTest : public testsupport::EngineTest {
 protected:
  InputTest() : input(platform::input::InputSystem::Install(engine, false)) {}

  void Frame() { engine.RunFrames(1); }
  platform::input::ScriptedInput& script() { return input.scripted(); }

  platform::input::InputSystem& input;
};

}  // namespace inputtest
