/*
 * Puts a full-screen car promotion over the game while the desktop advertisement service plays a
 * video. ShowSponsorCards builds the widget tree once, hidden, and installs a presenter callback
 * on the service; from then on the service drives everything through that callback. The call that
 * starts a video draws a car and fills in its texts and picture, and later calls only refresh the
 * countdown and the skip button. The widgets, the last car and the random generator live in one
 * shared CardParts, which the callback keeps alive.
 */
#include "content/ui/SponsorCard.h"

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/cars/CarProfile.h"
#include "content/cars/CarSpecs.h"
#include "content/ui/GameWidgets.h"
#include "content/ui/Painter.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "menus/SafeArea.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/services/LocalAdService.h"
#include "state/CarCatalogue.h"

namespace content {

using namespace platform::ui;
using namespace content::ui;
using platform::Ref;
using platform::SceneObject;

namespace {

// Fixed price texts group thousands with a dot: 210000 -> "210.000".
std::string DottedPrice(std::int32_t price) {
  // A negative price reads "0". Dots go in from the right, so an insertion never shifts the places
  // still to come: 1234567 becomes "1234.567" at 4, then "1.234.567" at 1. The loop stops at 0, so
  // 210000 gets no leading dot.
  std::string digits = std::to_string(price < 0 ? 0 : price);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ".");
  return digits;
}

// The car seen from the side, front to the right, in white (the card tints it): its outline from the
// car's own profile, the side glass cut out, and the wheels. Painted once per car, when first shown.
platform::render::ImageRef SideView(const cars::CarSpec& spec) {
  // Indexed directly by the catalogue number, hence the extra slot: numbers start at 1. The spec's
  // index must lie within 0..kCarCount. Nothing locks this cache, so calls must not overlap.
  static std::array<platform::render::ImageRef, state::kCarCount + 1> painted;
  platform::render::ImageRef& picture = painted[static_cast<std::size_t>(spec.index)];
  if (picture) return picture;
  const cars::CarProfile profile(spec);
  // The outline sampled along the car, so the painter only looks values up.
  constexpr int kStations = 512;
  struct Station {
    float top, belt, bottom;
    bool glass;
  };
  // The first station lies at the front bumper (u = 0) and the last exactly at the rear (u =
  // length), because the step divides by kStations - 1.
  std::vector<Station> stations(kStations);
  for (int i = 0; i < kStations; ++i) {
    const float u = spec.length * static_cast<float>(i) / (kStations - 1);
    const cars::ProfileZone zone = profile.Zone(u);
    // Glass is possible only between bonnet and boot and away from the pillars; the painter below
    // narrows it further by height.
    stations[static_cast<std::size_t>(i)] = {
        profile.Top(u), profile.Belt(u), profile.Bottom(u),
        zone != cars::ProfileZone::Bonnet && zone != cars::ProfileZone::Boot && !profile.IsPillar(u)};
  }
  // The car's length always fills 0.9 of the picture, leaving 0.05 at either end. A 4.5 m car gets
  // 0.2 units per metre, so cars of different lengths appear equally long.
  const float scale = 0.9f / spec.length;  // picture units per metre
  constexpr float kGround = 0.66f;
  const float axles[] = {profile.frontAxleU(), profile.rearAxleU()};
  picture = Paint(
      384,
      [=](glm::vec2 p) {
        // Picture x runs to the right while u runs back from the nose, hence the subtraction: at
        // 0.2 units per metre, x = 0.95 gives u = 0 and x = 0.05 gives u = 4.5. The height is
        // flipped likewise, since picture y points down: y = 0.46 is 1 m above the ground.
        const float u = (0.95f - p.x) / scale;    // metres back from the front bumper
        const float h = (kGround - p.y) / scale;  // metres above the ground
        // Wheels come before the body so that they and their gap cut into it. From the centre
        // outwards: a bright rim to 0.55 of the radius, a fainter tyre, then 5 cm of nothing.
        // Tested after the body, they would be hidden wherever the body covers them.
        for (float axle : axles) {
          const float d = glm::length(glm::vec2(u - axle, h - spec.wheelRadius));
          if (d < spec.wheelRadius * 0.55f) return glm::vec4(1.0f, 1.0f, 1.0f, 0.85f);
          if (d < spec.wheelRadius) return glm::vec4(1.0f, 1.0f, 1.0f, 0.35f);
          if (d < spec.wheelRadius + 0.05f) return glm::vec4(0.0f);  // the arch's gap
        }
        // Also guards the table lookup below, which needs u within the car.
        if (u < 0.0f || u > spec.length) return glm::vec4(0.0f);
        // Adding 0.5 before the cast rounds to the nearest station. At u = length this is 511.5,
        // cut to 511, the last valid entry.
        const Station& s = stations[static_cast<std::size_t>(u / spec.length * (kStations - 1) + 0.5f)];
        if (h < s.bottom || h > s.top) return glm::vec4(0.0f);
        // The margins of 4 cm above the belt and 5 cm under the roof leave a solid frame round the
        // glass, which is faint rather than fully clear.
        if (s.glass && h > s.belt + 0.04f && h < s.top - 0.05f) return glm::vec4(1.0f, 1.0f, 1.0f, 0.3f);
        return glm::vec4(1.0f);
      },
      2);
  return picture;
}

// State that lasts from one presenter call to the next. `showing` holds what the previous call
// reported, so the start of a video can be told from its continuation. `car` is the number last
// shown; 0 matches no car, so the first draw is never taken for a repeat.
struct CardParts {
  Ref<SceneObject> root;
  Ref<Text> countdown, name, price;
  Ref<Text> figures[4];
  Ref<SceneObject> skip;
  Ref<Image> picture;
  bool showing = false;
  int car = 0;
  // Which car a video promotes is the card's own choice: drawing it from the engine's generator
  // would move the bays a session draws after each video. Seeded from the session's seed, so a
  // session started with --seed (and every test) shows the same cars.
  std::minstd_rand pick;
};

// One figure of the car: a caption over a value, on a dark inset.
Ref<Text> Figure(SceneObject& parent, int i, const std::string& caption) {
  // Boxes are 360 wide at a pitch of 400, leaving gaps of 40: the left edges run 140, 540, 940,
  // 1340 for i = 0..3. The value label starts without text and is returned for ShowCar to fill.
  Image& box = MakePanel(parent, {.name = "SponsorCardFigure" + std::to_string(i + 1),
                                  .rect = {.anchor = Anchor::TopLeft,
                                           .position = {140.0f + 400.0f * static_cast<float>(i), 640},
                                           .size = {360, 180}},
                                  .color = kInset,
                                  .cornerRadius = kInsetRadius,
                                  .raycastTarget = false});
  MakeLabel(box.object(), {.name = "SponsorCardFigureCaption" + std::to_string(i + 1),
                           .rect = {.anchor = Anchor::Top, .position = {0, 20}, .size = {320, 44}},
                           .text = caption,
                           .fontSize = kCaptionSize,
                           .color = kSoftText});
  return MakeLabel(box.object(), {.name = "SponsorCardFigureValue" + std::to_string(i + 1),
                                  .rect = {.anchor = Anchor::Top, .position = {0, 76}, .size = {340, 80}},
                                  .fontSize = 56,
                                  .wrap = false});
}

// Creates the whole tree with placeholder or empty texts and records only the parts that change
// later. The car's name, price, figures and picture have no content until ShowCar runs.
std::shared_ptr<CardParts> BuildCard(platform::Engine& engine, platform::services::LocalAdService& ads) {
  auto parts = std::make_shared<CardParts>();
  parts->pick.seed(static_cast<std::uint_fast32_t>(engine.config().randomSeed ^ 0x5ca4d1ee5ull));
  // Above the loading screen (100), below the save notice (500).
  Canvas& canvas = MakeCanvas(engine.persistentScene(), {.name = std::string(kSponsorCardName), .sortOrder = 400});
  engine.DontDestroyOnLoad(canvas.object());
  // The backdrop takes every press: the screens under the video wait for it.
  Image& backdrop =
      MakePanel(canvas.object(),
                {.name = "SponsorCardBackdrop", .color = glm::vec4(0.06f, 0.09f, 0.18f, 1.0f), .cornerRadius = 0.0f});
  // What the card shows stays inside the screen's safe area; the backdrop covers all of it.
  Image& content =
      MakePanel(backdrop.object(),
                {.name = "SponsorCardContent", .color = glm::vec4(0.0f), .cornerRadius = 0.0f, .raycastTarget = false});
  content.object().AddComponent<menus::SafeArea>();
  SceneObject& card = content.object();
  MakePanel(card, {.name = "SponsorCardStripe",
                   .rect = {.anchor = Anchor::StretchLeft, .position = {70, 0}, .size = {18, -260}},
                   .color = kGold,
                   .cornerRadius = 9.0f,
                   .raycastTarget = false});
  // The car, large and faint behind the texts.
  parts->picture = MakeImage(card, {.name = "SponsorCardCar",
                                    .rect = {.anchor = Anchor::Right, .position = {-40, -110}, .size = {980, 980}},
                                    .color = glm::vec4(kGold.r, kGold.g, kGold.b, 0.22f)});
  Image& tag = MakePanel(card, {.name = "SponsorCardTag",
                                .rect = {.anchor = Anchor::TopLeft, .position = {140, 60}, .size = {300, 64}},
                                .color = ColorsOf(Style::Accent).fill,
                                .cornerRadius = 32.0f,
                                .raycastTarget = false});
  MakeLabel(tag.object(), {.name = "SponsorCardTagText",
                           .rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                           .text = "SPONSORED",
                           .fontSize = 34,
                           .color = ColorsOf(Style::Accent).text});
  Image& clock =
      Glass(card, "SponsorCardClock", {.anchor = Anchor::TopRight, .position = {-60, 50}, .size = {150, 150}}, 75.0f);
  parts->countdown = MakeLabel(clock.object(), {.name = "SponsorCardCountdown",
                                                .rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                                                .text = "15",
                                                .fontSize = 76,
                                                .wrap = false});
  MakeLabel(card, {.name = "SponsorCardCaption",
                   .rect = {.anchor = Anchor::TopLeft, .position = {140, 250}, .size = {1300, 60}},
                   .text = "NOW IN THE CAR SHOP",
                   .fontSize = 44,
                   .color = kGold,
                   .align = TextAlign::Left});
  parts->name = MakeLabel(card, {.name = "SponsorCardCarName",
                                 .rect = {.anchor = Anchor::TopLeft, .position = {140, 320}, .size = {1640, 150}},
                                 .fontSize = 120,
                                 .align = TextAlign::Left,
                                 .wrap = false});
  // The currency sprite set is needed here because ShowCar ends the price with a "<sprite=0>" tag.
  parts->price = MakeLabel(card, {.name = "SponsorCardPrice",
                                  .rect = {.anchor = Anchor::TopLeft, .position = {140, 480}, .size = {1000, 110}},
                                  .fontSize = 84,
                                  .color = kGold,
                                  .align = TextAlign::Left,
                                  .wrap = false,
                                  .spriteSet = CurrencySprites()});
  const char* captions[] = {"POWER", "TORQUE", "TOP SPEED", "FUEL"};
  for (int i = 0; i < 4; ++i) parts->figures[i] = Figure(card, i, captions[i]);
  MakeLabel(card, {.name = "SponsorCardNote",
                   .rect = {.anchor = Anchor::BottomLeft, .position = {140, -60}, .size = {1200, 60}},
                   .text = "Your reward comes when the video ends.",
                   .fontSize = 36,
                   .color = kSoftText,
                   .align = TextAlign::Left,
                   .bold = false});
  // The button keeps this bare pointer, so the service must outlive the button. Pressing it only
  // asks the service to skip; the card itself goes when the presenter is next told that no video
  // is showing.
  platform::services::LocalAdService* service = &ads;
  Button& skip = MakeButton(card, {.name = "SponsorCardSkipButton",
                                   .rect = {.anchor = Anchor::BottomRight, .position = {-60, -50}, .size = {320, 120}},
                                   .style = Style::Light,
                                   .label = "SKIP",
                                   .fontSize = 56,
                                   .onClick = [service] { service->Skip(); }});
  parts->skip = skip.object();
  parts->root = canvas.object();
  canvas.object().SetActive(false);
  return parts;
}

// The card's texts for car `index` of the catalogue.
void ShowCar(CardParts& parts, int index) {
  // Both lookups come before any change. If either table lacks the car, the previous texts,
  // picture and `car` stay as they were.
  const state::CarEntry* car = state::FindCar(index);
  const cars::CarSpec* spec = cars::FindCarSpec(index);
  if (car == nullptr || spec == nullptr) return;
  parts.car = index;
  parts.name->text = std::string(car->modelName);
  parts.price->text = DottedPrice(car->price) + " <sprite=0>";
  // The catalogue marks an electric car by the power text "N/A". Its power and torque then come
  // from the spec, with fractions cut off (283.9 gives "283 HP"). For other cars the catalogue's
  // torque text is used as it stands, so it must carry its own unit, while " HP" is added in both
  // cases.
  const bool electric = car->powerText == "N/A";
  parts.figures[0]->text =
      electric ? std::to_string(static_cast<int>(spec->powerHp)) + " HP" : std::string(car->powerText) + " HP";
  parts.figures[1]->text =
      electric ? std::to_string(static_cast<int>(spec->torqueNm)) + " Nm" : std::string(car->torqueText);
  parts.figures[2]->text = std::to_string(static_cast<int>(spec->topSpeedKmh)) + " km/h";
  parts.figures[3]->text = std::string(car->fuelText);
  parts.picture->sprite = SideView(*spec);
}

}  // namespace

// Call this once per engine: every call builds another canvas and replaces the service's
// presenter.
void ShowSponsorCards(platform::Engine& engine) {
  // The cast gives null both for a service of another type and for no service at all, so one test
  // covers the two.
  auto* ads = dynamic_cast<platform::services::LocalAdService*>(platform::services::AdServiceOf(engine));
  if (ads == nullptr) {
    engine.log().Info("ads", "no desktop advertisement service: its videos show no sponsor card");
    return;
  }
  std::shared_ptr<CardParts> parts = BuildCard(engine, *ads);
  ads->presenter = [parts](const platform::services::AdCard& video) {
    if (!parts->root) return;
    // True only on the change from hidden to showing. Without the `showing` test a new car would
    // be drawn at every update of the same video.
    if (video.showing && !parts->showing) {
      // Another car than the last video's.
      const int count = static_cast<int>(state::AllCars().size());
      // Assumes that the catalogue is not empty and that its cars are numbered 1..count without
      // gaps.
      int next = std::uniform_int_distribution<int>(1, count)(parts->pick);
      // A repeat moves on to the following number and wraps at the end: with 16 cars, 5 becomes 6
      // and 16 becomes 16 % 16 + 1 = 1. A catalogue of one car can only repeat it.
      if (next == parts->car) next = next % count + 1;
      ShowCar(*parts, next);
    }
    // Stored on hiding calls too, ahead of the early return, so that the next video counts as a
    // new start.
    parts->showing = video.showing;
    parts->root->SetActive(video.showing);
    if (!video.showing) return;
    // Rounding up keeps "1" on the clock until the time has run out: 14.2 reads 15 and 0.3 reads
    // 1. The small subtraction absorbs floating-point excess, so 14.0000005 reads 14 instead of
    // 15.
    parts->countdown->text = std::to_string(static_cast<int>(std::ceil(video.secondsLeft - 1e-6)));
    parts->skip->SetActive(video.canSkip);
  };
}

}  // namespace content
