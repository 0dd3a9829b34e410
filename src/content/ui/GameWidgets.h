#pragma once
// The game's composite widgets, built on the toolkit's controls: the HUD's dark glass pill, the wallet
// pill (icon and balance), a panel (a shade over the screen with a card and a title ribbon), the
// reward box with its "<sprite=0>" amounts, and the ribbed pedal. Each is one statement in a screen's
// builder, in the look of Theme.h.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/ui/Widgets.h"
#include "driving/WheelAndPedals.h"
#include "platform/render/Image.h"

namespace state {
class AdCurrencyTextUpdated;
}

namespace content::ui {

// The face a button draws on, where a button's own pictures go so they press down with it.
platform::SceneObject& FaceOf(platform::ui::Selectable& control);

// A dark rounded pill of the HUD.
platform::ui::Image& Glass(platform::SceneObject& parent, const std::string& name, const RectDef& rect, float radius);

// A balance: the icon and a right-aligned amount on a glass pill anchored top right at `position`.
// The label is named `name`; the pill `name` + "Pill". A wider pill holds longer amounts.
platform::ui::Text& WalletPill(platform::SceneObject& parent, const std::string& name, glm::vec2 position,
                               platform::render::ImageRef icon, float width = 330.0f);

// The coin and the ruby, as sprites 0 and 1 of a label's "<sprite=n>".
std::vector<platform::render::ImageRef> CurrencySprites();

// A menu screen's balances, top right, under `parent`: the money and ruby pills ("MoneyText",
// "RubiesText"), the wallet that fills them and the refresher a bonus pop-up calls, which it returns.
state::AdCurrencyTextUpdated& MenuBalances(platform::SceneObject& parent);

// A menu screen's backdrop: `picture` over the whole screen, under a dark blue shade of opacity
// `shade` that takes no touches ("Background" and "BackgroundShade").
void MenuBackdrop(platform::SceneObject& canvas, const platform::render::ImageRef& picture, float shade);

struct Card {
  platform::SceneObject* panel = nullptr;  // the full-screen shade that is shown and hidden
  platform::SceneObject* card = nullptr;   // the box in the middle holding the contents
};

// A panel, hidden: a shade over the whole screen that takes every touch, a card in the middle and a
// coloured ribbon with the title across the card's top edge.
Card MakeCard(platform::SceneObject& canvas, const std::string& name, const std::string& title, Style ribbonStyle,
              glm::vec2 size);

// A fine on the HUD below the top row: a paper card with a coloured band holding an icon and the
// title, and the fine ("-300" and the coin) under it. Its parts are `name` + "Band", "Icon", "Title"
// and "Fine"; the card takes no touches. Returned shown: the caller hides it once it is complete.
inline constexpr glm::vec4 kFineCardPaper{0.98f, 0.96f, 0.90f, 0.97f};
struct FineCard {
  std::string name{};
  std::string title{};
  std::optional<glm::vec4> titleColour = std::nullopt;  // default white
  glm::vec4 bandColour{0.0f, 0.0f, 0.0f, 1.0f};
  platform::render::ImageRef icon{};
  float iconSize = 92.0f;   // square, in the band's left end...
  float iconInset = 26.0f;  // ...this far in from it
  int fine = 0;
};
platform::SceneObject& MakeFineCard(platform::SceneObject& canvas, const FineCard& card);

// A card's main button, centred at the bottom.
platform::ui::Button& CardButton(platform::SceneObject& card, const std::string& name, const std::string& label,
                                 Style style, glm::vec2 size, float fromBottom, std::function<void()> onClick);

// "+5.000 <coin>  +1 <ruby>" on a dark inset: the reward of one parking task.
void RewardBox(platform::SceneObject& card, const std::string& name, float y);

// A pedal: held while a finger that pressed it stays down; dark, with `ribs` ribs across its face
// and its label at the bottom.
driving::PedalControl& Pedal(platform::SceneObject& canvas, const std::string& name, const std::string& label,
                             glm::vec4 labelColour, const RectDef& rect, int ribs);

// A slider pedal for a push pedal's place: 0 at rest to kPedalSliderTravel fully pressed, pushed
// up; a wide grip on a track that fills with `colour`, so the press depth reads. The caller binds the
// release (a pedal springs back to 0).
inline constexpr float kPedalSliderTravel = 1000.0f;
platform::ui::Slider& SliderPedal(platform::SceneObject& canvas, const std::string& name, const std::string& label,
                                  glm::vec4 colour, const RectDef& rect);

}  // namespace content::ui
