#pragma once
// ui::UiSystem: the engine's UI module. Once a frame (step 1) it reads the pointers and typing from
// `inputSource`, ray casts each pointer against the raycast-target graphics of the live canvases
// (top-most first: higher sort order, then later in the hierarchy), and delivers pointer down / drag /
// up / click, wheel and typing to the controls. A press that starts over a control is captured by the
// UI until released, so the world never sees it. A press on a control that does not follow drags
// itself (or on a slider, moving across it) is handed, once it moves, to a control above it that
// claims it (a scroll view); the wheel goes to the control under the mouse, or on up to the nearest
// one that uses it. UpdateLayout (step 8, before drawing) lays out the layout groups and scroll views
// the frame changed, so what is drawn is what the next frame's presses hit. BuildDrawList turns every
// live canvas into the frame's triangles. Fonts come from fontconfig; without one, labels draw no
// glyphs (logged once).

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Modules.h"
#include "platform/core/Ref.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiRect.h"

namespace platform {
class SceneObject;
}

namespace platform::ui {

class Font;
class LayoutGroup;
class ScrollView;
class Text;

class UiSystem : public UiModule {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;

  // Creates the system as the engine's UI module (replacing any other) and returns it.
  static UiSystem& Install(Engine& engine);
  // The installed system, or null.
  static UiSystem* Of(Engine& engine);

  std::function<UiInput(Engine&)> inputSource;
  // Called with true when an input field takes the focus and false when the last one loses it, so
  // the platform delivers typing (and a touch device shows its on-screen keyboard) only meanwhile.
  std::function<void(bool)> textInputWanted;

  // The player's interface size: every canvas that follows it (Canvas::followsPlayerScale) is laid
  // out, drawn and hit-tested this much larger. Kept in kMinPlayerScale..kMaxPlayerScale; a value
  // that is not a number leaves it as it was.
  static constexpr float kMinPlayerScale = 0.5f;
  static constexpr float kMaxPlayerScale = 2.0f;
  float playerScale() const { return playerScale_; }
  void SetPlayerScale(float scale);

  void DispatchEvents(Engine& engine) override;
  // The layout groups that need it, parents before the groups inside them, then the scroll views
  // kept inside their content's extent.
  void UpdateLayout(Engine& engine) override;
  void OnSceneActivated(Scene& scene) override;

  // The top-most raycast-target graphic's object under the point, or null.
  SceneObject* Raycast(glm::vec2 screenPoint) const;
  bool IsPointerOverControl(glm::vec2 screenPoint) const { return Raycast(screenPoint) != nullptr; }
  // True from a press that began over a control until the frame after its release.
  bool IsPointerCaptured(int pointerId) const;
  bool IsAnyPointerCaptured() const;
  // The focused input field's object, or null.
  Selectable* focused() const { return focused_.get(); }
  void SetFocus(Selectable* selectable);

  // Every live canvas in drawing order into the draw list (valid until the next call).
  const render::UiDrawList* BuildDrawList(glm::ivec2 screenSize);

  // Fonts, loaded on first use; null when none could be found.
  Font* RegularFont();
  Font* BoldFont();
  Font* FontFor(const Text& text);

  void Register(Canvas& canvas);
  void Register(LayoutGroup& group);
  void Register(ScrollView& view);

 private:
  void BuildDrawListOnce(glm::ivec2 screenSize, float dt);
  struct PointerState {
    Ref<Selectable> pressTarget;
    Ref<Selectable> hoverTarget;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 lastPosition{0.0f};
    bool captured = false;
    bool releaseSeen = false;
    bool down = false;
  };
  struct Hit {
    SceneObject* object = nullptr;
    Selectable* handler = nullptr;
  };

  std::vector<Canvas*> LiveCanvases() const;
  Hit RaycastHandler(glm::vec2 screenPoint) const;
  void HandlePointer(const UiPointer& pointer);
  // The control above `target` that takes over its moving press, or null.
  Selectable* DragClaimer(Selectable& target, const PointerEvent& e) const;
  void Scroll(Selectable& hovered, glm::vec2 notches);
  void ReleasePointer(int id, PointerState& state, glm::vec2 position, bool click);
  void LoadFonts();
  void WantTyping(bool on);

  Engine& engine_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<LayoutGroup>> groups_;
  std::vector<Ref<ScrollView>> scrollViews_;
  std::map<int, PointerState> pointers_;
  Ref<Selectable> focused_;
  render::UiDrawList drawList_;
  std::unique_ptr<Font> regular_;
  std::unique_ptr<Font> bold_;
  bool fontsLoaded_ = false;
  bool typing_ = false;  // what textInputWanted was last told
  float playerScale_ = 1.0f;
};

}  // namespace platform::ui
