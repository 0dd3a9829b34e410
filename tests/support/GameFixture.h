#pragma once
// The game headless, as a player meets it: every back end installed (scripted input, silent audio,
// UI, animation), the scene table registered, and helpers to click controls by object name the way
// a mouse would.

#include <gtest/gtest.h>

#include <string>

#include "content/scenes/SceneTable.h"
#include "platform/Backends.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/SharedClips.h"

namespace testsupport {

class GameTest : public EngineTest {
 protected:
  explicit GameTest(const content::SceneOptions& options = {})
      : backends(platform::InstallBackends(engine, HeadlessOptions())) {
    content::RegisterScenes(engine.scenes(), options);
  }

  static platform::BackendOptions HeadlessOptions() {
    platform::BackendOptions options;
    options.clips = testsupport::SharedClips();
    return options;
  }

  void Load(std::string_view name) {
    ASSERT_TRUE(engine.scenes().LoadScene(name));
    engine.RunFrames(2);  // switch, then start
    ASSERT_EQ(engine.activeScene().name(), name);
  }

  platform::SceneObject& Object(const std::string& name) {
    platform::SceneObject* o = engine.Find(name);
    EXPECT_NE(o, nullptr) << "no active object '" << name << "'";
    if (o == nullptr) throw std::runtime_error("missing object " + name);
    return *o;
  }
  std::string Label(const std::string& name) { return Object(name).GetComponent<platform::ui::Text>()->text; }

  // A left click at the centre of the named control's rect, over two frames.
  void Click(const std::string& name) {
    const glm::vec2 at = platform::ui::RectTransform::ScreenRectOf(Object(name)).center();
    auto& script = backends.input->scripted();
    script.MoveMouse(at);
    script.MouseDown();
    engine.RunFrames(1);
    script.MouseUp();
    engine.RunFrames(1);
  }

  platform::Backends backends;
};

}  // namespace testsupport
