/*
 * Assembles a tree of widgets under one screen object and gathers references to its controls in a
 * CustomizationUi, returned by value. Each builder adds its own box to the screen and fills its
 * own fields of that struct. The button manager is created after them because it copies those
 * fields, and the tabs come after the manager because their clicks call it. Three small behaviours
 * then keep the look in step by polling: tab colours follow the panels' active flags, ticks follow
 * the price labels, and the balances and plate follow the saved prefs. Code that sells or stores
 * an item therefore needs to change only a flag or a saved value.
 */
#include "content/scenes/CustomizationUi.h"

#include <string>
#include <utility>
#include <vector>

#include "content/cars/CarMaterials.h"
#include "content/ui/CustomizePictures.h"
#include "content/ui/GamePictures.h"
#include "content/ui/GameWidgets.h"
#include "content/ui/PlateWidgets.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Call.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefStore.h"
#include "state/Balances.h"
#include "state/SavedKeys.h"

namespace content {

namespace {

using namespace platform::ui;
using namespace content::ui;
using customize::CustomizeButtonManager;
using platform::Call;
using platform::Calls;
using platform::Ref;
using platform::SceneObject;

// Every panel and the plate editor take the same place at the bottom, under the tab row, so the car
// stays in view above them.
constexpr glm::vec2 kPanelSize{1480, 240};
// Gap between the canvas's bottom edge and the panels. The tab row adds it to the panel height to
// find its own place, so moving the panels moves the tabs with them.
constexpr float kPanelBottom = 24.0f;
constexpr glm::vec2 kTabSize{300, 88};
constexpr float kTabGap = 12.0f;
// Label text with an inline sprite tag, so every label or button showing it must also be given
// CurrencySprites(). It is not a number that any code here subtracts.
constexpr const char* kPrice = "5 <sprite=1>";  // every paint, rim set and plate costs 5 rubies
constexpr glm::vec4 kPlateInk{0.08f, 0.09f, 0.12f, 1.0f};
constexpr float kWalletWidth = 420.0f;  // room for a balance in the millions

// Indexed by colour number, the same index used for the body paints, the swatches and the price
// labels, so reordering this table alone would put a name on the wrong paint. If the colour count
// grows, both tables need a new entry: a missing one is a null pointer, and it is turned into a
// std::string when the swatches are built.
constexpr const char* kColourNames[state::kColourCount] = {"Blue",  "Green", "Red",    "Yellow",
                                                           "Black", "White", "Orange", "Gray"};
// Object names for the price labels, not text shown to the player; each tick's name is the same
// with "Owned" added.
constexpr const char* kColourPriceNames[state::kColourCount] = {
    "blueCarPriceText",  "greenCarPriceText", "redCarPriceText",    "yellowCarPriceText",
    "blackCarPriceText", "whiteCarPriceText", "orangeCarPriceText", "grayCarPriceText"};

// The tab of the open panel wears the accent colours; the others stay dark.
class TabMarks : public platform::Behaviour {
 public:
  // The references needed to recolour one tab: its outer image, the face on top, the caption, and
  // the panel whose active flag decides the colours.
  struct Tab {
    Ref<Image> lip, face;
    Ref<Text> label;
    Ref<SceneObject> panel;
  };
  std::array<Tab, 4> tabs;

 protected:
  // Reads the panels' flags instead of listening to the tab presses, so a panel opened or closed
  // by any other route still recolours its tab.
  void LateUpdate() override {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
      const Tab& tab = tabs[i];
      // A missing panel counts as closed, which leaves its tab dark.
      const int open = tab.panel && tab.panel->activeSelf() ? 1 : 0;
      // Colours are written only on a change. When an image or the label is missing, the tab is
      // skipped before shown_ is updated, so it is painted in full once all three references are
      // there.
      if (shown_[i] == open || !tab.lip || !tab.face || !tab.label) continue;
      shown_[i] = open;
      const StyleColors colors = ColorsOf(open != 0 ? Style::Accent : Style::Dark);
      tab.lip->color = colors.shade;
      tab.face->color = colors.fill;
      tab.label->color = open != 0 ? colors.text : kSoftText;
    }
  }

 private:
  // Last state painted for each tab: 0 closed, 1 open. The -1 matches neither, so the first pass
  // paints every complete tab, even one whose panel starts closed.
  std::array<int, 4> shown_{-1, -1, -1, -1};
};

// The screen's labels show what is saved, whichever controller changed it: both balances ("n0"),
// the plate editor's balance (plain digits) and the plate.
class StoredLabels : public platform::Behaviour {
 public:
  Ref<Text> moneyText, rubiesText, plateRubiesText, plateText;

 protected:
  // Compares the saved values with the last ones seen and rewrites a label's text only when they
  // differ, so an unchanged balance costs no formatting.
  void LateUpdate() override {
    const platform::PrefStore& prefs = engine().prefs();
    const std::int32_t money = prefs.GetInt(state::keys::MoneyAmount);
    const std::int32_t rubies = prefs.GetInt(state::keys::RubiesAmount);
    std::string plate = prefs.GetString(state::keys::theLicensePlate);
    // The new amount is remembered even if the label is missing, so a label attached later stays
    // as it is until the balance next changes.
    if (first_ || money != money_) {
      if (moneyText) moneyText->text = state::FormatBalance(money, engine().numberFormat());
      money_ = money;
    }
    // One saved amount feeds two labels: the screen's uses the balance format with the engine's
    // number format, the plate editor's uses plain digits.
    if (first_ || rubies != rubies_) {
      if (rubiesText) rubiesText->text = state::FormatBalance(rubies, engine().numberFormat());
      if (plateRubiesText) plateRubiesText->text = std::to_string(rubies);
      rubies_ = rubies;
    }
    if (first_ || plate != plate_) {
      if (plateText) plateText->text = plate;
      // The move must come after the label has taken its copy, because the local string's content
      // can't be relied on afterwards.
      plate_ = std::move(plate);
    }
    first_ = false;
  }

 private:
  // Forces the first write. Without it a saved balance of 0 or an empty plate would equal the
  // initial members below and the labels would keep the text they were built with.
  bool first_ = true;
  std::int32_t money_ = 0, rubies_ = 0;
  std::string plate_;
};

// An item whose price label its controller has hidden is owned: a tick takes the price's place.
class OwnedTicks : public platform::Behaviour {
 public:
  // A price label and the tick drawn in the same spot; at most one of them should show at a time.
  struct Item {
    Ref<SceneObject> price, tick;
  };
  std::vector<Item> items;

 protected:
  void LateUpdate() override {
    // The two flags should be opposite, so equal flags mean the tick is out of date. When a
    // controller hides a price, both are false and the tick turns on; when the price returns for
    // another car, both are true and the tick turns off. Pairs already opposite are left alone.
    for (const Item& item : items)
      if (item.price && item.tick && item.tick->activeSelf() == item.price->activeSelf())
        item.tick->SetActive(!item.price->activeSelf());
  }
};

// A transparent box laid over `rect` that groups what is built into it.
SceneObject& Group(SceneObject& parent, const std::string& name, const RectDef& rect) {
  // Zero alpha makes the box invisible, and turning off raycastTarget keeps it from catching
  // presses meant for whatever lies behind it.
  return MakePanel(parent, {.name = name, .rect = rect, .color = glm::vec4(0.0f), .raycastTarget = false}).object();
}

// One of the panels at the bottom: dark glass, hidden until its tab opens it.
SceneObject& BottomPanel(SceneObject& screen, const std::string& name) {
  // A negative y moves up from the bottom edge, since y grows downwards in these rects.
  SceneObject& panel =
      Glass(screen, name, {.anchor = Anchor::Bottom, .position = {0, -kPanelBottom}, .size = kPanelSize}, kCardRadius)
          .object();
  panel.SetActive(false);
  return panel;
}

// "5 <ruby>" under an item, shown while the car on show does not own it; a green tick in its place
// once it is hidden.
SceneObject& PriceLabel(SceneObject& panel, const std::string& name, float centreX, float y, OwnedTicks& ticks) {
  // Both boxes are centred on centreX: half of 48 is 24 and half of 140 is 70. The extra 2 in y
  // centres the 48-high tick on the 52-high label.
  SceneObject& tick =
      MakeImage(panel, {.name = name + "Owned",
                        .rect = {.anchor = Anchor::TopLeft, .position = {centreX - 24.0f, y + 2}, .size = {48, 48}},
                        .sprite = CheckIcon(),
                        .color = kGasGreen})
          .object();
  // Starts hidden while the price starts shown, which is the opposite pair that OwnedTicks keeps.
  tick.SetActive(false);
  SceneObject& price =
      MakeLabel(panel, {.name = name,
                        .rect = {.anchor = Anchor::TopLeft, .position = {centreX - 70.0f, y}, .size = {140, 52}},
                        .text = kPrice,
                        .fontSize = 40,
                        .color = kRubyText,
                        .wrap = false,
                        .spriteSet = CurrencySprites()})
          .object();
  // Registering the pair is what makes the tick follow the price. Only the price is returned, so
  // callers hide or show that and leave the tick to OwnedTicks.
  ticks.items.push_back({price, tick});
  return price;
}

// A gold halo behind the item pressed last in a panel: the one its BUY buys. Drawn under the
// controls, so build it before them.
SceneObject& Halo(SceneObject& panel, const std::string& name, const RectDef& rect, float radius) {
  SceneObject& halo =
      MakePanel(panel, {.name = name, .rect = rect, .color = kGold, .cornerRadius = radius, .raycastTarget = false})
          .object();
  // No item is marked until one is pressed.
  halo.SetActive(false);
  return halo;
}

// Each press shows its item's halo and hides the others.
template <std::size_t N>
void MarkPressed(const std::array<Ref<Button>, N>& items, const std::array<Ref<SceneObject>, N>& halos) {
  // The buttons are dereferenced at once and without a check, so the whole array must be filled
  // before this is called. The halos are captured by value because the caller's array is a local
  // that is gone by the time a press arrives. Pressing item 2 shows halo 2 and hides the rest;
  // pressing it again changes nothing.
  for (std::size_t i = 0; i < N; ++i)
    items[i]->onClick.Add([halos, i] {
      // Each halo is checked at press time, since the press may come long after the screen was
      // built.
      for (std::size_t k = 0; k < N; ++k)
        if (halos[k]) halos[k]->SetActive(k == i);
    });
}

// Anchored to the panel's right edge, it spans x 1130 to 1450 of the 1480 wide panel. Items laid
// out from the left must end before 1130.
Button& BuyButton(SceneObject& panel, const std::string& name) {
  return MakeButton(panel, {.name = name,
                            .rect = {.anchor = Anchor::Right, .position = {-30, 0}, .size = {320, 140}},
                            .style = Style::Primary,
                            .label = std::string("BUY  ") + kPrice,
                            .fontSize = 54,
                            .spriteSet = CurrencySprites()});
}

// Eight round swatches in the paints' own colours, each over its price, and BUY.
void ColourPanel(SceneObject& screen, CustomizationUi& ui, OwnedTicks& ticks) {
  SceneObject& panel = BottomPanel(screen, "ColorBackground");
  ui.colorBackground = panel;
  const auto& paints = cars::BodyPaints();
  std::array<Ref<SceneObject>, state::kColourCount> halos;
  // The same index picks the paint, its names, the halo, the swatch and the price label, so the
  // returned arrays line up with the colour numbers.
  for (int c = 0; c < state::kColourCount; ++c) {
    const auto i = static_cast<std::size_t>(c);
    // Centres run from 96 to 1020 for eight colours. The last halo then ends at 1020 + 64 = 1084,
    // short of BUY at 1130.
    const float centreX = 96.0f + 132.0f * static_cast<float>(c);
    // The halo is 128 wide against the swatch's 108 and starts 10 higher, so 10 units of gold show
    // all round. A radius of half the width makes it a circle.
    halos[i] = Halo(panel, std::string(kColourNames[c]) + "Halo",
                    {.anchor = Anchor::TopLeft, .position = {centreX - 64.0f, 16}, .size = {128, 128}}, 64.0f);
    Button& swatch =
        MakeButton(panel, {.name = kColourNames[c],
                           .rect = {.anchor = Anchor::TopLeft, .position = {centreX - 54.0f, 26}, .size = {108, 108}},
                           .style = Style::Light,
                           .cornerRadius = 54.0f});
    // A light ring under every face, so Black still reads on the dark glass.
    swatch.object().GetComponent<Image>()->color = glm::vec4(0.80f, 0.83f, 0.90f, 1.0f);
    // Only the paint's red, green and blue are used; alpha is forced to 1 so the dark glass can't
    // tint the swatch.
    if (auto* face = FaceOf(swatch).GetComponent<Image>()) face->color = glm::vec4(glm::vec3(paints[i]->baseColor), 1);
    ui.colorButtons[i] = swatch;
    ui.colorPriceLabels[i] = PriceLabel(panel, kColourPriceNames[c], centreX, 150, ticks);
  }
  // Runs after the loop because it needs every button and halo in place.
  MarkPressed(ui.colorButtons, halos);
  ui.buyButton = BuyButton(panel, "BuyButton");
}

// The six rim sets as pictures of their wheels, numbered, each over its price, and BUY.
void RimPanel(SceneObject& screen, CustomizationUi& ui, OwnedTicks& ticks) {
  SceneObject& panel = BottomPanel(screen, "RimBackground");
  ui.rimBackground = panel;
  std::array<Ref<SceneObject>, state::kRimSetCount> halos;
  for (int r = 0; r < state::kRimSetCount; ++r) {
    const auto i = static_cast<std::size_t>(r);
    const std::string set = std::to_string(r + 1);
    // With six sets the centres run from 118 to 998, and the last halo ends at 998 + 83 = 1081,
    // clear of BUY at 1130. The step of 176 leaves 10 units between neighbouring halos, which are
    // 166 wide.
    const float centreX = 118.0f + 176.0f * static_cast<float>(r);
    halos[i] = Halo(panel, "RimSet" + set + "Halo",
                    {.anchor = Anchor::TopLeft, .position = {centreX - 83.0f, 6}, .size = {166, 166}}, 38.0f);
    Button& button =
        MakeButton(panel, {.name = "RimSet" + set + "Button",
                           .rect = {.anchor = Anchor::TopLeft, .position = {centreX - 75.0f, 14}, .size = {150, 150}},
                           .style = Style::Dark,
                           .cornerRadius = 30.0f});
    // The picture and number are children of the face, not of the button's outer object, so they
    // are placed relative to the face.
    SceneObject& face = FaceOf(button);
    MakeImage(face, {.name = "RimPicture",
                     .rect = {.anchor = Anchor::Center, .position = {6, 4}, .size = {132, 132}},
                     .sprite = RimPicture(r)});
    MakeLabel(face, {.name = "RimNumber",
                     .rect = {.anchor = Anchor::TopLeft, .position = {8, 4}, .size = {40, 44}},
                     .text = set,
                     .fontSize = 34,
                     .color = kGold,
                     .wrap = false});
    ui.rimButtons[i] = button;
    // The button ends at y 14 + 150 = 164 and its halo at 172, so a price at 174 sits just below
    // both and ends at 226, inside the 240 high panel.
    ui.rimPriceLabels[i] = PriceLabel(panel, "wheelSet" + set + "PriceText", centreX, 174, ticks);
  }
  MarkPressed(ui.rimButtons, halos);
  ui.buyRimButton = BuyButton(panel, "BuyRimButton");
}

// Calipers are not sold: the panel says so, with a picture, and has nothing to press.
void CaliperPanel(SceneObject& screen, CustomizationUi& ui) {
  SceneObject& panel = BottomPanel(screen, "BrakeCaliperBackground");
  ui.brakeCaliperBackground = panel;
  MakeImage(panel, {.name = "CaliperPicture",
                    .rect = {.anchor = Anchor::Left, .position = {50, 0}, .size = {210, 210}},
                    .sprite = CaliperPicture()});
  MakeLabel(panel, {.name = "CaliperTitle",
                    .rect = {.anchor = Anchor::TopLeft, .position = {300, 40}, .size = {1120, 70}},
                    .text = "BRAKE CALIPERS",
                    .fontSize = 52,
                    .color = kGold,
                    .align = TextAlign::Left,
                    .wrap = false});
  MakeLabel(panel, {.name = "CaliperText",
                    .rect = {.anchor = Anchor::TopLeft, .position = {300, 116}, .size = {1120, 90}},
                    .text = "Every car keeps the calipers of its standard finish.",
                    .fontSize = 38,
                    .color = kSoftText,
                    .align = TextAlign::Left,
                    .valign = TextVAlign::Top});
}

// The plate as it sits on the car, and CHANGE PLATE.
void PlatePanel(SceneObject& screen, CustomizationUi& ui) {
  SceneObject& panel = BottomPanel(screen, "LicensePlateBackground");
  ui.licensePlateBackground = panel;
  // White with a dark line just inside its edge, as a real plate; ten characters fit.
  Image& plate = MakePanel(panel, {.name = "LicensePlate",
                                   .rect = {.anchor = Anchor::Left, .position = {50, 0}, .size = {640, 170}},
                                   .color = kWhite,
                                   .cornerRadius = 26.0f,
                                   .raycastTarget = false});
  // The dark line is made of nested boxes, not an outline. This one is 10 units in from the plate
  // on each side, and the white face inside it is 6 further in, so a 6 unit rim of ink stays
  // visible. The radii shrink from 26 to 18 to 13 to keep the corners roughly parallel.
  Image& line = MakePanel(plate.object(), {.name = "LicensePlateBorder",
                                           .rect = {.anchor = Anchor::Stretch, .size = {-20, -20}},
                                           .color = kPlateInk,
                                           .cornerRadius = 18.0f,
                                           .raycastTarget = false});
  Image& face = MakePanel(line.object(), {.name = "LicensePlateFace",
                                          .rect = {.anchor = Anchor::Stretch, .size = {-12, -12}},
                                          .color = kWhite,
                                          .cornerRadius = 13.0f,
                                          .raycastTarget = false});
  // Built without text; StoredLabels fills it with the saved plate on its first pass.
  ui.plateText = MakeLabel(face.object(), {.name = "LicensePlateText",
                                           .rect = {.anchor = Anchor::Stretch, .size = {-24, 0}},
                                           .fontSize = 84,
                                           .color = kPlateInk,
                                           .wrap = false});
  MakeLabel(panel, {.name = "LicensePlateCaption",
                    .rect = {.anchor = Anchor::Left, .position = {720, 0}, .size = {270, 150}},
                    .text = "One plate for every car you own.",
                    .fontSize = 34,
                    .color = kSoftText,
                    .align = TextAlign::Left});
  ui.changeLicensePlateButton =
      MakeButton(panel, {.name = "ChangeLicensePlateButton",
                         .rect = {.anchor = Anchor::Right, .position = {-30, 0}, .size = {440, 140}},
                         .style = Style::Secondary,
                         .label = "CHANGE PLATE",
                         .fontSize = 44});
}

// The plate's text input. The one place that builds it, so another kind of input drops in here.
InputField& PlateInput(SceneObject& parent, const RectDef& rect, const std::string& plate) {
  return MakePlateInput(parent, {.rect = rect, .text = plate, .placeholder = "PLATE", .fontSize = 64});
}

// The editor over the plate panel: the new text, APPLY for 5 rubies, the balance and a close control.
void PlateEditor(SceneObject& screen, CustomizationUi& ui, const std::string& plate) {
  // Uses the same place and size as BottomPanel but not that helper, because the helper's glass
  // would let the plate panel show through.
  SceneObject& editor =
      MakePanel(screen, {.name = "LicensePlateUIMenu",
                         .rect = {.anchor = Anchor::Bottom, .position = {0, -kPanelBottom}, .size = kPanelSize},
                         .color = glm::vec4(glm::vec3(kCard), 1.0f),  // covers the plate panel under it
                         .cornerRadius = kCardRadius})
          .object();
  editor.SetActive(false);
  ui.licensePlateUIMenu = editor;
  MakeLabel(editor, {.name = "LicensePlateEditorCaption",
                     .rect = {.anchor = Anchor::TopLeft, .position = {50, 16}, .size = {560, 48}},
                     .text = "NEW PLATE",
                     .fontSize = kCaptionSize,
                     .color = kSoftText,
                     .align = TextAlign::Left});
  // The row is laid out by hand from the left: input 40 to 620, APPLY 660 to 1040, balance 1080 to
  // 1320, and the close button from 1362. Widening one means moving those after it.
  InputField& input = PlateInput(editor, {.anchor = Anchor::Left, .position = {40, 26}, .size = {580, 120}}, plate);
  ui.plateInput = input;
  ui.plateInputText = input.textComponent;
  ui.applyLicensePlateButton =
      MakeButton(editor, {.name = "ApplyLicensePlateButton",
                          .rect = {.anchor = Anchor::Left, .position = {660, 26}, .size = {380, 130}},
                          .style = Style::Primary,
                          .label = std::string("APPLY  ") + kPrice,
                          .fontSize = 52,
                          .spriteSet = CurrencySprites()});
  Image& wallet =
      Glass(editor, "LicensePlateRubiesPill", {.anchor = Anchor::Left, .position = {1080, 26}, .size = {240, 96}}, 48);
  MakeImage(wallet.object(), {.name = "LicensePlateRubiesIcon",
                              .rect = {.anchor = Anchor::Left, .position = {14, 0}, .size = {70, 70}},
                              .sprite = RubyIcon()});
  // The "0" is a placeholder that StoredLabels replaces on its first pass.
  ui.plateRubiesText =
      MakeLabel(wallet.object(), {.name = "LicensePlateRubiesText",
                                  .rect = {.anchor = Anchor::Right, .position = {-24, 0}, .size = {140, 80}},
                                  .text = "0",
                                  .fontSize = kBalanceSize,
                                  .align = TextAlign::Right,
                                  .wrap = false});
  ui.licensePlateExitButton =
      MakeButton(editor, {.name = "LicensePlateExitButton",
                          .rect = {.anchor = Anchor::TopRight, .position = {-22, 22}, .size = {96, 96}},
                          .style = Style::Danger,
                          .label = "X",
                          .fontSize = 52});
}

// "You don't have enough rubies": invisible until its clip pops it in, holds it and fades it out.
void NotEnoughRubiesNotice(SceneObject& screen, CustomizationUi& ui) {
  // The notice is hidden by zero alpha, not by its active flag, so it still lies across the middle
  // of the screen. Without raycastTarget off it could catch presses while unseen.
  Image& notice = MakePanel(screen, {.name = "YouDontHaveEnoughRubies",
                                     .rect = {.anchor = Anchor::Center, .position = {0, -80}, .size = {1200, 150}},
                                     .color = glm::vec4(glm::vec3(kCard), 0.0f),
                                     .cornerRadius = kCardRadius,
                                     .raycastTarget = false});
  MakeImage(notice.object(), {.name = "YouDontHaveEnoughRubiesIcon",
                              .rect = {.anchor = Anchor::Left, .position = {44, 0}, .size = {96, 96}},
                              .sprite = RubyIcon(),
                              .color = glm::vec4(1, 1, 1, 0)});
  MakeLabel(notice.object(), {.name = "YouDontHaveEnoughRubiesText",
                              .rect = {.anchor = Anchor::Stretch, .position = {60, 0}, .size = {-200, 0}},
                              .text = "You don't have enough rubies",
                              .fontSize = 58,
                              .color = glm::vec4(kWhite.r, kWhite.g, kWhite.b, 0.0f),
                              .wrap = false});
  using platform::anim::AnimationClip;
  using platform::anim::Interp;
  constexpr float kIn = 0.18f, kHold = 1.9f, kLength = 2.4f;
  // Builds an alpha track: 0 at the start, the given peak at 0.18 s, held until 1.9 s, then down
  // to 0 at 2.4 s. The peak is a parameter because the card stops at its own translucent alpha
  // while the icon and text reach 1.
  auto fade = [&](float alpha) {
    return std::vector<platform::anim::Keyframe>{{0.0f, 0.0f}, {kIn, alpha}, {kHold, alpha}, {kLength, 0.0f}};
  };
  auto& animation = notice.object().AddComponent<platform::anim::Animation>();
  // The scale overshoots, from 0.6 to 1.08 at 0.18 s, then settles at 1 by 0.3 s. The last two
  // alpha tracks find their targets by object name, so renaming the icon or text above means
  // changing the name here too.
  animation.AddClip(AnimationClip(kNotEnoughRubiesClip, kLength)
                        .Unscaled()
                        .Scale({{0.0f, {0.6f, 0.6f, 1}}, {kIn, {1.08f, 1.08f, 1}}, {0.3f, {1, 1, 1}}}, Interp::Smooth)
                        .Alpha(fade(kCard.a))
                        .Alpha(fade(1.0f), Interp::Linear, "YouDontHaveEnoughRubiesIcon")
                        .Alpha(fade(1.0f), Interp::Linear, "YouDontHaveEnoughRubiesText"));
  ui.notEnoughRubies = notice.object();
  ui.notEnoughRubiesAnimation = animation;
}

}  // namespace

// The order matters: the panels fill the fields the manager copies, and the tabs, BACK and the
// plate buttons bind to the manager. Moving the manager ahead of the panels would hand it empty
// references, and its buttons are dereferenced here without a check.
CustomizationUi BuildCustomizationUi(platform::Scene& scene, SceneObject& canvas, SceneObject& carSelectorUI) {
  CustomizationUi ui;
  SceneObject& screen = Group(canvas, "CarCustomizationUI", {.anchor = Anchor::Stretch, .size = {0, 0}});
  ui.screen = screen;

  // The shadow is built before the title so that it draws beneath it, offset by 4 to the right and
  // 4 down.
  MakeLabel(screen, {.name = "CustomizeTitleShadow",
                     .rect = {.anchor = Anchor::Top, .position = {4, 34}, .size = {900, 110}},
                     .text = "CUSTOMIZE",
                     .fontSize = kTitleSize,
                     .color = kTextShadow});
  MakeLabel(screen, {.name = "CustomizeTitle",
                     .rect = {.anchor = Anchor::Top, .position = {0, 30}, .size = {900, 110}},
                     .text = "CUSTOMIZE",
                     .fontSize = kTitleSize});
  ui.moneyText = WalletPill(screen, "MoneyText", {-40, 36}, CoinIcon(), kWalletWidth);
  ui.rubiesText = WalletPill(screen, "RubiesText", {-40, 148}, RubyIcon(), kWalletWidth);
  ui.back = MakeButton(screen, {.name = "CustomizeBackButton",
                                .rect = {.anchor = Anchor::TopLeft, .position = {40, 40}, .size = {260, 100}},
                                .style = Style::Secondary,
                                .label = "BACK"});
  // Returns a reference to a button that belongs to the screen. The y of -60 lifts both arrows
  // above the middle, away from the panels and the tab row.
  auto arrow = [&](const char* name, const char* label, Anchor anchor, float x) {
    return Ref<Button>(MakeButton(screen, {.name = name,
                                           .rect = {.anchor = anchor, .position = {x, -60}, .size = {150, 190}},
                                           .style = Style::Secondary,
                                           .label = label,
                                           .fontSize = 96}));
  };
  ui.previous = arrow("CustomizePreviousCarButton", "<", Anchor::Left, 40);
  ui.next = arrow("CustomizeNextCarButton", ">", Anchor::Right, -40);

  // Added before the panels because the colour and rim builders register their price and tick
  // pairs in it.
  auto& ticks = screen.AddComponent<OwnedTicks>();
  ColourPanel(screen, ui, ticks);
  RimPanel(screen, ui, ticks);
  CaliperPanel(screen, ui);
  PlatePanel(screen, ui);
  // Built after the plate panel so that it draws on top of it. The saved plate is read once, to
  // fill the input; StoredLabels later updates the plate on the panel but not this input.
  PlateEditor(screen, ui, scene.engine().prefs().GetString(state::keys::theLicensePlate));
  NotEnoughRubiesNotice(screen, ui);

  auto& manager = scene.CreateObject("CustomizeButtonManager").AddComponent<CustomizeButtonManager>();
  manager.colorBackground = ui.colorBackground;
  manager.rimBackground = ui.rimBackground;
  manager.brakeCaliperBackground = ui.brakeCaliperBackground;
  manager.licensePlateBackground = ui.licensePlateBackground;
  manager.licensePlateUIMenu = ui.licensePlateUIMenu;
  // The manager takes these three as scene objects, not as buttons, so handing them over binds no
  // click.
  manager.buyButton = ui.buyButton->object();
  manager.buyRimButton = ui.buyRimButton->object();
  manager.changeLicensePlateButton = ui.changeLicensePlateButton->object();
  manager.carSelectorUI = carSelectorUI;
  manager.carCustomizationUI = screen;
  ui.manager = manager;

  // The tab row along the panels' top edge.
  struct TabDef {
    const char* name;
    const char* label;
    void (CustomizeButtonManager::*show)();
    Ref<SceneObject> panel;
  };
  // The order must match ui.tabs and marks.tabs, which are filled by the same index, and sets the
  // row from left to right. Each entry pairs the manager method a press calls with the panel whose
  // flag colours the tab, so a mismatched pair would light the wrong tab.
  const TabDef tabDefs[] = {
      {"ColorTab", "COLOR", &CustomizeButtonManager::colorBackGroundShow, ui.colorBackground},
      {"RimsTab", "RIMS", &CustomizeButtonManager::rimBackGroundShow, ui.rimBackground},
      {"CalipersTab", "CALIPERS", &CustomizeButtonManager::brakeCaliperBackGroundShow, ui.brakeCaliperBackground},
      {"PlateTab", "PLATE", &CustomizeButtonManager::licensePlateBackGroundShow, ui.licensePlateBackground},
  };
  auto& marks = screen.AddComponent<TabMarks>();
  for (std::size_t i = 0; i < ui.tabs.size(); ++i) {
    const TabDef& def = tabDefs[i];
    // Centres the row of four: the offsets -1.5, -0.5, 0.5 and 1.5 times 312 give -468, -156, 156
    // and 468. The 1.5 is half of one less than the tab count, so another tab would need a new
    // value.
    const float x = (static_cast<float>(i) - 1.5f) * (kTabSize.x + kTabGap);
    Button& tab = MakeButton(
        screen,
        {.name = def.name,
         .rect = {.anchor = Anchor::Bottom, .position = {x, -(kPanelBottom + kPanelSize.y + 8)}, .size = kTabSize},
         .style = Style::Dark,
         .label = def.label,
         .fontSize = 42,
         .onClick = Call(ui.manager, def.show)});
    ui.tabs[i] = tab;
    SceneObject& face = FaceOf(tab);
    // The caption is looked up by its child name. If it isn't found the reference stays empty, and
    // TabMarks then skips the whole tab, images included.
    SceneObject* label = face.FindChild("Label");
    marks.tabs[i] = {.lip = tab.object().GetComponent<Image>(),
                     .face = face.GetComponent<Image>(),
                     .label = label != nullptr ? label->GetComponent<Text>() : nullptr,
                     .panel = def.panel};
  }

  // Only navigation is bound here. The swatches and rims have just their halo handlers, and the
  // arrows, both BUY buttons and APPLY have no click handler yet.
  ui.back->onClick.Add(Call(ui.manager, &CustomizeButtonManager::BackButton));
  ui.changeLicensePlateButton->onClick.Add(Call(ui.manager, &CustomizeButtonManager::ChangeLicensePlateButton));
  ui.licensePlateExitButton->onClick.Add(Call(ui.manager, &CustomizeButtonManager::LicensePlateExitButton));

  // Sits on the canvas, unlike the other two behaviours, so it is not tied to the screen object
  // that the manager switches.
  auto& labels = canvas.AddComponent<StoredLabels>();
  labels.moneyText = ui.moneyText;
  labels.rubiesText = ui.rubiesText;
  labels.plateRubiesText = ui.plateRubiesText;
  labels.plateText = ui.plateText;
  return ui;
}

}  // namespace content
