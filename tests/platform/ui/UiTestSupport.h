#pragma once
// A headless engine with the UI system installed, a canvas at scale 1 (reference = screen,
// 1280x720), and a scripted mouse: each Press/Move/Release runs one frame. Touches are set on
// Finger(id) and sent with the next frame, all at once.

#include <string>
#include <vector>

#include "content/ui/Widgets.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace uitest {

class UiTest : public testsupport::EngineTest {
 protected:
  UiTest() : ui(platform::ui::UiSystem::Install(engine)) {
    ui.inputSource = [this](platform::Engine&) {
      platform::ui::UiInput out = next;
      next.typedText.clear();
      next.backspaces = 0;
      next.submit = false;
      for (auto& p : next.pointers) p.pressed = p.released = false;
      return out;
    };
    canvas = &content::ui::MakeCanvas(scene(), {.name = "Canvas", .referenceResolution = {1280, 720}});
  }

  platform::SceneObject& root() { return canvas->object(); }

  platform::ui::UiPointer& Mouse() {
    if (next.pointers.empty()) next.pointers.push_back({.id = -1});
    return next.pointers.front();
  }
  // The touch with this finger id in the next frame's input (added, up and away, if new).
  platform::ui::UiPointer& Finger(int id) {
    for (auto& p : next.pointers)
      if (p.id == id) return p;
    return next.pointers.emplace_back(platform::ui::UiPointer{.id = id});
  }
  void FingerDown(int id, glm::vec2 at) { Finger(id) = {.id = id, .position = at, .down = true, .pressed = true}; }
  void FingerUp(int id, glm::vec2 at) { Finger(id) = {.id = id, .position = at, .down = false, .released = true}; }
  void Press(glm::vec2 at) {
    Mouse() = {.id = -1, .position = at, .down = true, .pressed = true};
    engine.RunFrames(1);
  }
  void Move(glm::vec2 at) {
    Mouse().position = at;
    engine.RunFrames(1);
  }
  void Release(glm::vec2 at) {
    Mouse() = {.id = -1, .position = at, .down = false, .released = true};
    engine.RunFrames(1);
  }
  void Click(glm::vec2 at) {
    Press(at);
    Release(at);
  }
  void Type(std::string text, int backspaces = 0) {
    next.typedText = std::move(text);
    next.backspaces = backspaces;
    engine.RunFrames(1);
  }

  platform::ui::UiSystem& ui;
  platform::ui::Canvas* canvas = nullptr;
  platform::ui::UiInput next;
};

}  // namespace uitest
