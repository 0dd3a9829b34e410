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
  explicit GameTest(const content::SceneOptions& options = {},
                    const platform::EngineConfig& config = TestEngineConfig())
      : EngineTest(config), backends(platform::InstallBackends(engine, HeadlessOptions())) {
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

  // Whether the named object is there and shown.
  bool Shown(std::string_view name) {
    const platform::SceneObject* o = engine.activeScene().FindIncludingInactive(name);
    return o != nullptr && o->activeInHierarchy();
  }

  // Frames until the active scene is `name` (a load behind the loading screen takes several), then
  // one more for its behaviours to start.
  void RunUntilScene(std::string_view name, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && engine.activeScene().name() != name; ++i) engine.RunFrames(1);
    ASSERT_EQ(engine.activeScene().name(), name);
    engine.RunFrames(1);
  }

  // A press on the named control at `from` (fractions of its rect, y down) dragged to `to` over ten
  // frames, then let go.
  void Drag(const std::string& name, glm::vec2 from, glm::vec2 to) {
    const platform::ui::UiRect rect = platform::ui::RectTransform::ScreenRectOf(Object(name));
    auto& script = backends.input->scripted();
    script.MoveMouse(rect.min + rect.size * from);
    script.MouseDown();
    engine.RunFrames(1);
    for (int i = 1; i <= 10; ++i) {
      script.MoveMouse(rect.min + rect.size * (from + (to - from) * (static_cast<float>(i) / 10.0f)));
      engine.RunFrames(1);
    }
    script.MouseUp();
    engine.RunFrames(1);
  }

  platform::Backends backends;
};

}  // namespace testsupport
