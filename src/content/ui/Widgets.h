#pragma once
// Widgets: one-statement builders for the game's screens, in the game's bold mobile look (rounded
// panels, strong colours, large labels), on the toolkit's controls of platform/ui. Each Make* creates
// a child object of `parent` with a RectTransform and the control's parts, binds the given
// operations and returns the control:
//
//   auto& canvas = ui::MakeCanvas(scene, {.name = "Canvas"});
//   ui::MakePanel(canvas.object(), {.name = "Pause", .rect = {.anchor = ui::Anchor::Stretch}, .style =
//   ui::Style::Dark}); ui::MakeButton(canvas.object(), {.name = "ParkButton", .rect = {.anchor = ui::Anchor::Center,
//       .position = {0, 120}, .size = {420, 110}}, .style = ui::Style::Primary, .label = "PARK",
//       .onClick = [&] { manager->Park(); }});
//
// Layout units are reference pixels, y down (positive position.y moves down). For point anchors the
// pivot sits on the anchor, so `position` is the offset from that point of the parent and the control
// stays inside the parent; for stretch anchors `size` is added to the parent's size (0 = same size).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace content::ui {

using namespace platform::ui;
using platform::SceneObject;

// clang-format off
enum class Anchor {
  TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight,
  Stretch, StretchTop, StretchBottom, StretchLeft, StretchRight,
};
// clang-format on

enum class Style { Primary, Secondary, Accent, Danger, Dark, Light, Ghost };

struct StyleColors {
  glm::vec4 fill;
  glm::vec4 shade;  // the darker lip under a button face
  glm::vec4 text;
};
StyleColors ColorsOf(Style style);

struct RectDef {
  Anchor anchor = Anchor::Center;
  glm::vec2 position{0.0f};
  glm::vec2 size{200.0f, 100.0f};
  std::optional<glm::vec2> pivot = std::nullopt;  // default: the anchor point
};
void ApplyRect(RectTransform& rt, const RectDef& def);

struct CanvasDef {
  std::string name = "Canvas";
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  float match = 0.5f;
  int sortOrder = 0;
  bool fitSafeArea = false;
};

struct PanelDef {
  std::string name = "Panel";
  RectDef rect{.anchor = Anchor::Stretch, .size = {0, 0}};
  Style style = Style::Dark;
  std::optional<glm::vec4> color = std::nullopt;  // instead of the style's fill
  float cornerRadius = 32.0f;
  bool raycastTarget = true;  // panels block the world under them
  bool clipChildren = false;
};

struct ImageDef {
  std::string name = "Image";
  RectDef rect{};
  platform::render::ImageRef sprite{};
  glm::vec4 color{1.0f};
  float cornerRadius = 0.0f;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;
  bool preserveAspect = true;
  bool raycastTarget = false;
};

struct LabelDef {
  std::string name = "Label";
  RectDef rect{};
  std::string text{};
  float fontSize = 44.0f;
  std::optional<glm::vec4> color = std::nullopt;  // default white
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  bool bold = true;
  bool wrap = true;
  std::vector<platform::render::ImageRef> spriteSet{};
};

struct ButtonDef {
  std::string name = "Button";
  RectDef rect{};
  Style style = Style::Primary;
  std::string label{};
  float fontSize = 0.0f;                                // 0: 45 % of the button's height
  platform::render::ImageRef icon{};                    // drawn left of the label (or alone when there is no label)
  std::vector<platform::render::ImageRef> spriteSet{};  // for "<sprite=0>" in the label
  float cornerRadius = -1.0f;                           // < 0: 30 % of the height
  bool interactable = true;
  std::function<void()> onClick{};
  std::function<void()> onPointerDown{};
  std::function<void()> onPointerUp{};
};

struct SliderDef {
  std::string name = "Slider";
  RectDef rect{.size = {600, 60}};
  Style style = Style::Primary;
  float min = 0.0f;
  float max = 1.0f;
  float value = 0.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  std::function<void(float)> onValueChanged{};
  std::function<void()> onPointerUp{};
};

struct ScrollbarDef {
  std::string name = "Scrollbar";
  RectDef rect{.size = {40, 500}};
  ScrollbarDirection direction = ScrollbarDirection::TopToBottom;
  float value = 0.0f;
  float size = 0.2f;
  int steps = 0;
  std::function<void(float)> onValueChanged{};
};

struct ToggleDef {
  std::string name = "Toggle";
  RectDef rect{.size = {400, 80}};
  std::string label{};
  bool isOn = false;
  ToggleGroup* group = nullptr;
  std::function<void(bool)> onValueChanged{};
};

struct DropdownDef {
  std::string name = "Dropdown";
  RectDef rect{.size = {500, 90}};
  std::vector<std::string> options{};
  int value = 0;
  std::function<void(int)> onValueChanged{};
};

struct InputFieldDef {
  std::string name = "InputField";
  RectDef rect{.size = {600, 100}};
  std::string text{};
  std::string placeholder{};
  int characterLimit = 0;
  float fontSize = 44.0f;
  std::function<void(const std::string&)> onValueChanged;
  std::function<void(const std::string&)> onEndEdit;
};

// How a layout group arranges its children (see platform/ui/LayoutGroup.h).
struct LayoutDef {
  LayoutKind kind = LayoutKind::Column;
  LayoutPadding padding{};
  glm::vec2 spacing{24.0f, 24.0f};
  LayoutAlign alignX = LayoutAlign::Start;
  LayoutAlign alignY = LayoutAlign::Start;
  glm::vec2 cellSize{300.0f, 300.0f};  // grids
  int columns = 0;                     // grids; 0: as many as fit
  bool stretchAcross = false;          // rows and columns
  bool fitWidth = false;
  bool fitHeight = false;
};

// An object without a look of its own that lays out what is built into it.
struct LayoutGroupDef {
  std::string name = "Layout";
  RectDef rect{.anchor = Anchor::Stretch, .size = {0, 0}};
  LayoutDef layout{};
};

// A scrolling list: a clipped viewport (transparent unless given a colour; it catches the drags
// between the items) whose "Content" is laid out by `layout` and fitted along the scrolled axes, and
// a scroll bar along each scrolled axis (right edge, bottom edge). Build the items into
// `view.content->object()`.
struct ScrollViewDef {
  std::string name = "ScrollView";
  RectDef rect{.anchor = Anchor::Stretch, .size = {0, 0}};
  bool vertical = true;
  bool horizontal = false;
  LayoutDef layout{};
  bool scrollbars = true;
  float barThickness = 20.0f;
  glm::vec4 color{0.0f};
  float cornerRadius = 0.0f;
  std::function<void(glm::vec2)> onValueChanged{};
};

Canvas& MakeCanvas(platform::Scene& scene, const CanvasDef& def);
Image& MakePanel(SceneObject& parent, const PanelDef& def);
Image& MakeImage(SceneObject& parent, const ImageDef& def);
Text& MakeLabel(SceneObject& parent, const LabelDef& def);
Button& MakeButton(SceneObject& parent, const ButtonDef& def);
// A button's look (lip, face, label, icon) around a control of another kind: `Control` goes on the
// object and the face takes its tints. The def's handlers are the caller's to bind.
struct PressableLook {
  SceneObject* object = nullptr;
  Image* face = nullptr;
};
PressableLook MakePressableLook(SceneObject& parent, const ButtonDef& def);
template <class Control>
Control& MakePressable(SceneObject& parent, const ButtonDef& def) {
  const PressableLook look = MakePressableLook(parent, def);
  Control& control = look.object->AddComponent<Control>();
  control.targetGraphic = *look.face;
  control.interactable = def.interactable;
  return control;
}
Slider& MakeSlider(SceneObject& parent, const SliderDef& def);
Scrollbar& MakeScrollbar(SceneObject& parent, const ScrollbarDef& def);
Toggle& MakeToggle(SceneObject& parent, const ToggleDef& def);
Dropdown& MakeDropdown(SceneObject& parent, const DropdownDef& def);
InputField& MakeInputField(SceneObject& parent, const InputFieldDef& def);
LayoutGroup& MakeLayoutGroup(SceneObject& parent, const LayoutGroupDef& def);
ScrollView& MakeScrollView(SceneObject& parent, const ScrollViewDef& def);

}  // namespace content::ui
