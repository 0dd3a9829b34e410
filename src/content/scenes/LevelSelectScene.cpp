/*
 * Builds the level selection screen in one stage: a backdrop, three cards in a row and a BACK
 * button. Two of the card pictures are painted in code, by functions that give a colour for each
 * point, and the other comes from the loading pictures. Build first creates the level loader and
 * the game manager, because the cards' PLAY callbacks hold references to them: free roam goes
 * through the loader and its loading screen, the other two straight through the game manager.
 */
#include "content/scenes/LevelSelectScene.h"

#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "content/pictures/LoadingPictures.h"
#include "content/scenes/LoadingScreen.h"
#include "content/ui/GamePictures.h"
#include "content/ui/GameWidgets.h"
#include "content/ui/Painter.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "menus/LevelLoader.h"
#include "parking/GameManager.h"
#include "platform/core/Call.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "state/ContentNames.h"

namespace content {

namespace {

using namespace platform::ui;
using namespace content::ui;
using platform::Call;
using platform::Scene;
using platform::SceneObject;
using platform::render::ImageRef;

// Width and height of each painted picture. The painters work in fractions of the picture, so this
// changes sharpness and painting cost but not the layout.
constexpr int kPictureSize = 256;

glm::vec4 Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }
// The edges count as inside, so boxes that touch share their border, and the one tested first wins
// it.
bool InBox(glm::vec2 p, glm::vec2 lo, glm::vec2 hi) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }

// The practice district from above: two streets, the car park with its row of bays, the three to
// park in lit yellow, houses round about.
const ImageRef& PracticeDistrictPicture() {
  // A static local, so the picture is painted on the first call only and the returned reference
  // stays good until the program ends. The tests inside act as layers, with the first match on
  // top.
  static const ImageRef picture = Paint(kPictureSize, [](glm::vec2 p) {
    const glm::vec4 grass = Rgb(0.36f, 0.55f, 0.30f), asphalt = Rgb(0.20f, 0.21f, 0.24f);
    // Bays first: they lie on the car park.
    for (int i = 0; i < 9; ++i) {
      // Each bay is 0.045 high in a step of 0.055, which leaves a 0.01 strip of car park between
      // neighbours. The last one ends at 0.785, still inside the car park, which ends at 0.80.
      const float y = 0.30f + static_cast<float>(i) * 0.055f;
      if (InBox(p, {0.78f, y}, {0.92f, y + 0.045f}))
        return i == 3 || i == 6 ? Rgb(1.0f, 0.80f, 0.15f)
                                : (i % 4 == 0 ? Rgb(0.8f, 0.15f, 0.15f) : Rgb(0.9f, 0.9f, 0.9f));
    }
    // This bay lies across the edge of the car park and reaches into the cross street, which
    // begins at y = 0.81, so it has to be tested before both.
    if (InBox(p, {0.60f, 0.78f}, {0.80f, 0.84f})) return Rgb(1.0f, 0.80f, 0.15f);  // the parallel bay
    if (InBox(p, {0.54f, 0.26f}, {0.95f, 0.80f})) return Rgb(0.42f, 0.43f, 0.46f);
    const bool mainStreet = std::abs(p.x - 0.45f) < 0.07f;
    const bool crossStreet = std::abs(p.y - 0.88f) < 0.07f;
    if (mainStreet || crossStreet) {
      // A dash is a thin strip on the street's middle, painted for the first half of each 0.08: at
      // y = 0.10 the remainder is 0.02, which is paint, and at y = 0.13 it is 0.05, which is
      // asphalt.
      const bool dash = (mainStreet && std::abs(p.x - 0.45f) < 0.006f && std::fmod(p.y, 0.08f) < 0.04f) ||
                        (crossStreet && std::abs(p.y - 0.88f) < 0.006f && std::fmod(p.x, 0.08f) < 0.04f);
      return dash ? Rgb(0.95f, 0.95f, 0.9f) : asphalt;
    }
    // Six houses up the left side in alternating colours. The last spans y 0.70 to 0.79 and so
    // stops short of the cross street.
    for (int i = 0; i < 6; ++i) {
      const float y = 0.05f + static_cast<float>(i) * 0.13f;
      if (InBox(p, {0.12f, y}, {0.30f, y + 0.09f})) return i % 2 ? Rgb(0.78f, 0.55f, 0.45f) : Rgb(0.62f, 0.68f, 0.78f);
    }
    return grass;
  });
  return picture;
}

// The toy town from above: a purple circuit with red and white kerbs round bright blocks, pink
// gates across it and the yellow car park in its corner.
const ImageRef& ToyTownPicture() {
  // Painted once and kept, like the practice district, and again the first match is on top.
  static const ImageRef picture = Paint(kPictureSize, [](glm::vec2 p) {
    const glm::vec2 c(0.5f, 0.5f), half(0.36f, 0.30f);
    const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(0.08f);
    // The signed distance from p to a rounded rectangle with corner radius 0.08: zero on its
    // outline, negative inside, positive outside. At (0.86, 0.5), q is (0.08, -0.22), which gives
    // 0.08 + 0 - 0.08 = 0, a point on the circuit's centre line. At the picture's centre it is 0 -
    // 0.22 - 0.08 = -0.30.
    const float box = glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - 0.08f;
    // These points lie on the outline, where the distance is zero. If the circuit's half size
    // changes, they have to move with it. They are tested before the road so that the gates show
    // on top of it.
    const glm::vec2 gates[] = {{0.14f, 0.42f}, {0.5f, 0.20f}, {0.86f, 0.5f}, {0.5f, 0.80f}};
    for (const glm::vec2& g : gates)
      if (glm::length(p - g) < 0.045f && std::abs(box) < 0.05f) return Rgb(1.0f, 0.25f, 0.65f);
    if (std::abs(box) < 0.045f) return Rgb(0.30f, 0.25f, 0.58f);
    // The road took everything within 0.045 of the outline, so what is left here is a 0.015 strip
    // along both its inner and outer side.
    if (std::abs(box) < 0.06f) {
      // Stripes follow x + y, so they change colour along horizontal and vertical stretches alike
      // without a separate case for each. A sum of 0.97 leaves 0.01 and is red, and 1.00 leaves
      // 0.04 and is white.
      const float along = p.x + p.y;
      return std::fmod(along, 0.06f) < 0.03f ? Rgb(0.95f, 0.12f, 0.12f) : Rgb(0.97f, 0.97f, 0.97f);
    }
    if (box < 0.0f) {
      if (InBox(p, {0.22f, 0.60f}, {0.38f, 0.74f})) return Rgb(0.98f, 0.80f, 0.20f);
      const glm::vec4 walls[] = {Rgb(1.0f, 0.35f, 0.35f), Rgb(0.30f, 0.60f, 1.0f), Rgb(1.0f, 0.85f, 0.2f),
                                 Rgb(0.95f, 0.55f, 0.95f)};
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j) {
          // Blocks of 0.07 in steps of 0.1 begin at x = 0.40, just clear of the car park, which
          // ends at 0.38. Adding i and j shifts the second row by one colour, so no block matches
          // the one in line with it.
          const glm::vec2 lo(0.40f + static_cast<float>(i) * 0.1f, 0.30f + static_cast<float>(j) * 0.30f);
          if (InBox(p, lo, lo + glm::vec2(0.07f))) return walls[(i + j) % 4];
        }
    }
    return Rgb(0.30f, 0.80f, 0.28f);
  });
  return picture;
}

// What sets one card apart from another. The text fields are plain pointers that own nothing, so
// they should point at string literals, as those in Build do.
struct LevelCard {
  const char* name;  // object names start with it
  const char* title;
  const char* line;  // what you do there
  ImageRef picture;
  std::function<void()> play;
};

// Builds one card around x, measured from the canvas centre. The level's name goes in front of
// each object name, so two levels need different names if their objects are to be told apart.
void Card(SceneObject& root, const LevelCard& level, float x) {
  Image& card = MakePanel(root, {.name = std::string(level.name) + "Card",
                                 .rect = {.anchor = Anchor::Center, .position = {x, 110}, .size = {540, 720}},
                                 .color = kCard,
                                 .cornerRadius = kCardRadius});
  Image& frame = MakePanel(card.object(), {.name = std::string(level.name) + "PictureFrame",
                                           .rect = {.anchor = Anchor::Top, .position = {0, 30}, .size = {480, 300}},
                                           .color = kInset,
                                           .cornerRadius = kInsetRadius,
                                           .clipChildren = true});
  // The picture is 16 smaller than its frame both ways, 464 by 284, and fills that space. A square
  // painted picture is therefore stretched sideways instead of leaving bars.
  MakeImage(frame.object(), {.name = std::string(level.name) + "Picture",
                             .rect = {.anchor = Anchor::Stretch, .size = {-16, -16}},
                             .sprite = level.picture,
                             .preserveAspect = false});
  MakeLabel(card.object(), {.name = std::string(level.name) + "Title",
                            .rect = {.anchor = Anchor::Top, .position = {0, 350}, .size = {500, 80}},
                            .text = level.title,
                            .fontSize = 46,
                            .color = kGold,
                            .wrap = false});
  MakeLabel(card.object(), {.name = std::string(level.name) + "Text",
                            .rect = {.anchor = Anchor::Top, .position = {0, 440}, .size = {470, 120}},
                            .text = level.line,
                            .fontSize = 32,
                            .color = kSoftText,
                            .bold = false});
  MakeButton(card.object(), {.name = std::string(level.name) + "PlayButton",
                             .rect = {.anchor = Anchor::Bottom, .position = {0, -36}, .size = {360, 116}},
                             .style = Style::Primary,
                             .label = "PLAY",
                             .fontSize = 56,
                             .onClick = level.play});
}

void Build(Scene& scene) {
  // There is nothing in 3D to show here, so the camera merely clears the screen to a dark colour
  // behind the canvas.
  auto& camera = scene.CreateObject("MenuCamera").AddComponent<platform::render::Camera>();
  camera.clearFlags = platform::render::Camera::ClearFlags::SolidColor;
  camera.backgroundColor = glm::vec4(0.06f, 0.08f, 0.14f, 1.0f);

  SceneObject& root = MakeCanvas(scene, {.name = "Canvas", .fitSafeArea = true}).object();
  MenuBackdrop(root, LoadingPictures()[3], 0.70f);
  MakeLabel(root, {.name = "Title",
                   .rect = {.anchor = Anchor::Top, .position = {0, 150}, .size = {1100, 110}},
                   .text = "CHOOSE A LEVEL",
                   .fontSize = 84});

  // Balances, top right, as on the menu.
  MenuBalances(root);

  auto& loader = AddLevelLoader(scene);
  const platform::Ref<menus::LevelLoader> loaderRef = loader;
  const platform::Ref<parking::GameManager> game =
      scene.CreateObject(std::string(state::kGameManagerName)).AddComponent<parking::GameManager>();

  // This array is gone once Build returns, so each callback has to carry what it needs by itself,
  // here a copied Ref.
  const LevelCard levels[] = {
      {"FreeRoam", "FREE ROAM", "Drive the whole city. Find the glowing bay, park in it, get paid, again and again.",
       LoadingPictures()[0],
       [loaderRef] {
         if (loaderRef) loaderRef->LoadLevel(state::kParkingCityIndex);
       }},
      {"Practice", "PRACTICE DISTRICT", "Three bays in a quiet district: nose in, reverse in, then parallel park.",
       PracticeDistrictPicture(), Call(game, &parking::GameManager::LoadLevel1)},
      {"ToyTown", "TOY TOWN", "Drive a lap of the toy circuit through every gate, then park in the car park.",
       ToyTownPicture(), Call(game, &parking::GameManager::LoadLevel2)},
  };
  // Cards are centred at -600, 0 and 600, and being 540 wide they have 60 between them. Both the
  // count of 3 and the -1 must change if a level is added.
  for (int i = 0; i < 3; ++i) Card(root, levels[i], static_cast<float>(i - 1) * 600.0f);

  platform::Engine* engine = &scene.engine();
  MakeButton(root, {.name = "BackButton",
                    .rect = {.anchor = Anchor::TopLeft, .position = {40, 40}, .size = {260, 100}},
                    .style = Style::Secondary,
                    .label = "BACK",
                    .onClick = [engine] { engine->scenes().LoadScene(state::kMainMenuScene); }});
}

}  // namespace

void BuildLevelSelect(platform::SceneStages& stages) { stages.Add(Build); }

}  // namespace content
