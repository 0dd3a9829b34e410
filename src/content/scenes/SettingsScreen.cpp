// The settings controls: one scrolling column of sections (graphics, controls, sound, driving, keys
// and controller), each row a title on the left and its control on the right, and a message line
// under the column for what the key remapping has to say.

#include "content/scenes/SettingsScreen.h"

#include <array>
#include <string>
#include <vector>

#include "content/ui/GameWidgets.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "menus/AccessibilityManager.h"
#include "menus/ExtraSettingsManager.h"
#include "menus/FpsCount.h"
#include "menus/GraphicsChanger.h"
#include "menus/InputChanger.h"
#include "menus/KeyRemapper.h"
#include "menus/SettingsButtonManager.h"
#include "menus/SliderPedalsChanger.h"
#include "menus/SoundChanger.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Call.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ActionBindings.h"
#include "platform/render/RenderQuality.h"

namespace content {

namespace {

using namespace content::ui;
using platform::Ref;
using platform::SceneObject;

// The tallest controls are 76 high, so a row of 96 leaves 10 above and below them. With the
// column's spacing of 14, a new row starts every 110 units; a taller control needs this raised
// too.
constexpr float kRowHeight = 96.0f;
constexpr float kTitleWidth = 520.0f;
constexpr float kControlWidth = 640.0f;  // the selectors, sliders and drop-downs, right-aligned
constexpr glm::vec4 kRowFill{1.0f, 1.0f, 1.0f, 0.05f};

// A heading is an ordinary child of the column, placed by the column's layout like the rows, so it
// stands above whatever is created after it. Its text sits at the bottom of the 76 units, close to
// the rows it names and away from the section before.
SceneObject& Heading(SceneObject& column, const std::string& name, const std::string& text) {
  Text& label = MakeLabel(column, {.name = name,
                                   .rect = {.anchor = Anchor::TopLeft, .size = {1200, 76}},
                                   .text = text,
                                   .fontSize = 46,
                                   .color = kGold,
                                   .align = TextAlign::Left,
                                   .valign = TextVAlign::Bottom,
                                   .wrap = false});
  return label.object();
}

// A row: a faint band across the column with the title at its left; controls go on the right.
SceneObject& Row(SceneObject& column, const std::string& name, const std::string& title) {
  // The band takes no pointer hits of its own; only the controls placed on it do. Its position is
  // left at the default because the column's layout places it, and the width of 1200 is just a
  // starting value where the layout stretches its children.
  Image& band = MakePanel(column, {.name = name,
                                   .rect = {.anchor = Anchor::TopLeft, .size = {1200, kRowHeight}},
                                   .color = kRowFill,
                                   .cornerRadius = 22.0f,
                                   .raycastTarget = false});
  MakeLabel(band.object(), {.name = "Title",
                            .rect = {.anchor = Anchor::Left, .position = {34, 0}, .size = {kTitleWidth, 70}},
                            .text = title,
                            .fontSize = 38,
                            .align = TextAlign::Left,
                            .wrap = false});
  return band.object();
}

// The rectangle for a control at a row's right edge: 24 units in, centred on the row's height.
// Controls made with it line up on their right edges whatever their width, so a selector 640 wide
// begins 664 units from the row's edge.
RectDef RightOfRow(float width, float height = 70.0f) {
  return {.anchor = Anchor::Right, .position = {-24, 0}, .size = {width, height}};
}

// An arrow selector: ◀ the shown choice ▶. Returns one label object per choice, all in the middle,
// for the selector behaviour to show one at a time.
std::vector<SceneObject*> Selector(SceneObject& row, const std::vector<std::string>& choices,
                                   std::function<void()> left, std::function<void()> right) {
  // The box is the parent of both arrows and all labels, so their anchors count from its edges and
  // not from the row's.
  SceneObject& box = MakePanel(row, {.name = "Selector",
                                     .rect = RightOfRow(kControlWidth, 76),
                                     .color = kInset,
                                     .cornerRadius = 24.0f,
                                     .raycastTarget = false})
                         .object();
  MakeButton(box, {.name = "LeftArrow",
                   .rect = {.anchor = Anchor::Left, .position = {6, 0}, .size = {96, 66}},
                   .style = Style::Secondary,
                   .label = "<",
                   .fontSize = 40,
                   .onClick = std::move(left)});
  MakeButton(box, {.name = "RightArrow",
                   .rect = {.anchor = Anchor::Right, .position = {-6, 0}, .size = {96, 66}},
                   .style = Style::Secondary,
                   .label = ">",
                   .fontSize = 40,
                   .onClick = std::move(right)});
  std::vector<SceneObject*> labels;
  for (const std::string& choice : choices) {
    // Each arrow takes 6 + 96 = 102 units of its side, which leaves 640 - 204 = 436 in the middle.
    // A label of 640 - 230 = 410 fits there with 13 to spare on either side. The choice serves as
    // the object's name and as its text.
    Text& label = MakeLabel(box, {.name = choice,
                                  .rect = {.anchor = Anchor::Center, .size = {kControlWidth - 230, 66}},
                                  .text = choice,
                                  .fontSize = 38,
                                  .wrap = false});
    // All labels lie on the same spot, so each starts hidden; until a behaviour activates one, the
    // selector shows no choice.
    label.object().SetActive(false);
    labels.push_back(&label.object());
  }
  // The labels come back in the order of the choices, and callers rely on that: labels[0] is the
  // first choice. Adding or moving a choice means changing the assignments after the call as well.
  return labels;
}

// The two arrows of a selector row call the behaviour's step, clamp and apply, through a Ref.
template <class B>
std::function<void()> Press(B& behaviour, void (B::*op)()) {
  // The Ref is copied into the returned function and tested at each press, so a press that finds
  // no behaviour behind it does nothing. The operation must take no arguments and return nothing
  // to fit the member pointer.
  const Ref<B> self(behaviour);
  return [self, op] {
    if (self) (self.get()->*op)();
  };
}

// The slider is 600 wide, 40 less than the selectors, and is given no starting value here. The
// caller stores it in a behaviour's field; the range has to be in the unit that behaviour works
// with.
Slider& VolumeSlider(SceneObject& row, float min, float max) {
  return MakeSlider(row, {.name = "Slider", .rect = RightOfRow(kControlWidth - 40, 54), .min = min, .max = max});
}

// What each action is called on the screen.
constexpr std::array<const char*, platform::input::kActionCount> kActionTitles{
    "Gas",          "Brake",    "Steer",  "Handbrake", "Reset car", "Pause",      "Full screen", "Look sideways",
    "Look up/down", "Map zoom", "Camera", "Gear up",   "Gear down", "Headlights", "Blink left",  "Blink right"};

// One row per action, a button per binding; a press starts the capture of that binding.
void RemapRows(SceneObject& column, menus::KeyRemapper& remapper) {
  // Indices into this table identify the bindings throughout: in the buttons' names, in the label
  // list and in the call that starts a capture. They hold only as long as the table keeps its
  // order.
  const std::vector<platform::input::ActionBinding>& table = remapper.bindings();
  // The label list gets one empty entry per binding before the loops, because the entries are then
  // filled by table index and not in rising order. Without this the assignment below would write
  // past the end.
  remapper.bindingLabels.assign(table.size(), {});
  const Ref<menus::KeyRemapper> self(remapper);
  for (std::size_t a = 0; a < platform::input::kActionCount; ++a) {
    const auto action = static_cast<platform::input::Action>(a);
    // The title is looked up by the action's number, so kActionTitles must follow the order of the
    // Action enumeration. A new action needs a title at the same place, otherwise its entry is a
    // null pointer, which a string cannot be built from.
    SceneObject& row = Row(column, "Bind" + std::string(platform::input::ActionName(action)), kActionTitles[a]);
    float right = -24.0f;
    // Right to left, so the first binding stands leftmost.
    std::vector<std::size_t> indices;
    // The whole table is searched for each action, so the bindings of one action need not be next
    // to each other. An action without bindings still gets its row, with a title and no buttons.
    for (std::size_t i = 0; i < table.size(); ++i)
      if (table[i].action == action) indices.push_back(i);
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
      // A copy of the index, since the click handler outlives both the iterator and the list it
      // points into.
      const std::size_t index = *it;
      Button& button = MakeButton(row, {.name = "Binding" + std::to_string(index),
                                        .rect = {.anchor = Anchor::Right, .position = {right, 0}, .size = {226, 76}},
                                        .style = Style::Dark,
                                        .cornerRadius = 18.0f,
                                        .onClick = [self, index] {
                                          if (self) self->BeginCapture(index);
                                        }});
      // The label is made without text and handed to the remapper, which is how a binding's text
      // can change without the button being rebuilt. It lies on the button's face, 8 units in from
      // either side.
      Text& label = MakeLabel(FaceOf(button), {.name = "BindingLabel",
                                               .rect = {.anchor = Anchor::Stretch, .size = {-16, 0}},
                                               .fontSize = 27,
                                               .color = kSoftText,
                                               .bold = false});
      remapper.bindingLabels[index] = label;
      // One button's width of 226 plus a gap of 10. With bindings 4 and 5 on one action, 5 is
      // placed at -24 and 4 at -260, so 4 stands to the left.
      right -= 236.0f;
    }
  }
}

}  // namespace

// Builds the controls under `parent` and returns their root, which carries all the menu behaviours
// as components. Each section follows one pattern: add the behaviour, make its rows, then store
// the widgets in the behaviour's fields. Buttons call their behaviour through Press; sliders,
// toggles and drop-downs get no handler here and are only handed over. Rows appear in the order
// they are created, so moving a block moves its section on the screen.
platform::SceneObject& BuildSettingsControls(platform::SceneObject& parent) {
  platform::Scene& scene = parent.scene();
  SceneObject& root =
      MakePanel(parent,
                {.name = "SettingsControls", .color = glm::vec4(0.0f), .cornerRadius = 0.0f, .raycastTarget = false})
          .object();
  // The message line under the column: what the remapping refuses or did.
  Text& message = MakeLabel(root, {.name = "SettingsMessage",
                                   .rect = {.anchor = Anchor::StretchBottom, .position = {0, 0}, .size = {0, 70}},
                                   .fontSize = 36,
                                   .color = kNoticeText,
                                   .wrap = false});
  // Taking 80 off the height and shifting by -40 leaves all of the free space at the bottom: the
  // message line uses 70 of it and 10 stay as a gap. The padding on the right is double that on
  // the left, which leaves room for the scroll bar of 16.
  ScrollView& view = MakeScrollView(root, {.name = "SettingsScroll",
                                           .rect = {.anchor = Anchor::Stretch, .position = {0, -40}, .size = {0, -80}},
                                           .layout = {.kind = platform::ui::LayoutKind::Column,
                                                      .padding = {.left = 24, .top = 8, .right = 48, .bottom = 24},
                                                      .spacing = {0, 14},
                                                      .stretchAcross = true,
                                                      .fitHeight = true},
                                           .barThickness = 16.0f});
  // Rows go on the scroll view's content and not on the view itself, otherwise they would neither
  // scroll nor be laid out in the column.
  SceneObject& column = view.content->object();

  // Graphics: the selector and the drop-down set the same quality level, so each shows the other's.
  Heading(column, "GraphicsHeading", "GRAPHICS");
  // Both behaviours are needed before the first row, because the arrows of the graphics selector
  // call into the two of them. The second one is also given the volume slider and the music switch
  // further down.
  auto& graphics = root.AddComponent<menus::GraphicsChanger>();
  auto& buttons = root.AddComponent<menus::SettingsButtonManager>();
  {
    // Shared by both arrows: each gets its own step on GraphicsChanger together with this call, so
    // the drop-down follows when the level is changed by an arrow.
    const auto showLevel = Press(buttons, &menus::SettingsButtonManager::ShowQualityLevel);
    auto labels = Selector(Row(column, "GraphicsRow", "Graphics"), {"LOW", "MEDIUM", "HIGH"},
                           platform::Calls(Press(graphics, &menus::GraphicsChanger::LeftPressed), showLevel),
                           platform::Calls(Press(graphics, &menus::GraphicsChanger::RightPressed), showLevel));
    graphics.lowText = *labels[0];
    graphics.mediumText = *labels[1];
    graphics.highText = *labels[2];
    // The drop-down takes its options as strings in the order of the quality levels, so an
    // option's position is the level's number. The default level can therefore be passed directly
    // as the selected value.
    std::vector<std::string> levels(platform::render::kQualityLevelNames.begin(),
                                    platform::render::kQualityLevelNames.end());
    buttons.graphicsDropdown =
        MakeDropdown(Row(column, "QualityRow", "Quality level"), {.name = "QualityDropdown",
                                                                  .rect = RightOfRow(kControlWidth, 76),
                                                                  .options = levels,
                                                                  .value = platform::render::kDefaultQualityLevel});
  }
  {
    // The counter draws over everything, top left, from its own canvas.
    Canvas& fpsCanvas = MakeCanvas(scene, {.name = "FpsCanvas", .sortOrder = 90});
    // The counter's canvas belongs to the scene and not to `root`, so hiding the settings does not
    // hide the counter with them.
    Text& fpsText =
        MakeLabel(fpsCanvas.object(), {.name = "FpsText",
                                       .rect = {.anchor = Anchor::TopLeft, .position = {30, 20}, .size = {300, 60}},
                                       .fontSize = 40,
                                       .color = kGasGreen,
                                       .align = TextAlign::Left});
    // The counter starts hidden. Its behaviour is added to `root` and not to this canvas, so it
    // does not sit on the object that is switched off.
    fpsCanvas.object().SetActive(false);
    auto& fps = root.AddComponent<menus::FpsCount>();
    fps.canvas = fpsCanvas.object();
    fps.fpsText = fpsText;
    MakeButton(Row(column, "FpsRow", "Frame counter"), {.name = "FpsButton",
                                                        .rect = RightOfRow(300, 76),
                                                        .style = Style::Secondary,
                                                        .label = "SHOW / HIDE",
                                                        .fontSize = 32,
                                                        .onClick = Press(fps, &menus::FpsCount::activateFPS)});
  }

  // Controls.
  Heading(column, "ControlsHeading", "CONTROLS");
  auto& steering = root.AddComponent<menus::InputChanger>();
  {
    SceneObject& row = Row(column, "SteeringRow", "Steering");
    auto labels = Selector(row, {"WHEEL", "BUTTONS", "TILT"}, Press(steering, &menus::InputChanger::LeftPressed),
                           Press(steering, &menus::InputChanger::RightPressed));
    // The three fields are numbered from 1 and the labels from 0: WHEEL is the first, BUTTONS the
    // second and TILT the third.
    steering.InputSelected1Img = *labels[0];
    steering.InputSelected2Img = *labels[1];
    steering.InputSelected3Img = *labels[2];
    Text& unavailable = MakeLabel(row, {.name = "TiltUnavailable",
                                        .rect = {.anchor = Anchor::Left, .position = {250, 0}, .size = {420, 60}},
                                        .text = std::string(menus::InputChanger::kTiltUnavailable),
                                        .fontSize = 28,
                                        .color = kHitRed,
                                        .bold = false});
    // The notice starts hidden on the steering row; InputChanger supplies its wording and receives
    // the label to work with.
    unavailable.object().SetActive(false);
    steering.tiltUnavailableLabel = unavailable;
  }
  auto& pedals = root.AddComponent<menus::SliderPedalsChanger>();
  {
    auto labels = Selector(Row(column, "PedalsRow", "Pedals"), {"SLIDERS", "BUTTONS"},
                           Press(pedals, &menus::SliderPedalsChanger::LeftPressed),
                           Press(pedals, &menus::SliderPedalsChanger::RightPressed));
    // The names do not match the screen here: ON is the label SLIDERS and OFF is the label
    // BUTTONS. Swapping them would show the wrong choice for the pedals in use.
    pedals.ON = *labels[0];
    pedals.OFF = *labels[1];
  }

  // Sound.
  Heading(column, "SoundHeading", "SOUND");
  auto& sound = root.AddComponent<menus::SoundChanger>();
  {
    auto labels =
        Selector(Row(column, "SoundRow", "Sound"), {"ON", "OFF"}, Press(sound, &menus::SoundChanger::LeftPressed),
                 Press(sound, &menus::SoundChanger::RightPressed));
    sound.ON = *labels[0];
    sound.OFF = *labels[1];
  }
  // The master slider spans the mixer's whole range, so its far left is silence as the others' is.
  buttons.volumeSlider = VolumeSlider(Row(column, "VolumeRow", "Volume"), platform::audio::AudioMixer::kMinDecibels,
                                      menus::ExtraSettingsManager::kLoudest);
  // Holds widgets from two sections: the music and effects sliders here, and the parking sensors
  // and traffic under DRIVING. The two sliders share one range, and their upper end is also that
  // of the master volume.
  auto& extra = root.AddComponent<menus::ExtraSettingsManager>();
  extra.musicSlider = VolumeSlider(Row(column, "MusicVolumeRow", "Music volume"),
                                   menus::ExtraSettingsManager::kQuietest, menus::ExtraSettingsManager::kLoudest);
  extra.effectsSlider = VolumeSlider(Row(column, "EffectsVolumeRow", "Effects volume"),
                                     menus::ExtraSettingsManager::kQuietest, menus::ExtraSettingsManager::kLoudest);
  // The music switch goes to SettingsButtonManager, although the music volume two rows above goes
  // to ExtraSettingsManager. A change to how music is set has to look at both.
  buttons.musicToggle = MakeToggle(Row(column, "MusicRow", "Music"),
                                   {.name = "MusicToggle", .rect = RightOfRow(300, 70), .label = "ON", .isOn = true});

  // Driving.
  Heading(column, "DrivingHeading", "DRIVING");
  extra.sensorsToggle = MakeToggle(Row(column, "SensorsRow", "Parking sensors"),
                                   {.name = "SensorsToggle", .rect = RightOfRow(300, 70), .label = "ON", .isOn = true});
  // The value is a position in the options, counted from 0, so 2 starts the drop-down at "Normal".
  // Reordering the options changes what a given number means.
  extra.trafficDropdown = MakeDropdown(Row(column, "TrafficRow", "Traffic"), {.name = "TrafficDropdown",
                                                                              .rect = RightOfRow(kControlWidth, 76),
                                                                              .options = {"Off", "Low", "Normal"},
                                                                              .value = 2});

  // Accessibility and comfort.
  Heading(column, "AccessibilityHeading", "ACCESSIBILITY");
  {
    auto& access = root.AddComponent<menus::AccessibilityManager>();
    // Makes a row and its toggle in one step and returns a Ref for the behaviour's field. It holds
    // the column by reference, so it may only be used within this function. The toggles get no
    // starting state here, unlike those for music and sensors.
    const auto toggle = [&column](const std::string& row, const std::string& title, const std::string& name) {
      return Ref<Toggle>(
          MakeToggle(Row(column, row, title), {.name = name, .rect = RightOfRow(300, 70), .label = "ON"}));
    };
    access.colourSafeToggle = toggle("ColourSafeRow", "Colour-safe colours", "ColourSafeToggle");
    SceneObject& sizeRow = Row(column, "UiScaleRow", "Interface size");
    // Works in whole percent and starts at 100, in agreement with the "100 %" its label is made
    // with. It is 440 wide instead of 640, which frees the space for that label.
    access.uiScaleSlider = MakeSlider(sizeRow, {.name = "UiScaleSlider",
                                                .rect = RightOfRow(kControlWidth - 200, 54),
                                                .min = menus::AccessibilitySettings::kMinUiScalePercent,
                                                .max = menus::AccessibilitySettings::kMaxUiScalePercent,
                                                .value = 100,
                                                .wholeNumbers = true});
    // The slider's left edge lies 24 + 440 = 464 units from the row's right edge. The label ends
    // at 640 - 150 = 490 units, so 26 stay between them, and its right-aligned text keeps its
    // distance as the number gets longer.
    access.uiScaleLabel =
        MakeLabel(sizeRow, {.name = "UiScaleLabel",
                            .rect = {.anchor = Anchor::Right, .position = {-kControlWidth + 150, 0}, .size = {150, 60}},
                            .text = "100 %",
                            .fontSize = 34,
                            .align = TextAlign::Right,
                            .wrap = false});
    access.oneHandedDropdown =
        MakeDropdown(Row(column, "OneHandedRow", "One-handed controls"), {.name = "OneHandedDropdown",
                                                                          .rect = RightOfRow(kControlWidth, 76),
                                                                          .options = {"Off", "Left hand", "Right hand"},
                                                                          .value = 0});
    // Position 0 is the press-on, press-off handbrake and 1 is holding it; as with the other
    // drop-downs, the order of the options gives the numbers their meaning.
    access.handbrakeDropdown =
        MakeDropdown(Row(column, "HandbrakeModeRow", "Handbrake"), {.name = "HandbrakeModeDropdown",
                                                                    .rect = RightOfRow(kControlWidth, 76),
                                                                    .options = {"Press on, press off", "Hold"},
                                                                    .value = 0});
    access.reducedMotionToggle = toggle("ReducedMotionRow", "Reduced camera motion", "ReducedMotionToggle");
    access.subtitlesToggle = toggle("SubtitlesRow", "Sound captions", "SubtitlesToggle");
    access.rumbleToggle = toggle("RumbleRow", "Controller rumble", "RumbleToggle");
  }

  // Keys and controller.
  Heading(column, "KeysHeading", "KEYS AND CONTROLLER");
  auto& remapper = root.AddComponent<menus::KeyRemapper>();
  // The message line was made at the start, on `root` and outside the scrolling column, so it
  // stays in view however far down the bindings are scrolled.
  remapper.message = message;
  // The row's title doubles as the instruction for the binding rows that follow, so this row has
  // to be made before them.
  MakeButton(Row(column, "ResetKeysRow", "Press a binding, then the new key"),
             {.name = "ResetKeysButton",
              .rect = RightOfRow(360, 76),
              .style = Style::Danger,
              .label = "RESET KEYS",
              .fontSize = 32,
              .onClick = Press(remapper, &menus::KeyRemapper::ResetBindings)});
  // Comes last: it needs the remapper and its table of bindings, and it adds one row per action,
  // the longest part of the column, below everything else.
  RemapRows(column, remapper);
  return root;
}

}  // namespace content
