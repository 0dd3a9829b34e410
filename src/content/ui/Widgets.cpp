// Widget builders: each control's parts, sizes and colours in one place.
#include "content/ui/Widgets.h"

#include <algorithm>

#include "content/ui/GamePictures.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace content::ui {

using platform::Ref;
using platform::Scene;

namespace {

// The common first step of the builders that take a parent. The RectTransform is added here,
// before any control, so later code can dereference GetComponent<RectTransform>() on these objects
// without a null check.
SceneObject& MakeObject(SceneObject& parent, const std::string& name, const RectDef& rect) {
  SceneObject& object = parent.scene().CreateObject(name, &parent);
  ApplyRect(object.AddComponent<RectTransform>(), rect);
  return object;
}

// Under Anchor::Stretch a size is added to the parent's, so a negative one shrinks the rect. The
// inset is per side and therefore doubled: {15, 0} gives a size of {-30, 0}, 15 units free at the
// left and at the right.
RectDef Fill(glm::vec2 inset = {0, 0}) { return {.anchor = Anchor::Stretch, .size = -inset * 2.0f}; }

// Splits 0xRRGGBB into shares of 255: 0x2ECC55 gives 46, 204 and 85, about {0.18, 0.80, 0.33}.
// Alpha is not part of the hex number and comes separately.
glm::vec4 Rgb(int hex, float alpha = 1.0f) {
  return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
}

}  // namespace

// Each row gives the fill, the darker shade and the text colour, in that order. MakePressableLook
// paints the face with the first, the lip with the second and the label with the third.
StyleColors ColorsOf(Style style) {
  switch (style) {
    case Style::Primary: return {Rgb(0x2ECC55), Rgb(0x1E8E3A), Rgb(0xFFFFFF)};
    case Style::Secondary: return {Rgb(0x2F8CFF), Rgb(0x1B5FB8), Rgb(0xFFFFFF)};
    case Style::Accent: return {Rgb(0xFFC21A), Rgb(0xC98A00), Rgb(0x3A2600)};
    case Style::Danger: return {Rgb(0xF04438), Rgb(0xA8231A), Rgb(0xFFFFFF)};
    case Style::Dark: return {Rgb(0x1B2233, 0.92f), Rgb(0x0D111A, 0.92f), Rgb(0xFFFFFF)};
    case Style::Light: return {Rgb(0xF5F7FA), Rgb(0xC4CAD4), Rgb(0x1B2233)};
    // The shade's alpha is zero, so a ghost button shows no lip, only its faint white face.
    case Style::Ghost: return {Rgb(0xFFFFFF, 0.16f), Rgb(0x000000, 0.0f), Rgb(0xFFFFFF)};
  }
  // Reached only by a value that matches none of the cases; a style added to the enum without a
  // row here ends up with these plain colours.
  return {Rgb(0xFFFFFF), Rgb(0xCCCCCC), Rgb(0x000000)};
}

// Turns an anchor name into the min and max corners it spans, as shares of the parent with y
// growing downwards. The enum's value is the index into the table, so the rows must keep the
// enum's order, and a new anchor needs its row at the same place.
void ApplyRect(RectTransform& rt, const RectDef& def) {
  struct Box {
    glm::vec2 min, max;
  };
  // clang-format off
  static constexpr Box kBoxes[] = {
      {{0, 0}, {0, 0}},     {{0.5f, 0}, {0.5f, 0}},       {{1, 0}, {1, 0}},       {{0, 0.5f}, {0, 0.5f}},
      {{0.5f, 0.5f}, {0.5f, 0.5f}}, {{1, 0.5f}, {1, 0.5f}}, {{0, 1}, {0, 1}},       {{0.5f, 1}, {0.5f, 1}},
      {{1, 1}, {1, 1}},     {{0, 0}, {1, 1}},             {{0, 0}, {1, 0}},       {{0, 1}, {1, 1}},
      {{0, 0}, {0, 1}},     {{1, 0}, {1, 1}},
  };
  // clang-format on
  const Box box = kBoxes[static_cast<int>(def.anchor)];
  rt.anchorMin = box.min;
  rt.anchorMax = box.max;
  // The pivot on the anchor keeps a corner-anchored control inside its parent.
  glm::vec2 pivot = (box.min + box.max) * 0.5f;
  // Without a pivot of its own the control gets the middle of its anchor box: {1, 1} for the
  // bottom-right corner, {0.5, 0} for a strip stretched along the top. The pivot is also the point
  // a stretched rect shrinks or grows around.
  rt.pivot = def.pivot.value_or(pivot);
  rt.anchoredPosition = def.position;
  // Where the anchors coincide on an axis this is the plain size; where they span the parent it is
  // the difference from it. StretchTop with {-16, 60} is thus 16 narrower than its parent and 60
  // high.
  rt.sizeDelta = def.size;
}

// The canvas object is created without a parent, so it stands at the top level of the scene;
// controls are then built under its object().
Canvas& MakeCanvas(Scene& scene, const CanvasDef& def) {
  SceneObject& object = scene.CreateObject(def.name);
  object.AddComponent<RectTransform>();
  Canvas& canvas = object.AddComponent<Canvas>();
  canvas.referenceResolution = def.referenceResolution;
  canvas.matchWidthOrHeight = def.match;
  canvas.sortOrder = def.sortOrder;
  canvas.fitSafeArea = def.fitSafeArea;
  return canvas;
}

Image& MakePanel(SceneObject& parent, const PanelDef& def) {
  SceneObject& object = MakeObject(parent, def.name, def.rect);
  // An explicit colour wins over the style, of which a panel uses the fill alone.
  Image& image = object.AddComponent<Image>(def.color.value_or(ColorsOf(def.style).fill));
  image.cornerRadius = def.cornerRadius;
  image.raycastTarget = def.raycastTarget;
  image.clipChildren = def.clipChildren;
  return image;
}

Image& MakeImage(SceneObject& parent, const ImageDef& def) {
  SceneObject& object = MakeObject(parent, def.name, def.rect);
  Image& image = object.AddComponent<Image>(def.color);
  image.sprite = def.sprite;
  image.cornerRadius = def.cornerRadius;
  image.fillMethod = def.fillMethod;
  image.fillAmount = def.fillAmount;
  image.preserveAspect = def.preserveAspect;
  image.raycastTarget = def.raycastTarget;
  return image;
}

Text& MakeLabel(SceneObject& parent, const LabelDef& def) {
  SceneObject& object = MakeObject(parent, def.name, def.rect);
  Text& text = object.AddComponent<Text>(def.text);
  text.fontSize = def.fontSize;
  text.color = def.color.value_or(glm::vec4(1.0f));
  text.alignment = def.align;
  text.verticalAlignment = def.valign;
  text.bold = def.bold;
  text.wrap = def.wrap;
  text.spriteSet = def.spriteSet;
  return text;
}

// Builds what a pressable control looks like but no behaviour. It returns both the object, which
// is where the control belongs, and the face, so the caller can attach the one and tint the other.
PressableLook MakePressableLook(SceneObject& parent, const ButtonDef& def) {
  // The object's own image is the darker lip; the face sits on it, raised, and takes the tints.
  const StyleColors colors = ColorsOf(def.style);
  SceneObject& object = MakeObject(parent, def.name, def.rect);
  // A stretched rect's size is not a dependable height (it may be zero or negative), so the
  // proportions below assume 100 for it. The comparison relies on the stretching anchors coming
  // last in the enum, and it covers StretchTop too.
  const float height = def.rect.anchor >= Anchor::Stretch ? 100.0f : def.rect.size.y;
  // A negative radius asks for one derived from the height: 30 at a height of 100, capped at 36
  // from 120 upwards. Zero is a real value and gives square corners.
  const float radius = def.cornerRadius >= 0 ? def.cornerRadius : std::min(height * 0.3f, 36.0f);
  // The lip is 8% of the height within limits: 8 at a height of 100, but 3 at 30 and 10 at 150.
  const float lip = std::clamp(height * 0.08f, 3.0f, 10.0f);
  Image& base = object.AddComponent<Image>(colors.shade);
  base.cornerRadius = radius;
  // The face is shorter than the base by the lip and moved up by half of it, so the top edges meet
  // and the lip shows only below. At a height of 100 with a lip of 8 the face covers 0 to 92. It
  // ignores raycasts, which leaves presses to the object's own image.
  Image& face = MakePanel(object, {.name = "Face",
                                   .rect = {.anchor = Anchor::Stretch, .position = {0, -lip * 0.5f}, .size = {0, -lip}},
                                   .color = colors.fill,
                                   .cornerRadius = radius,
                                   .raycastTarget = false});

  // Zero or less asks for a derived size: 45% of the height, never under 20.
  const float fontSize = def.fontSize > 0 ? def.fontSize : std::max(20.0f, height * 0.45f);
  float labelLeft = 0.0f;
  // An icon without a label is centred; beside a label it starts a quarter of the height in from
  // the left.
  if (def.icon) {
    const float iconSize = height * 0.62f;
    const bool alone = def.label.empty();
    MakeImage(face.object(), {.name = "Icon",
                              .rect = {.anchor = alone ? Anchor::Center : Anchor::Left,
                                       .position = {alone ? 0.0f : height * 0.25f, 0},
                                       .size = {iconSize, iconSize}},
                              .sprite = def.icon});
    // The right edge of the icon, from which the label is laid out. At a height of 100 it is 25 +
    // 62 = 87; the label is then 103 narrower than the face and shifted right by 43.5, so it runs
    // from 95 to 8 short of the right edge, a gap of 8 on either side.
    labelLeft = height * 0.25f + iconSize;
  }
  if (!def.label.empty())
    MakeLabel(face.object(),
              {.name = "Label",
               .rect = {.anchor = Anchor::Stretch, .position = {labelLeft * 0.5f, 0}, .size = {-labelLeft - 16.0f, 0}},
               .text = def.label,
               .fontSize = fontSize,
               .color = colors.text,
               .wrap = false,
               .spriteSet = def.spriteSet});
  return {&object, &face};
}

Button& MakeButton(SceneObject& parent, const ButtonDef& def) {
  Button& button = MakePressable<Button>(parent, def);
  // Handlers the caller left empty are not added, so the events hold only callable ones.
  if (def.onClick) button.onClick.Add(def.onClick);
  if (def.onPointerDown) button.onPointerDown.Add(def.onPointerDown);
  if (def.onPointerUp) button.onPointerUp.Add(def.onPointerUp);
  return button;
}

// The parts are sized from the slider's thickness, its extent across the direction of travel. That
// is read from def.rect.size, so on that axis the rect needs a real size, not a stretched one.
Slider& MakeSlider(SceneObject& parent, const SliderDef& def) {
  const StyleColors colors = ColorsOf(def.style);
  SceneObject& object = MakeObject(parent, def.name, def.rect);
  const bool horizontal =
      def.direction == SliderDirection::LeftToRight || def.direction == SliderDirection::RightToLeft;
  const float thickness = horizontal ? def.rect.size.y : def.rect.size.x;
  // The object's transparent image catches presses over the whole rect, handle included.
  Image& hitArea = object.AddComponent<Image>(glm::vec4(0.0f));
  (void)hitArea;
  // Taking 60% off the thickness leaves a track of 40%, and the corner radius of 20% is half of
  // that, which rounds the ends fully: a slider 50 thick has a track of 20 with a radius of 10.
  const glm::vec2 track = horizontal ? glm::vec2(0, -thickness * 0.6f) : glm::vec2(-thickness * 0.6f, 0);
  MakePanel(object, {.name = "Background",
                     .rect = {.anchor = Anchor::Stretch, .size = track},
                     .color = glm::vec4(0, 0, 0, 0.35f),
                     .cornerRadius = thickness * 0.2f,
                     .raycastTarget = false});
  Image& fill = MakePanel(object, {.name = "Fill",
                                   .rect = {.anchor = Anchor::Stretch, .size = track},
                                   .color = colors.fill,
                                   .cornerRadius = thickness * 0.2f,
                                   .raycastTarget = false});
  // A square with a radius of half its side, hence a disc as wide as the slider is thick.
  Image& handle = MakePanel(object, {.name = "Handle",
                                     .rect = {.size = {thickness, thickness}},
                                     .color = glm::vec4(1.0f),
                                     .cornerRadius = thickness * 0.5f,
                                     .raycastTarget = false});

  Slider& slider = object.AddComponent<Slider>();
  slider.fillRect = *fill.object().GetComponent<RectTransform>();
  slider.handleRect = *handle.object().GetComponent<RectTransform>();
  slider.targetGraphic = handle;
  slider.direction = def.direction;
  slider.minValue = def.min;
  slider.maxValue = def.max;
  slider.wholeNumbers = def.wholeNumbers;
  // The value goes in once the range and the whole-number rule are set, and before the caller's
  // handler is added, so building a slider does not report a change. The other controls with a
  // value follow the same order.
  slider.SetValueWithoutNotify(def.value);
  if (def.onValueChanged) slider.onValueChanged.Add(def.onValueChanged);
  if (def.onPointerUp) slider.onPointerUp.Add(def.onPointerUp);
  return slider;
}

Scrollbar& MakeScrollbar(SceneObject& parent, const ScrollbarDef& def) {
  SceneObject& object = MakeObject(parent, def.name, def.rect);
  const float thickness = std::min(def.rect.size.x, def.rect.size.y);
  Image& track = object.AddComponent<Image>(glm::vec4(0, 0, 0, 0.3f));
  track.cornerRadius = thickness * 0.5f;
  Image& handle = MakePanel(object, {.name = "Handle",
                                     .rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                                     .color = glm::vec4(1, 1, 1, 0.85f),
                                     .cornerRadius = thickness * 0.5f,
                                     .raycastTarget = false});
  Scrollbar& bar = object.AddComponent<Scrollbar>();
  bar.handleRect = *handle.object().GetComponent<RectTransform>();
  bar.targetGraphic = handle;
  bar.direction = def.direction;
  bar.numberOfSteps = def.steps;
  bar.SetSize(def.size);
  bar.SetValueWithoutNotify(def.value);
  if (def.onValueChanged) bar.onValueChanged.Add(def.onValueChanged);
  return bar;
}

Toggle& MakeToggle(SceneObject& parent, const ToggleDef& def) {
  SceneObject& object = MakeObject(parent, def.name, def.rect);
  object.AddComponent<Image>(glm::vec4(0.0f));  // the whole row is pressable
  // The row's height is the side of the tick box, and the check mark, corners, label offset and
  // font size are all shares of it. A toggle therefore needs a rect with a real height.
  const float box = def.rect.size.y;
  Image& background = MakePanel(object, {.name = "Background",
                                         .rect = {.anchor = Anchor::Left, .size = {box, box}},
                                         .style = Style::Light,
                                         .cornerRadius = box * 0.25f,
                                         .raycastTarget = false});
  // Smaller than the box by a fifth, which leaves a tenth of it as a border on each side. The tick
  // picture is this panel's child, so the toggle needs to be given only the panel.
  Image& check =
      MakePanel(background.object(), {.name = "Checkmark",
                                      .rect = {.anchor = Anchor::Stretch, .size = {-box * 0.2f, -box * 0.2f}},
                                      .color = ColorsOf(Style::Primary).fill,
                                      .cornerRadius = box * 0.18f,
                                      .raycastTarget = false});
  MakeImage(check.object(),
            {.name = "Tick", .rect = {.anchor = Anchor::Stretch, .size = {0, 0}}, .sprite = CheckIcon()});
  // The shift and the shrink together put the label's left edge at 1.2 boxes and its right edge at
  // the end of the row. With a box of 50 the text starts at 60, 10 after the box.
  if (!def.label.empty())
    MakeLabel(object, {.name = "Label",
                       .rect = {.anchor = Anchor::Stretch, .position = {box * 0.6f, 0}, .size = {-box * 1.2f, 0}},
                       .text = def.label,
                       .fontSize = box * 0.5f,
                       .align = TextAlign::Left,
                       .wrap = false});
  Toggle& toggle = object.AddComponent<Toggle>();
  toggle.targetGraphic = background;
  toggle.checkGraphic = check;
  // The link is made both ways, the toggle knowing its group and the group its toggle, before the
  // first state is applied. Without a group the toggle stands alone.
  if (def.group != nullptr) {
    toggle.group = *def.group;
    def.group->Join(toggle);
  }
  toggle.SetIsOnWithoutNotify(def.isOn);
  if (def.onValueChanged) toggle.onValueChanged.Add(def.onValueChanged);
  return toggle;
}

Dropdown& MakeDropdown(SceneObject& parent, const DropdownDef& def) {
  SceneObject& object = MakeObject(parent, def.name, def.rect);
  const float h = def.rect.size.y;
  Image& background = object.AddComponent<Image>(ColorsOf(Style::Light).fill);
  background.cornerRadius = h * 0.25f;
  // The caption runs from 0.4 h to one h short of the right edge, and the arrow begins 0.8 h from
  // that edge. At a height of 60 that is a margin of 24 at the left and a gap of 12 before the
  // arrow.
  Text& caption =
      MakeLabel(object, {.name = "Label",
                         .rect = {.anchor = Anchor::Stretch, .position = {-h * 0.3f, 0}, .size = {-h * 1.4f, 0}},
                         .fontSize = h * 0.45f,
                         .color = ColorsOf(Style::Light).text,
                         .align = TextAlign::Left,
                         .wrap = false});
  MakeImage(object, {.name = "Arrow",
                     .rect = {.anchor = Anchor::Right, .position = {-h * 0.2f, 0}, .size = {h * 0.6f, h * 0.6f}},
                     .sprite = ArrowDownIcon(),
                     .color = ColorsOf(Style::Light).text});
  Dropdown& dropdown = object.AddComponent<Dropdown>();
  // Stored now and run later, when a list is wanted. It captures nothing from this call, since
  // `def` may be gone by then, and reads the options, value and sizes from the dropdown itself, so
  // options changed since the build appear in the next list.
  dropdown.buildList = [](Dropdown& owner, SceneObject& root, glm::vec2 topLeft, float width) {
    // The handlers below outlive this call and may run after the dropdown is gone, so they hold a
    // Ref and test it before use.
    const Ref<Dropdown> self(owner);
    const float itemHeight = owner.itemHeight;
    // Fills the whole root so that a press beside the list closes it. The explicit zero radius
    // matters: left to the default rule, a stretched button would get rounded corners.
    Button& blocker = MakeButton(root, {.name = "Blocker",
                                        .rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                                        .style = Style::Ghost,
                                        .cornerRadius = 0,
                                        .onClick = [self] {
                                          if (self) self->Hide();
                                        }});
    Image& list =
        MakePanel(root, {.name = "Dropdown List",
                         .rect = {.anchor = Anchor::TopLeft,
                                  .position = topLeft,
                                  .size = {width, itemHeight * static_cast<float>(owner.options.size()) + 16.0f},
                                  .pivot = glm::vec2(0, 0)},
                         .style = Style::Light,
                         .cornerRadius = 16.0f});
    // Rows start 8 below the list's top, matching the 16 added to its height. Three options at 60
    // make a list 196 high with rows at 8, 68 and 128; the last ends at 188, leaving 8 below. With
    // no options just the 16 units of padding remain.
    for (std::size_t i = 0; i < owner.options.size(); ++i) {
      // Copied into the handler by value, so each row keeps its own number after the loop has
      // moved on.
      const int index = static_cast<int>(i);
      MakeButton(list.object(), {.name = "Item " + std::to_string(i),
                                 .rect = {.anchor = Anchor::StretchTop,
                                          .position = {0, 8.0f + itemHeight * static_cast<float>(i)},
                                          .size = {-16.0f, itemHeight}},
                                 .style = index == owner.value() ? Style::Secondary : Style::Light,
                                 .label = owner.options[i],
                                 .fontSize = owner.fontSize,
                                 .cornerRadius = 12.0f,
                                 .onClick = [self, index] {
                                   if (!self) return;
                                   self->SetValue(index);
                                   self->Hide();
                                 }});
    }
    // Both objects are handed back because they stand under the root, not under the dropdown, and
    // closing the list has to deal with the two of them.
    return Dropdown::OpenList{blocker.object(), list.object()};
  };
  dropdown.targetGraphic = background;
  dropdown.captionText = caption;
  // The options and the caption's text object are in place before the value is set, since the
  // value is an index into those options. Open rows take the height and font size of the closed
  // box.
  dropdown.options = def.options;
  dropdown.itemHeight = h;
  dropdown.fontSize = h * 0.45f;
  dropdown.SetValueWithoutNotify(def.value);
  if (def.onValueChanged) dropdown.onValueChanged.Add(def.onValueChanged);
  return dropdown;
}

InputField& MakeInputField(SceneObject& parent, const InputFieldDef& def) {
  SceneObject& object = MakeObject(parent, def.name, def.rect);
  const float h = def.rect.size.y;
  Image& background = object.AddComponent<Image>(ColorsOf(Style::Light).fill);
  background.cornerRadius = h * 0.25f;
  // The hint and the typed text share this rect, font size and alignment, so the text appears
  // exactly where the hint stood. The inset equals the corner radius, which keeps both off the
  // rounded corners.
  const RectDef inner = Fill({h * 0.25f, 0});
  Text& placeholder = MakeLabel(object, {.name = "Placeholder",
                                         .rect = inner,
                                         .text = def.placeholder,
                                         .fontSize = def.fontSize,
                                         .color = glm::vec4(0.45f, 0.48f, 0.55f, 1.0f),
                                         .align = TextAlign::Left,
                                         .bold = false,
                                         .wrap = false});
  Text& shown = MakeLabel(object, {.name = "Text",
                                   .rect = inner,
                                   .fontSize = def.fontSize,
                                   .color = ColorsOf(Style::Light).text,
                                   .align = TextAlign::Left,
                                   .bold = false,
                                   .wrap = false});
  InputField& field = object.AddComponent<InputField>();
  field.targetGraphic = background;
  field.textComponent = shown;
  field.placeholder = placeholder;
  field.characterLimit = def.characterLimit;
  // Set after the text objects and the character limit, and before the handlers, so the starting
  // text does not count as an edit.
  field.SetTextWithoutNotify(def.text);
  if (def.onValueChanged) field.onValueChanged.Add(def.onValueChanged);
  if (def.onEndEdit) field.onEndEdit.Add(def.onEndEdit);
  return field;
}

namespace {

// The one place where a LayoutDef becomes a component, shared by plain groups and scroll views. A
// field added to the definition has to be copied here or it has no effect in either.
LayoutGroup& AddLayout(SceneObject& object, const LayoutDef& def) {
  LayoutGroup& group = object.AddComponent<LayoutGroup>();
  group.kind = def.kind;
  group.padding = def.padding;
  group.spacing = def.spacing;
  group.alignX = def.alignX;
  group.alignY = def.alignY;
  group.cellSize = def.cellSize;
  group.columns = def.columns;
  group.stretchAcross = def.stretchAcross;
  group.fitWidth = def.fitWidth;
  group.fitHeight = def.fitHeight;
  return group;
}

}  // namespace

LayoutGroup& MakeLayoutGroup(SceneObject& parent, const LayoutGroupDef& def) {
  return AddLayout(MakeObject(parent, def.name, def.rect), def.layout);
}

// Nests three levels: the view's object carries the ScrollView, the viewport inside it clips, and
// the content inside that holds the layout. Callers add their rows to the content, not to the
// returned view's own object. The bars are siblings of the viewport, so they are neither clipped
// by it nor moved with the content.
ScrollView& MakeScrollView(SceneObject& parent, const ScrollViewDef& def) {
  SceneObject& object = MakeObject(parent, def.name, def.rect);
  const float room = def.scrollbars ? def.barThickness + 8.0f : 0.0f;  // a bar and the gap before it
  // The vertical bar takes from the width and the horizontal one from the height. With a thickness
  // of 20 and only vertical scrolling this is {28, 0}. The viewport's top-left pivot makes the
  // whole 28 come off the right; a centred pivot would take 14 from each side.
  const glm::vec2 bars{def.vertical ? room : 0.0f, def.horizontal ? room : 0.0f};
  // The viewport is the whole view less the bars at the right and the bottom.
  Image& window = MakePanel(object, {.name = "Viewport",
                                     .rect = {.anchor = Anchor::Stretch, .size = -bars, .pivot = glm::vec2(0, 0)},
                                     .color = def.color,
                                     .cornerRadius = def.cornerRadius,
                                     .clipChildren = true});
  auto& windowRect = *window.object().GetComponent<RectTransform>();
  // The content starts at the viewport's top-left and fills it across an axis it does not scroll.
  const Anchor contentAnchor = def.vertical && def.horizontal ? Anchor::TopLeft
                               : def.vertical                 ? Anchor::StretchTop
                               : def.horizontal               ? Anchor::StretchLeft
                                                              : Anchor::Stretch;
  // Its size is zero along a scrolled axis until the layout fits it to its children, and the
  // top-left pivot makes it grow right and down from the viewport's corner.
  SceneObject& content =
      MakeObject(window.object(), "Content", {.anchor = contentAnchor, .size = {0, 0}, .pivot = glm::vec2(0, 0)});
  auto& contentRect = *content.GetComponent<RectTransform>();
  LayoutDef layout = def.layout;
  // A scrolled axis must fit its children whatever the caller asked for, or the content would keep
  // its zero size there. On the other axis the caller's choice stands. The change is made on a
  // copy, as `def` is const.
  layout.fitWidth = layout.fitWidth || def.horizontal;
  layout.fitHeight = layout.fitHeight || def.vertical;
  AddLayout(content, layout);

  ScrollView& view = object.AddComponent<ScrollView>();
  view.viewport = windowRect;
  view.content = contentRect;
  view.vertical = def.vertical;
  view.horizontal = def.horizontal;
  // With both bars present each stops short of the corner where they would meet. In a view 400
  // high with bars.y of 28, this bar is 372 high and centred at 186, so it covers 0 to 372. With
  // one bar the share is zero and it runs the full length.
  if (def.scrollbars && def.vertical)
    view.SetVerticalScrollbar(&MakeScrollbar(
        object,
        {.name = "VerticalScrollbar",
         .rect = {.anchor = Anchor::StretchRight, .position = {0, -bars.y * 0.5f}, .size = {def.barThickness, -bars.y}},
         .direction = ScrollbarDirection::TopToBottom}));
  if (def.scrollbars && def.horizontal)
    view.SetHorizontalScrollbar(&MakeScrollbar(object, {.name = "HorizontalScrollbar",
                                                        .rect = {.anchor = Anchor::StretchBottom,
                                                                 .position = {-bars.x * 0.5f, 0},
                                                                 .size = {-bars.x, def.barThickness}},
                                                        .direction = ScrollbarDirection::LeftToRight}));
  if (def.onValueChanged) view.onValueChanged.Add(def.onValueChanged);
  return view;
}

}  // namespace content::ui
