/*
 * Builds the game's compound widgets from the platform's panels, images, labels and controls. A
 * function adds its parts under the object it is given and mostly returns the piece the caller
 * goes on to use: a text to update, a control to bind or an object to fill. Offsets grow to the
 * right and downward, so a part anchored at the bottom or right moves inward with a negative
 * offset. Parts are created back to front, since shades, shadows and ribbon layers rely on later
 * siblings being drawn over earlier ones. Child names are built from the caller's name.
 */
#include "content/ui/GameWidgets.h"

#include <utility>

#include "content/ui/GamePictures.h"
#include "content/ui/Theme.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "state/AdCurrencyTextUpdated.h"
#include "state/MoneyManagerScript.h"

namespace content::ui {

using namespace platform::ui;
using platform::SceneObject;

// Decorations go on the child called "Face" when the control has one; a control without it serves
// as its own face, so the result can be used without a null check.
SceneObject& FaceOf(Selectable& control) {
  SceneObject* face = control.object().FindChild("Face");
  return face != nullptr ? *face : control.object();
}

Image& Glass(SceneObject& parent, const std::string& name, const RectDef& rect, float radius) {
  return MakePanel(parent, {.name = name, .rect = rect, .color = kHudGlass, .cornerRadius = radius});
}

Text& WalletPill(SceneObject& parent, const std::string& name, glm::vec2 position, platform::render::ImageRef icon,
                 float width) {
  // A corner radius of 48 is half the height of 96, which gives the pill fully round ends; change
  // the two together.
  Image& pill =
      Glass(parent, name + "Pill", {.anchor = Anchor::TopRight, .position = position, .size = {width, 96}}, 48.0f);
  MakeImage(pill.object(), {.name = name + "Icon",
                            .rect = {.anchor = Anchor::Left, .position = {14, 0}, .size = {70, 70}},
                            .sprite = std::move(icon)});
  // The 110 taken off the width makes room for the icon (14 in, 70 wide) and the 28 margin on the
  // right, so `width` has to be well above 110. The returned label shows "0" until something sets
  // its text.
  return MakeLabel(pill.object(),
                   {.name = name,
                    .rect = {.anchor = Anchor::Right, .position = {-28, 0}, .size = {width - 110.0f, 80}},
                    .text = "0",
                    .fontSize = kBalanceSize,
                    .align = TextAlign::Right});
}

// The order is a contract with the label texts: <sprite=0> is the coin and <sprite=1> the ruby.
// Add new pictures at the end, or the existing texts will show the wrong one.
std::vector<platform::render::ImageRef> CurrencySprites() { return {CoinIcon(), RubyIcon()}; }

// The two pills stand 350 apart, so they stay clear of each other while the default width is below
// that. Both components receive the same pair of texts and are created on the scene, not under
// `parent`. A second call in the same scene would add a second pair.
state::AdCurrencyTextUpdated& MenuBalances(SceneObject& parent) {
  Text& money = WalletPill(parent, "MoneyText", {-390, 40}, CoinIcon());
  Text& rubies = WalletPill(parent, "RubiesText", {-40, 40}, RubyIcon());
  platform::Scene& scene = parent.scene();
  auto& wallet = scene.CreateObject("MoneyManager").AddComponent<state::MoneyManagerScript>();
  wallet.moneyText = money;
  wallet.rubiesText = rubies;
  auto& refresh = scene.CreateObject("AdCurrencyText").AddComponent<state::AdCurrencyTextUpdated>();
  refresh.moneyText = money;
  refresh.rubiesText = rubies;
  return refresh;
}

// Call this before adding the rest of the canvas, so that the other parts are drawn over the
// backdrop. The picture fills the canvas even if its proportions differ, as preserveAspect is off.
void MenuBackdrop(SceneObject& canvas, const platform::render::ImageRef& picture, float shade) {
  MakeImage(canvas, {.name = "Background",
                     .rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                     .sprite = picture,  // under a shade: the loading size is sharp enough
                     .preserveAspect = false});
  // `shade` is the alpha of the dark layer: 0 leaves the picture as it is, 1 hides it. The layer
  // takes no pointer input, so it does not block what lies behind it.
  MakePanel(canvas, {.name = "BackgroundShade",
                     .color = glm::vec4(0.03f, 0.05f, 0.12f, shade),
                     .cornerRadius = 0.0f,
                     .raycastTarget = false});
}

// The shade covers the screen and the card is its child, so switching the shade on or off shows or
// hides both. The caller gets plain pointers to the two: the first for visibility, the second as
// the parent for the card's contents.
Card MakeCard(SceneObject& canvas, const std::string& name, const std::string& title, Style ribbonStyle,
              glm::vec2 size) {
  Image& shade = MakePanel(canvas, {.name = name, .color = kShade, .cornerRadius = 0.0f});
  Image& card = MakePanel(shade.object(), {.name = name + "Card",
                                           .rect = {.anchor = Anchor::Center, .position = {0, 30}, .size = size},
                                           .color = kCard,
                                           .cornerRadius = kCardRadius});
  const StyleColors ribbon = ColorsOf(ribbonStyle);
  // The ribbon is 70 narrower than the card on either side: a card 900 wide gets a ribbon of 760.
  // The card therefore has to be wider than 140.
  const glm::vec2 ribbonSize{size.x - 140.0f, 132.0f};
  // The lip has the ribbon's size but sits 10 lower (-56 against -66), so a strip of the darker
  // colour shows below the band as its thickness.
  MakePanel(card.object(), {.name = name + "RibbonLip",
                            .rect = {.anchor = Anchor::Top, .position = {0, -56}, .size = ribbonSize},
                            .color = ribbon.shade,
                            .cornerRadius = kRibbonRadius,
                            .raycastTarget = false});
  Image& band = MakePanel(card.object(), {.name = name + "Ribbon",
                                          .rect = {.anchor = Anchor::Top, .position = {0, -66}, .size = ribbonSize},
                                          .color = ribbon.fill,
                                          .cornerRadius = kRibbonRadius,
                                          .raycastTarget = false});
  // The title exists twice, first as a faint black copy 5 lower and then in the ribbon's colour.
  // Code that changes the title later has to change both labels.
  MakeLabel(band.object(), {.name = name + "TitleShadow",
                            .rect = {.anchor = Anchor::Stretch, .position = {0, 5}, .size = {0, 0}},
                            .text = title,
                            .fontSize = kTitleSize,
                            .color = glm::vec4(0.0f, 0.0f, 0.0f, 0.25f),
                            .wrap = false});
  MakeLabel(band.object(), {.name = name + "Title",
                            .rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                            .text = title,
                            .fontSize = kTitleSize,
                            .color = ribbon.text,
                            .wrap = false});
  // The card starts hidden; it appears when the caller activates the returned shade object.
  shade.object().SetActive(false);
  return {&shade.object(), &card.object()};
}

// `fromBottom` is a positive height above the card's lower edge; it is negated because offsets
// grow downward, so 40 becomes a y of -40.
Button& CardButton(SceneObject& card, const std::string& name, const std::string& label, Style style, glm::vec2 size,
                   float fromBottom, std::function<void()> onClick) {
  return MakeButton(card, {.name = name,
                           .rect = {.anchor = Anchor::Bottom, .position = {0, -fromBottom}, .size = size},
                           .style = style,
                           .label = label,
                           .fontSize = kBigButtonSize,
                           .onClick = std::move(onClick)});
}

void RewardBox(SceneObject& card, const std::string& name, float y) {
  const std::vector<platform::render::ImageRef> sprites = CurrencySprites();
  Image& inset = MakePanel(card, {.name = name,
                                  .rect = {.anchor = Anchor::Top, .position = {0, y}, .size = {720, 190}},
                                  .color = kInset,
                                  .cornerRadius = kInsetRadius,
                                  .raycastTarget = false});
  MakeLabel(inset.object(), {.name = name + "Caption",
                             .rect = {.anchor = Anchor::Top, .position = {0, 14}, .size = {600, 44}},
                             .text = "REWARD",
                             .fontSize = kCaptionSize,
                             .color = kSoftText});
  // The amounts here and in the rubies label are fixed text, so they have to be edited by hand if
  // the reward changes. With their margins the labels take 440 and 260 of the 720 width, which
  // leaves 20 between them.
  MakeLabel(inset.object(), {.name = name + "Money",
                             .rect = {.anchor = Anchor::Left, .position = {40, 24}, .size = {400, 100}},
                             .text = "+5.000 <sprite=0>",
                             .fontSize = 70,
                             .color = kGold,
                             .wrap = false,
                             .spriteSet = sprites});
  MakeLabel(inset.object(), {.name = name + "Rubies",
                             .rect = {.anchor = Anchor::Right, .position = {-40, 24}, .size = {220, 100}},
                             .text = "+1 <sprite=1>",
                             .fontSize = 70,
                             .color = kRubyText,
                             .wrap = false,
                             .spriteSet = sprites});
}

driving::PedalControl& Pedal(SceneObject& canvas, const std::string& name, const std::string& label,
                             glm::vec4 labelColour, const RectDef& rect, int ribs) {
  auto& pedal = MakePressable<driving::PedalControl>(
      canvas, {.name = name, .rect = rect, .style = Style::Dark, .cornerRadius = 30.0f});
  // Ribs and label are placed on the face instead of the control's root, so they belong to the
  // part that is seen as the pedal.
  SceneObject& face = FaceOf(pedal);
  const float ribWidth = rect.size.x - 60.0f;
  // Ribs are 20 high and 42 apart, so three of them start at 34, 76 and 118 and end at 138. The
  // label takes the lowest 66, so that pedal needs a height of at least 204. A count of zero gives
  // a plain pedal.
  for (int i = 0; i < ribs; ++i)
    MakePanel(face, {.name = "Rib",
                     .rect = {.anchor = Anchor::Top,
                              .position = {0, 34.0f + static_cast<float>(i) * 42.0f},
                              .size = {ribWidth, 20}},
                     .color = glm::vec4(0.36f, 0.39f, 0.47f, 1.0f),
                     .cornerRadius = 10.0f,
                     .raycastTarget = false});
  MakeLabel(face, {.name = name + "Label",
                   .rect = {.anchor = Anchor::Bottom, .position = {0, -16}, .size = {rect.size.x, 50}},
                   .text = label,
                   .fontSize = 40,
                   .color = labelColour,
                   .wrap = false});
  return pedal;
}

// A slider pedal in a push pedal's place: pushed up from rest (0) to the floor (1000), a wide grip
// riding on a track that fills with the pedal's colour so the press depth reads; let go, it springs
// back to 0 (the caller binds the release).
platform::ui::Slider& SliderPedal(SceneObject& canvas, const std::string& name, const std::string& label,
                                  glm::vec4 colour, const RectDef& rect) {
  // These two heights are taken off the slide area below, so changing either one also changes how
  // far the grip can travel.
  constexpr float kLabelHeight = 60.0f;
  constexpr float kGripHeight = 54.0f;
  SceneObject& object =
      MakePanel(canvas, {.name = name, .rect = rect, .style = Style::Dark, .cornerRadius = 30.0f}).object();
  MakeLabel(object, {.name = name + "Label",
                     .rect = {.anchor = Anchor::Bottom, .position = {0, -12}, .size = {rect.size.x, 50}},
                     .text = label,
                     .fontSize = 40,
                     .color = colour,
                     .wrap = false});
  // The grip travels inside this area, clear of the label.
  SceneObject& area = MakePanel(object, {.name = "SlideArea",
                                         .rect = {.anchor = Anchor::Stretch,
                                                  .position = {0, -kLabelHeight * 0.5f + 6.0f},
                                                  .size = {0, -kLabelHeight - kGripHeight - 12.0f}},
                                         .color = glm::vec4(0.0f),
                                         .raycastTarget = false})
                          .object();
  // A stretched part's size is added to its parent's, so the negative width leaves a track 36
  // wide: for a pedal of 200 it is 200 - 164. This needs `rect` to carry the real width in size.x.
  // The extra height lets the track run on a little past both ends of the area.
  MakePanel(area, {.name = "Track",
                   .rect = {.anchor = Anchor::Stretch, .size = {-(rect.size.x - 36.0f), kGripHeight * 0.6f}},
                   .color = glm::vec4(0, 0, 0, 0.45f),
                   .cornerRadius = 18.0f,
                   .raycastTarget = false});
  // The fill has the track's width and takes its height from the slider through fillRect. The
  // alpha is set to 0.9 here, whatever alpha `colour` has.
  platform::ui::Image& fill = MakePanel(area, {.name = "Fill",
                                               .rect = {.anchor = Anchor::Stretch, .size = {-(rect.size.x - 36.0f), 0}},
                                               .color = glm::vec4(colour.r, colour.g, colour.b, 0.9f),
                                               .cornerRadius = 18.0f,
                                               .raycastTarget = false});
  platform::ui::Image& grip = MakePanel(area, {.name = "Handle",
                                               .rect = {.size = {rect.size.x - 44.0f, kGripHeight}},
                                               .color = glm::vec4(0.80f, 0.83f, 0.90f, 1.0f),
                                               .cornerRadius = 16.0f,
                                               .raycastTarget = false});
  // The ribs are children of the grip, so they ride along with it.
  for (float y : {-12.0f, 0.0f, 12.0f})
    MakePanel(grip.object(), {.name = "GripRib",
                              .rect = {.anchor = Anchor::Center, .position = {0, y}, .size = {rect.size.x - 90.0f, 5}},
                              .color = glm::vec4(0.36f, 0.39f, 0.47f, 1.0f),
                              .cornerRadius = 2.5f,
                              .raycastTarget = false});
  // The slider sits on the outer panel. The panels inside it have raycastTarget off, so a press on
  // the track or the grip goes to the outer panel.
  auto& slider = object.AddComponent<platform::ui::Slider>();
  slider.direction = platform::ui::SliderDirection::BottomToTop;
  slider.minValue = 0.0f;
  slider.maxValue = kPedalSliderTravel;
  slider.wholeNumbers = true;
  // The dereference relies on a panel having a RectTransform; there is no fallback if it is
  // missing.
  slider.fillRect = *fill.object().GetComponent<platform::ui::RectTransform>();
  slider.handleRect = *grip.object().GetComponent<platform::ui::RectTransform>();
  slider.targetGraphic = grip;
  // The rest value is set last, once the range and both rects are in place, and without notifying
  // listeners, so building the pedal does not count as a press.
  slider.SetValueWithoutNotify(0.0f);
  return slider;
}

// Unlike MakeCard, this returns a card that is still active, so a caller that wants it hidden at
// first has to switch it off. Neither the card nor its band takes pointer input.
SceneObject& MakeFineCard(SceneObject& canvas, const FineCard& spec) {
  constexpr glm::vec4 kPaper = kFineCardPaper;
  constexpr glm::vec4 kInk{0.12f, 0.10f, 0.10f, 1.0f};
  // Under the crash counter and the sensors' gauge, clear of the corner map and the wallet.
  SceneObject& card = MakePanel(canvas, {.name = spec.name,
                                         .rect = {.anchor = Anchor::Top, .position = {0, 300}, .size = {620, 330}},
                                         .color = kPaper,
                                         .cornerRadius = 28.0f,
                                         .raycastTarget = false})
                          .object();
  // The band is 32 narrower than the card, so its side margins match the 16 above it. It ends at
  // 136, just above the fine's label, which starts at 140 (330 - 40 - 150).
  SceneObject& band = MakePanel(card, {.name = spec.name + "Band",
                                       .rect = {.anchor = Anchor::Top, .position = {0, 16}, .size = {588, 120}},
                                       .color = spec.bandColour,
                                       .cornerRadius = 20.0f,
                                       .raycastTarget = false})
                          .object();
  MakeImage(band,
            {.name = spec.name + "Icon",
             .rect = {.anchor = Anchor::Left, .position = {spec.iconInset, 0}, .size = {spec.iconSize, spec.iconSize}},
             .sprite = spec.icon});
  // Moved 50 to the right, the title's box starts 124 into the band, so the icon stays clear of it
  // while iconInset plus iconSize is at most 124.
  MakeLabel(band, {.name = spec.name + "Title",
                   .rect = {.anchor = Anchor::Center, .position = {50, 0}, .size = {440, 100}},
                   .text = spec.title,
                   .fontSize = 72,
                   .color = spec.titleColour,
                   .wrap = false});
  // The minus sign is added here, so `fine` is expected as a positive amount: 500 reads "-500"
  // followed by the coin.
  MakeLabel(card, {.name = spec.name + "Fine",
                   .rect = {.anchor = Anchor::Bottom, .position = {0, -40}, .size = {560, 150}},
                   .text = "-" + std::to_string(spec.fine) + " <sprite=0>",
                   .fontSize = 110,
                   .color = kInk,
                   .wrap = false,
                   .spriteSet = CurrencySprites()});
  return card;
}

}  // namespace content::ui
