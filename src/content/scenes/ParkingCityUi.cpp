// The parking city's HUD, driving controls and panels: layout, generated pictures and button wiring.
// Layout units are pixels of a 1920x1080 reference screen; everything hangs off a screen edge or
// corner so wider or squarer screens only move things apart.

#include "content/scenes/ParkingCityUi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "driving/ControlShortcuts.h"
#include "driving/DriveHud.h"
#include "driving/OnScreenDriving.h"
#include "driving/WheelAndPedals.h"
#include "parking/GameManager.h"
#include "parking/GameOverAnimations.h"
#include "parking/ParkingManager.h"
#include "parking/PauseMenuButtonScript.h"
#include "parking/RayFLFind.h"
#include "parking/RayScript.h"
#include "parking/ResetCarManager.h"
#include "parking/SceneNames.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/HandbrakeControl.h"
#include "state/AdCurrencyTextUpdated.h"
#include "state/MoneyManagerScript.h"

namespace content {

namespace {

using namespace platform::ui;
using platform::Ref;
using platform::Scene;
using platform::SceneObject;
using platform::render::ImageRef;

constexpr const char* kLog = "content";

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kGold{1.0f, 0.80f, 0.20f, 1.0f};
constexpr glm::vec4 kSoftText{0.70f, 0.75f, 0.85f, 1.0f};
constexpr glm::vec4 kHudGlass{0.04f, 0.06f, 0.11f, 0.78f};
constexpr glm::vec4 kCard{0.07f, 0.09f, 0.16f, 0.97f};
constexpr glm::vec4 kInset{0.03f, 0.04f, 0.08f, 0.85f};
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.62f};
constexpr glm::vec4 kGasGreen{0.20f, 0.85f, 0.36f, 1.0f};
constexpr glm::vec4 kBrakeRed{0.96f, 0.30f, 0.24f, 1.0f};
constexpr glm::vec4 kHitRed{1.0f, 0.42f, 0.38f, 1.0f};

// ---- Generated pictures -----------------------------------------------------------------------

constexpr float kPi = 3.14159265f;

// A colour function over the unit square (y down, straight RGBA).
using Shader = std::function<glm::vec4(glm::vec2)>;

// The shader's colours, premultiplied, averaged over `sub` x `sub` samples per pixel; row-major.
std::vector<glm::vec4> Sample(int size, int sub, const Shader& shade) {
  std::vector<glm::vec4> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  const float step = 1.0f / static_cast<float>(size * sub);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      glm::vec4 sum{0.0f};
      for (int sy = 0; sy < sub; ++sy)
        for (int sx = 0; sx < sub; ++sx) {
          const glm::vec4 c = shade({(static_cast<float>(x * sub + sx) + 0.5f) * step, (static_cast<float>(y * sub + sy) + 0.5f) * step});
          sum += glm::vec4(glm::vec3(c) * c.a, c.a);
        }
      out[static_cast<std::size_t>(y * size + x)] = sum / static_cast<float>(sub * sub);
    }
  return out;
}

ImageRef ToImage(int size, const std::vector<glm::vec4>& premultiplied) {
  auto image = std::make_shared<platform::render::Image>();
  image->width = image->height = size;
  image->rgba.resize(premultiplied.size() * 4);
  for (std::size_t i = 0; i < premultiplied.size(); ++i) {
    const glm::vec4 c = premultiplied[i];
    const glm::vec3 rgb = c.a > 0.0f ? glm::vec3(c) / c.a : glm::vec3(0.0f);
    for (int k = 0; k < 3; ++k) image->rgba[i * 4 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f + 0.5f);
    image->rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  return image;
}

ImageRef Paint(int size, const Shader& shade) { return ToImage(size, Sample(size, 3, shade)); }

// `master` (premultiplied, `masterSize` square, at least twice `size`) turned clockwise by
// `degrees` about its centre and scaled to `size`, one bilinear sample a pixel: far cheaper than
// painting each turn afresh, and the larger master keeps the edges smooth.
ImageRef Turned(const std::vector<glm::vec4>& master, int masterSize, int size, float degrees) {
  const float r = degrees * kPi / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  const float scale = static_cast<float>(masterSize);
  std::vector<glm::vec4> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), glm::vec4(0.0f));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 0.5f;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 0.5f;
      // Back into the unturned picture (screen y down: clockwise is the standard rotation).
      const float u = (c * dx + s * dy + 0.5f) * scale - 0.5f;
      const float v = (-s * dx + c * dy + 0.5f) * scale - 0.5f;
      const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
      if (x0 < 0 || y0 < 0 || x0 + 1 >= masterSize || y0 + 1 >= masterSize) continue;  // outside: clear
      const float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
      const std::size_t i = static_cast<std::size_t>(y0 * masterSize + x0), row = static_cast<std::size_t>(masterSize);
      const float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
      glm::vec4& o = out[static_cast<std::size_t>(y * size + x)];
      for (int k = 0; k < 4; ++k)
        o[k] = master[i][k] * w00 + master[i + 1][k] * w10 + master[i + row][k] * w01 + master[i + row + 1][k] * w11;
    }
  return ToImage(size, out);
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

// A direction at `degrees` from the top, clockwise (screen y down).
glm::vec2 Direction(float degrees) {
  const float r = degrees * kPi / 180.0f;
  return {std::sin(r), -std::cos(r)};
}

// The steering wheel: three spokes 120° apart, so frames over 120° show every angle.
constexpr float kWheelPeriodDegrees = 120.0f;
constexpr int kWheelFrameCount = 24;  // 5° steps
constexpr float kWheelRimRadius = 0.41f;  // share of the picture, the middle of the rim

constexpr int kWheelPixels = 176;

// The wheel standing straight, lit evenly all round so it can be turned as a picture.
glm::vec4 Wheel(glm::vec2 p) {
  const glm::vec2 d = p - glm::vec2(0.5f);
  const float radius = glm::length(d);
  if (radius > 0.47f) return glm::vec4(0.0f);
  if (radius > 0.455f) return glm::vec4(0.80f, 0.83f, 0.90f, 1.0f);
  if (radius > 0.36f) {
    if (radius < 0.372f) return glm::vec4(0.45f, 0.48f, 0.56f, 1.0f);
    // The grip is rounder in the middle of its width.
    const float middle = 1.0f - std::abs(radius - 0.413f) / 0.041f;
    return glm::mix(glm::vec4(0.10f, 0.11f, 0.14f, 1.0f), glm::vec4(0.30f, 0.32f, 0.38f, 1.0f), middle * 0.8f);
  }
  if (radius < 0.13f) {
    if (radius < 0.05f) return kGold;
    if (radius > 0.11f) return glm::vec4(0.62f, 0.65f, 0.72f, 1.0f);
    return glm::vec4(0.10f, 0.11f, 0.14f, 1.0f);
  }
  for (float spoke : {60.0f, 180.0f, 300.0f}) {
    const float width = 0.058f - radius * 0.05f;  // tapers towards the rim
    const float distance = SegmentDistance(d, glm::vec2(0.0f), Direction(spoke) * 0.37f);
    if (distance < width)
      return distance > width - 0.012f ? glm::vec4(0.50f, 0.53f, 0.60f, 1.0f) : glm::vec4(0.22f, 0.23f, 0.28f, 1.0f);
  }
  return glm::vec4(0.0f);
}

const std::vector<ImageRef>& WheelFrames() {
  // Painted once per run: every parking city scene shares them.
  static const std::vector<ImageRef> frames = [] {
    constexpr int kMasterPixels = kWheelPixels * 2;
    const std::vector<glm::vec4> master = Sample(kMasterPixels, 2, Wheel);
    std::vector<ImageRef> out;
    for (int i = 0; i < kWheelFrameCount; ++i)
      out.push_back(Turned(master, kMasterPixels, kWheelPixels, kWheelPeriodDegrees * static_cast<float>(i) / kWheelFrameCount));
    return out;
  }();
  return frames;
}

// The handbrake symbol, white so the button's state tint shows through: a "P" in a ring between
// two brackets.
const ImageRef& HandbrakeSymbol() {
  static const ImageRef picture = Paint(128, [](glm::vec2 p) {
    const glm::vec2 d = p - glm::vec2(0.5f);
    const float radius = glm::length(d);
    const bool ring = std::abs(radius - 0.28f) < 0.035f;
    const bool brackets = std::abs(radius - 0.42f) < 0.032f && std::abs(d.x) > 0.25f;
    const bool stem = SegmentDistance(p, {0.445f, 0.36f}, {0.445f, 0.64f}) < 0.034f;
    const bool bars = SegmentDistance(p, {0.445f, 0.36f}, {0.50f, 0.36f}) < 0.034f ||
                      SegmentDistance(p, {0.445f, 0.50f}, {0.50f, 0.50f}) < 0.034f;
    const bool bowl = p.x >= 0.50f && std::abs(glm::length(p - glm::vec2(0.50f, 0.43f)) - 0.07f) < 0.034f;
    return ring || brackets || stem || bars || bowl ? kWhite : glm::vec4(0.0f);
  });
  return picture;
}

bool InsideArrow(glm::vec2 p) {
  const bool shaft = p.x > 0.10f && p.x < 0.56f && std::abs(p.y - 0.5f) < 0.13f;
  // The head: a triangle from (0.52, 0.16) and (0.52, 0.84) to the tip (0.92, 0.5).
  const bool head = p.x >= 0.52f && p.x <= 0.92f && std::abs(p.y - 0.5f) < 0.34f * (0.92f - p.x) / 0.40f;
  return shaft || head;
}

// The finger icon: a fat yellow arrow with a dark outline, pointing right.
const ImageRef& PointingArrow() {
  static const ImageRef picture = Paint(128, [](glm::vec2 p) {
    if (InsideArrow(p)) return kGold;
    constexpr float kOutline = 0.045f;
    for (float a = 0.0f; a < 2.0f * kPi; a += kPi / 4.0f)
      if (InsideArrow(p + kOutline * glm::vec2(std::cos(a), std::sin(a)))) return glm::vec4(0.10f, 0.07f, 0.02f, 1.0f);
    return glm::vec4(0.0f);
  });
  return picture;
}

// The reset icon: a clockwise circular arrow.
const ImageRef& ResetIcon() {
  static const ImageRef picture = Paint(96, [](glm::vec2 p) {
    const glm::vec2 d = p - glm::vec2(0.5f);
    float angle = std::atan2(d.x, -d.y) * 180.0f / kPi;  // 0 at the top, clockwise
    if (angle < 0.0f) angle += 360.0f;
    const bool arc = std::abs(glm::length(d) - 0.30f) < 0.07f && angle > 75.0f;
    // The head sits on the arc's top end and points along it, to the right.
    const float along = p.x - 0.44f;
    const bool head = along >= 0.0f && along <= 0.22f && std::abs(p.y - 0.20f) < 0.17f * (0.22f - along) / 0.22f;
    return arc || head ? kWhite : glm::vec4(0.0f);
  });
  return picture;
}

// ---- Building blocks --------------------------------------------------------------------------

template <class T>
Ref<T> BehaviourOn(Scene& scene, std::string_view objectName) {
  SceneObject* object = scene.Find(objectName);
  T* behaviour = object != nullptr ? object->GetComponent<T>() : nullptr;
  if (behaviour == nullptr) {
    scene.engine().log().Warn(kLog, "ParkingCityUi: no active '{}' with its behaviour; the buttons bound to it do nothing",
                              objectName);
    return {};
  }
  return Ref<T>(*behaviour);
}

// The face a MakeButton draws on, where a button's own pictures go so they press down with it.
SceneObject& FaceOf(platform::ui::Selectable& control) {
  SceneObject* face = control.object().FindChild("Face");
  return face != nullptr ? *face : control.object();
}

// A dark rounded pill of the HUD.
Image& Glass(SceneObject& parent, const std::string& name, const RectDef& rect, float radius) {
  return MakePanel(parent, {.name = name, .rect = rect, .color = kHudGlass, .cornerRadius = radius});
}

Text& WalletPill(SceneObject& parent, const char* name, glm::vec2 position, ImageRef icon) {
  Image& pill = Glass(parent, std::string(name) + "Pill", {.anchor = Anchor::TopRight, .position = position, .size = {330, 96}}, 48.0f);
  MakeImage(pill.object(), {.name = std::string(name) + "Icon",
                            .rect = {.anchor = Anchor::Left, .position = {14, 0}, .size = {70, 70}},
                            .sprite = std::move(icon)});
  return MakeLabel(pill.object(), {.name = name,
                                   .rect = {.anchor = Anchor::Right, .position = {-28, 0}, .size = {220, 80}},
                                   .text = "0",
                                   .fontSize = 48,
                                   .align = TextAlign::Right});
}

struct Card {
  SceneObject* panel = nullptr;  // the full-screen shade that is shown and hidden
  SceneObject* card = nullptr;   // the box in the middle holding the contents
};

// A panel: a shade over the whole screen that takes every touch, a card in the middle and a
// coloured ribbon with the title across the card's top edge.
Card MakeCard(SceneObject& canvas, const std::string& name, const char* title, Style ribbonStyle, glm::vec2 size) {
  Image& shade = MakePanel(canvas, {.name = name, .color = kShade, .cornerRadius = 0.0f});
  Image& card = MakePanel(shade.object(), {.name = name + "Card",
                                           .rect = {.anchor = Anchor::Center, .position = {0, 30}, .size = size},
                                           .color = kCard,
                                           .cornerRadius = 44.0f});
  const StyleColors ribbon = ColorsOf(ribbonStyle);
  const glm::vec2 ribbonSize{size.x - 140.0f, 132.0f};
  MakePanel(card.object(), {.name = name + "RibbonLip", .rect = {.anchor = Anchor::Top, .position = {0, -56}, .size = ribbonSize},
                            .color = ribbon.shade, .cornerRadius = 40.0f, .raycastTarget = false});
  Image& band = MakePanel(card.object(), {.name = name + "Ribbon",
                                          .rect = {.anchor = Anchor::Top, .position = {0, -66}, .size = ribbonSize},
                                          .color = ribbon.fill,
                                          .cornerRadius = 40.0f,
                                          .raycastTarget = false});
  MakeLabel(band.object(), {.name = name + "TitleShadow", .rect = {.anchor = Anchor::Stretch, .position = {0, 5}, .size = {0, 0}},
                            .text = title, .fontSize = 84, .color = glm::vec4(0.0f, 0.0f, 0.0f, 0.25f), .wrap = false});
  MakeLabel(band.object(), {.name = name + "Title", .rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                            .text = title, .fontSize = 84, .color = ribbon.text, .wrap = false});
  shade.object().SetActive(false);
  return {&shade.object(), &card.object()};
}

// "+5.000 <coin>  +1 <ruby>" on a dark inset: the reward of one parking task.
void RewardBox(SceneObject& card, const std::string& name, float y, const std::vector<ImageRef>& currencyIcons) {
  Image& inset = MakePanel(card, {.name = name, .rect = {.anchor = Anchor::Top, .position = {0, y}, .size = {720, 190}},
                                  .color = kInset, .cornerRadius = 32.0f, .raycastTarget = false});
  MakeLabel(inset.object(), {.name = name + "Caption", .rect = {.anchor = Anchor::Top, .position = {0, 14}, .size = {600, 44}},
                             .text = "REWARD", .fontSize = 32, .color = kSoftText});
  MakeLabel(inset.object(), {.name = name + "Money", .rect = {.anchor = Anchor::Left, .position = {40, 24}, .size = {400, 100}},
                             .text = "+5.000 <sprite=0>", .fontSize = 70, .color = kGold, .wrap = false, .spriteSet = currencyIcons});
  MakeLabel(inset.object(), {.name = name + "Rubies", .rect = {.anchor = Anchor::Right, .position = {-40, 24}, .size = {220, 100}},
                             .text = "+1 <sprite=1>", .fontSize = 70, .color = glm::vec4(1.0f, 0.55f, 0.62f, 1.0f), .wrap = false,
                             .spriteSet = currencyIcons});
}

// Horizontal ribs across a pedal's face, from `top` down.
void PedalRibs(SceneObject& face, int count, float width, float top) {
  for (int i = 0; i < count; ++i)
    MakePanel(face, {.name = "Rib", .rect = {.anchor = Anchor::Top, .position = {0, top + static_cast<float>(i) * 42.0f}, .size = {width, 20}},
                     .color = glm::vec4(0.36f, 0.39f, 0.47f, 1.0f), .cornerRadius = 10.0f, .raycastTarget = false});
}

driving::PedalControl& Pedal(SceneObject& canvas, const char* name, const char* label, glm::vec4 labelColour, const RectDef& rect,
                             int ribs) {
  auto& pedal = MakePressable<driving::PedalControl>(canvas, {.name = name, .rect = rect, .style = Style::Dark, .cornerRadius = 30.0f});
  SceneObject& face = FaceOf(pedal);
  PedalRibs(face, ribs, rect.size.x - 60.0f, 34.0f);
  MakeLabel(face, {.name = std::string(name) + "Label", .rect = {.anchor = Anchor::Bottom, .position = {0, -16}, .size = {rect.size.x, 50}},
                   .text = label, .fontSize = 40, .color = labelColour, .wrap = false});
  return pedal;
}

// ---- The HUD ----------------------------------------------------------------------------------

struct Managers {
  Ref<parking::GameManager> game;
  Ref<parking::ParkingManager> parking;
  Ref<parking::ResetCarManager> resetCar;
  SceneObject* gameManagerObject = nullptr;
};

struct Hud {
  Button* pauseButton = nullptr;
  Button* resetButton = nullptr;
  SceneObject* gauges = nullptr;
  Ref<platform::anim::Animation> crashTextAnim;
  Ref<state::AdCurrencyTextUpdated> wallet;
  driving::ControlShortcuts* shortcuts = nullptr;
};

Hud BuildHud(Scene& scene, const Managers& managers) {
  Hud hud;
  Canvas& canvas = MakeCanvas(scene, {.name = "HudCanvas", .fitSafeArea = true});
  SceneObject& root = canvas.object();

  // Pause, top left: two white bars. Pausing also frees the minimap where the scene has one.
  Button& pause = MakeButton(root, {.name = "PauseButton", .rect = {.anchor = Anchor::TopLeft, .position = {40, 36}, .size = {120, 120}},
                                    .style = Style::Dark, .cornerRadius = 34.0f});
  for (float x : {-17.0f, 17.0f})
    MakePanel(FaceOf(pause), {.name = "PauseBar", .rect = {.anchor = Anchor::Center, .position = {x, 0}, .size = {20, 58}},
                              .color = kWhite, .cornerRadius = 6.0f, .raycastTarget = false});
  auto& pauseScript = pause.object().AddComponent<parking::PauseMenuButtonScript>();
  if (managers.gameManagerObject != nullptr) pauseScript.gameManager = *managers.gameManagerObject;
  const Ref<parking::PauseMenuButtonScript> pauseRef(pauseScript);
  const Ref<parking::GameManager> game = managers.game;
  pause.onClick.Add([pauseRef, game] {
    if (pauseRef) pauseRef->PauseMenuButton();
    if (game && game->Find(parking::kMinimapCameraName) != nullptr) game->PauseMenu2();
  });
  hud.pauseButton = &pause;

  const Ref<parking::ResetCarManager> resetCar = managers.resetCar;
  Button& reset = MakeButton(root, {.name = "ResetButton",
                                    .rect = {.anchor = Anchor::TopLeft, .position = {180, 36}, .size = {290, 120}},
                                    .style = Style::Dark,
                                    .label = "RESET",
                                    .fontSize = 42,
                                    .icon = ResetIcon(),
                                    .cornerRadius = 34.0f,
                                    .onClick = [resetCar] {
                                      if (resetCar) resetCar->ResetCar();
                                    }});
  hud.resetButton = &reset;

  // The crash counter, top centre; CrashManager writes "n/3" and plays the pulse on each hit.
  Image& hits = Glass(root, "CrashPanel", {.anchor = Anchor::Top, .position = {0, 36}, .size = {320, 110}}, 55.0f);
  MakeLabel(hits.object(), {.name = "CrashCaption", .rect = {.anchor = Anchor::Left, .position = {34, 0}, .size = {120, 60}},
                            .text = "HITS", .fontSize = 36, .color = kHitRed, .align = TextAlign::Left, .wrap = false});
  Text& crashText = MakeLabel(hits.object(), {.name = std::string(parking::kCrashTextName),
                                              .rect = {.anchor = Anchor::Center, .position = {62, 0}, .size = {150, 90}},
                                              .text = "0/3",
                                              .fontSize = 66,
                                              .wrap = false});
  auto& pulse = crashText.object().AddComponent<platform::anim::Animation>();
  pulse.AddClip(platform::anim::AnimationClip(std::string(parking::kCrashTextClip), 0.45f)
                    .Scale({{0.0f, {1, 1, 1}}, {0.12f, {1.45f, 1.45f, 1}}, {0.45f, {1, 1, 1}}}, platform::anim::Interp::Smooth)
                    .Color({{0.0f, kWhite}, {0.12f, kHitRed}, {0.45f, kWhite}}));
  hud.crashTextAnim = pulse;

  // Balances, top right, one above the other so a 4:3 screen still has room for the counter:
  // written when the scene starts and refreshed on request.
  const std::vector<ImageRef> currencyIcons = {Icons::Coin(), Icons::Ruby()};
  Text& money = WalletPill(root, "MoneyText", {-40, 36}, currencyIcons[0]);
  Text& rubies = WalletPill(root, "RubiesText", {-40, 148}, currencyIcons[1]);
  auto& shown = root.AddComponent<state::MoneyManagerScript>();
  shown.moneyText = money;
  shown.rubiesText = rubies;
  auto& refresh = root.AddComponent<state::AdCurrencyTextUpdated>();
  refresh.moneyText = money;
  refresh.rubiesText = rubies;
  hud.wallet = refresh;

  // Speed, bottom centre between the wheel and the pedals.
  Image& gauges = Glass(root, "GaugesUI", {.anchor = Anchor::Bottom, .position = {0, -36}, .size = {340, 150}}, 40.0f);
  MakeLabel(gauges.object(), {.name = "SpeedCaption", .rect = {.anchor = Anchor::Top, .position = {0, 12}, .size = {300, 36}},
                              .text = "SPEED", .fontSize = 28, .color = kSoftText, .wrap = false});
  Text& speed = MakeLabel(gauges.object(), {.name = "SpeedText", .rect = {.anchor = Anchor::Bottom, .position = {0, -14}, .size = {320, 90}},
                                            .text = "0 km/h", .fontSize = 68, .wrap = false});
  gauges.object().AddComponent<driving::DriveHud>().speedText = speed;
  hud.gauges = &gauges.object();

  hud.shortcuts = &root.AddComponent<driving::ControlShortcuts>();
  return hud;
}

// ---- The driving controls ---------------------------------------------------------------------

struct Controls {
  SceneObject* canvas = nullptr;
  Button* handbrake = nullptr;
  SceneObject* fingerIcon = nullptr;
};

Button& HandbrakeButton(SceneObject& canvas) {
  Button& button = MakeButton(canvas, {.name = std::string(parking::kHandbrakeButtonName),
                                       .rect = {.anchor = Anchor::BottomRight, .position = {-290, -310}, .size = {230, 180}},
                                       .style = Style::Dark,
                                       .cornerRadius = 34.0f});
  SceneObject& object = button.object();
  SceneObject& face = FaceOf(button);
  // A red glow behind the symbol, invisible until the pressed clip pulses it.
  MakePanel(face, {.name = "HandbrakeGlow", .rect = {.anchor = Anchor::Stretch, .size = {-12, -12}},
                   .color = glm::vec4(kBrakeRed.r, kBrakeRed.g, kBrakeRed.b, 0.0f), .cornerRadius = 30.0f, .raycastTarget = false});
  Image& symbol = MakeImage(face, {.name = "HandbrakePressedState",
                                   .rect = {.anchor = Anchor::Top, .position = {0, 10}, .size = {118, 118}},
                                   .sprite = HandbrakeSymbol()});
  MakeLabel(face, {.name = "HandbrakeLabel", .rect = {.anchor = Anchor::Bottom, .position = {0, -10}, .size = {220, 40}},
                   .text = "HANDBRAKE", .fontSize = 30, .color = kSoftText, .wrap = false});

  object.AddComponent<platform::vehicle::HandbrakeControl>();
  auto& clip = object.AddComponent<platform::anim::Animation>();
  clip.AddClip(platform::anim::AnimationClip(std::string(parking::kHandbrakePressedClip), 0.9f)
                   .Loop()
                   .Alpha({{0.0f, 0.0f}, {0.45f, 0.45f}, {0.9f, 0.0f}}, platform::anim::Interp::Smooth, "HandbrakeGlow")
                   .Scale({{0.0f, {1, 1, 1}}, {0.45f, {1.1f, 1.1f, 1}}, {0.9f, {1, 1, 1}}}, platform::anim::Interp::Smooth,
                          "HandbrakePressedState"));

  auto& finder = object.AddComponent<parking::RayFLFind>();
  finder.handbrakeControl = object;
  finder.drivingControlsCanvas = canvas;
  finder.HandbrakePressedState = symbol.object();
  finder.HandbrakeButtonAnim = clip;
  const Ref<parking::RayFLFind> finderRef(finder);
  button.onClick.Add([finderRef] {
    if (!finderRef) return;
    finderRef->RayFromPrefab();
    finderRef->HandBrakeActivation();
  });
  // Held, the handbrake also bites through the detector's pointer operations, while the car exists.
  auto detector = [finderRef]() -> parking::RayScript* {
    SceneObject* marker = finderRef ? finderRef->Find(parking::kRayFLName) : nullptr;
    return marker != nullptr ? marker->GetComponent<parking::RayScript>() : nullptr;
  };
  button.onPointerDown.Add([detector] {
    if (parking::RayScript* rays = detector()) rays->HandBrakePointerDown();
  });
  button.onPointerUp.Add([detector] {
    if (parking::RayScript* rays = detector()) rays->HandBrakePointerUP();
  });
  return button;
}

Controls BuildDrivingControls(Scene& scene) {
  Controls controls;
  Canvas& canvas = MakeCanvas(scene, {.name = std::string(parking::kDrivingControlsCanvasName), .sortOrder = 5, .fitSafeArea = true});
  SceneObject& root = canvas.object();
  controls.canvas = &root;
  auto& driving = root.AddComponent<driving::OnScreenDriving>();

  // The steering wheel, bottom left under the left thumb.
  constexpr float kWheelSize = 440.0f;
  Image& wheelBase = MakePanel(root, {.name = "SteeringWheel",
                                      .rect = {.anchor = Anchor::BottomLeft, .position = {60, -50}, .size = {kWheelSize, kWheelSize}},
                                      .color = glm::vec4(0.02f, 0.03f, 0.06f, 0.30f),
                                      .cornerRadius = kWheelSize * 0.5f});
  Image& wheelImage = MakeImage(wheelBase.object(), {.name = "SteeringWheelImage",
                                                     .rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                                                     .sprite = WheelFrames().front()});
  Image& mark = MakePanel(wheelBase.object(), {.name = "SteeringWheelMark",
                                               .rect = {.anchor = Anchor::Center, .size = {34, 34}},
                                               .color = kGold,
                                               .cornerRadius = 17.0f,
                                               .raycastTarget = false});
  auto& wheel = wheelBase.object().AddComponent<driving::SteeringWheelControl>();
  wheel.targetGraphic = wheelImage;
  driving.steeringWheel = wheel;
  driving.wheelImage = wheelImage;
  driving.wheelFrames = WheelFrames();
  driving.wheelFramePeriodDegrees = kWheelPeriodDegrees;
  driving.wheelMark = *mark.object().GetComponent<RectTransform>();
  driving.wheelMarkRadius = kWheelSize * kWheelRimRadius;

  // Pedals and handbrake, bottom right under the right thumb.
  driving.gasPedal = Pedal(root, "GasPedal", "GAS", kGasGreen,
                           {.anchor = Anchor::BottomRight, .position = {-50, -50}, .size = {200, 330}}, 5);
  driving.brakePedal = Pedal(root, "BrakePedal", "BRAKE", kBrakeRed,
                             {.anchor = Anchor::BottomRight, .position = {-280, -50}, .size = {250, 230}}, 3);
  Button& handbrake = HandbrakeButton(root);
  driving.handbrakeControl = *handbrake.object().GetComponent<platform::vehicle::HandbrakeControl>();
  controls.handbrake = &handbrake;

  // The finger, left of the handbrake button and nudging towards it; shown when all four wheels
  // stand in the bay.
  Image& finger = MakeImage(root, {.name = std::string(parking::kFingerPointingIconName),
                                   .rect = {.anchor = Anchor::BottomRight, .position = {-540, -330}, .size = {150, 150}},
                                   .sprite = PointingArrow()});
  auto& nudge = finger.object().AddComponent<platform::anim::Animation>();
  nudge.playAutomatically = true;
  nudge.AddClip(platform::anim::AnimationClip("FingerPointingNudge", 0.7f)
                    .Loop()
                    .Curve(platform::anim::Property::AnchoredPositionX, {{0.0f, -560.0f}, {0.35f, -525.0f}, {0.7f, -560.0f}},
                           platform::anim::Interp::Smooth));
  finger.object().SetActive(false);
  controls.fingerIcon = &finger.object();
  return controls;
}

// ---- The panels -------------------------------------------------------------------------------

struct Panels {
  Card levelComplete, gameOver, paused, adBonus;
  Button* levelCompleteContinue = nullptr;
  Button* playAgain = nullptr;
  Button* pauseContinue = nullptr;
  Button* adBonusOk = nullptr;
};

Panels BuildPanels(Scene& scene, const Managers& managers, const Ref<state::AdCurrencyTextUpdated>& wallet) {
  Panels panels;
  Canvas& canvas = MakeCanvas(scene, {.name = "PanelsCanvas", .sortOrder = 10, .fitSafeArea = true});
  SceneObject& root = canvas.object();
  const Ref<parking::GameManager> game = managers.game;
  const Ref<parking::ParkingManager> parkingRef = managers.parking;
  const std::vector<ImageRef> currencyIcons = {Icons::Coin(), Icons::Ruby()};

  // Level complete: the reward, and continue gives the controls back and re-arms the detector.
  {
    Card card = MakeCard(root, std::string(parking::kLevelCompletePanelName), "PARKED!", Style::Primary, {1000, 640});
    MakeLabel(*card.card, {.name = "LevelCompleteSubtitle", .rect = {.anchor = Anchor::Top, .position = {0, 110}, .size = {900, 70}},
                           .text = "PERFECT PARKING", .fontSize = 48, .color = kGold});
    RewardBox(*card.card, "LevelCompleteReward", 200, currencyIcons);
    panels.levelCompleteContinue = &MakeButton(*card.card, {.name = "LevelCompleteContinueButton",
                                                            .rect = {.anchor = Anchor::Bottom, .position = {0, -56}, .size = {540, 130}},
                                                            .style = Style::Primary,
                                                            .label = "CONTINUE",
                                                            .fontSize = 58,
                                                            .onClick = [game, wallet] {
                                                              if (game) {
                                                                game->parkingCompleteUIdeactivate();
                                                                game->parkingCompleteUICONTINUE();
                                                                game->allWheelFalse();
                                                              }
                                                              if (wallet) wallet->UpdateCurrencyTextBoth();
                                                            }});
    panels.levelComplete = card;
  }

  // Game over: play on with a fresh counter and a new bay, restart the scene, or leave.
  {
    Card card = MakeCard(root, std::string(parking::kGameOverPanelName), "GAME OVER", Style::Danger, {1000, 720});
    MakeLabel(*card.card, {.name = "GameOverSubtitle", .rect = {.anchor = Anchor::Top, .position = {0, 104}, .size = {900, 60}},
                           .text = "TOO MANY CRASHES", .fontSize = 44, .color = kSoftText});
    MakeLabel(*card.card, {.name = "GameOverCrashText", .rect = {.anchor = Anchor::Top, .position = {0, 160}, .size = {600, 170}},
                           .text = "3/3", .fontSize = 150, .color = kHitRed, .wrap = false});
    auto& exitClip = card.panel->AddComponent<platform::anim::Animation>();
    exitClip.AddClip(platform::anim::AnimationClip(std::string(parking::kGameOverExitClip), 0.4f)
                         .Unscaled()
                         .Curve(platform::anim::Property::AnchoredPositionY, {{0.0f, 30.0f}, {0.4f, 1200.0f}},
                                platform::anim::Interp::Smooth, std::string(parking::kGameOverPanelName) + "Card")
                         .Alpha({{0.0f, kShade.a}, {0.4f, 0.0f}}));
    auto& animations = card.panel->AddComponent<parking::GameOverAnimations>();
    animations.gameOverAnimationObj = exitClip;
    const Ref<parking::GameOverAnimations> animationsRef(animations);

    panels.playAgain = &MakeButton(*card.card, {.name = "PlayAgainButton",
                                                .rect = {.anchor = Anchor::Bottom, .position = {0, -196}, .size = {600, 130}},
                                                .style = Style::Primary,
                                                .label = "PLAY AGAIN",
                                                .fontSize = 58,
                                                .onClick = [parkingRef] {
                                                  if (parkingRef) parkingRef->CrashForPrefab();
                                                }});
    MakeButton(*card.card, {.name = "GameOverRetryButton",
                            .rect = {.anchor = Anchor::Bottom, .position = {-155, -50}, .size = {290, 110}},
                            .style = Style::Secondary,
                            .label = "RETRY",
                            .onClick = [animationsRef, game] {
                              if (animationsRef) animationsRef->PlayGameOverExitAnimation();
                              if (game) game->Retry();
                            }});
    MakeButton(*card.card, {.name = "GameOverExitButton",
                            .rect = {.anchor = Anchor::Bottom, .position = {155, -50}, .size = {290, 110}},
                            .style = Style::Danger,
                            .label = "EXIT",
                            .onClick = [game] {
                              if (game) game->ExitGame();
                            }});
    panels.gameOver = card;
  }

  // Pause: the clock stands still until continue; the minimap goes back where it was.
  {
    Card card = MakeCard(root, std::string(parking::kPausePanelName), "PAUSED", Style::Secondary, {860, 640});
    panels.pauseContinue = &MakeButton(*card.card, {.name = "PauseContinueButton",
                                                    .rect = {.anchor = Anchor::Top, .position = {0, 150}, .size = {560, 130}},
                                                    .style = Style::Primary,
                                                    .label = "CONTINUE",
                                                    .fontSize = 58,
                                                    .onClick = [game] {
                                                      if (!game) return;
                                                      game->Continue();
                                                      if (game->Find(parking::kMinimapCameraName) != nullptr) game->Continue2();
                                                    }});
    MakeButton(*card.card, {.name = "PauseRetryButton",
                            .rect = {.anchor = Anchor::Top, .position = {0, 316}, .size = {560, 116}},
                            .style = Style::Secondary,
                            .label = "RETRY",
                            .onClick = [game] {
                              if (game) game->Retry();
                            }});
    MakeButton(*card.card, {.name = "PauseExitButton",
                            .rect = {.anchor = Anchor::Top, .position = {0, 466}, .size = {560, 116}},
                            .style = Style::Danger,
                            .label = "EXIT",
                            .onClick = [game] {
                              if (game) game->ExitGame();
                            }});
    panels.paused = card;
  }

  // Ad bonus: confirms the doubled reward; OK closes it and shows the new balances.
  {
    Card card = MakeCard(root, std::string(parking::kAdBonusPanelName), "BONUS!", Style::Accent, {900, 600});
    MakeLabel(*card.card, {.name = "AdBonusMessage", .rect = {.anchor = Anchor::Top, .position = {0, 108}, .size = {820, 60}},
                           .text = "YOUR REWARD WAS DOUBLED", .fontSize = 42, .color = kSoftText});
    RewardBox(*card.card, "AdBonusReward", 184, currencyIcons);
    panels.adBonusOk = &MakeButton(*card.card, {.name = "AdBonusOkButton",
                                                .rect = {.anchor = Anchor::Bottom, .position = {0, -56}, .size = {420, 120}},
                                                .style = Style::Primary,
                                                .label = "OK",
                                                .fontSize = 58,
                                                .onClick = [game, wallet] {
                                                  if (game) game->DisableAdBonusUI();
                                                  if (wallet) wallet->UpdateCurrencyTextBoth();
                                                }});
    panels.adBonus = card;
  }
  return panels;
}

}  // namespace

ParkingCityUi BuildParkingCityUi(Scene& scene) {
  Managers managers;
  managers.game = BehaviourOn<parking::GameManager>(scene, parking::kGameManagerName);
  managers.parking = BehaviourOn<parking::ParkingManager>(scene, parking::kParkingManagerName);
  managers.resetCar = BehaviourOn<parking::ResetCarManager>(scene, "ResetCarManager");
  managers.gameManagerObject = scene.Find(parking::kGameManagerName);

  const Hud hud = BuildHud(scene, managers);
  const Controls controls = BuildDrivingControls(scene);
  const Panels panels = BuildPanels(scene, managers, hud.wallet);

  driving::ControlShortcuts& keys = *hud.shortcuts;
  keys.handbrakeButton = *controls.handbrake;
  keys.resetButton = *hud.resetButton;
  keys.pauseButton = *hud.pauseButton;
  keys.pauseContinueButton = *panels.pauseContinue;
  // Top-most first: the bonus can open over the level-complete panel.
  keys.enterButtons = {*panels.adBonusOk, *panels.pauseContinue, *panels.playAgain, *panels.levelCompleteContinue};

  if (parking::GameManager* game = managers.game.get()) {
    game->parkingCompleteUI = *panels.levelComplete.panel;
    game->drivingControlsCanvas = *controls.canvas;
    game->gamePausedUI = *panels.paused.panel;
    game->adBonusUI = *panels.adBonus.panel;
  }

  ParkingCityUi ui;
  ui.drivingControlsCanvas = controls.canvas;
  ui.levelCompleteUI = panels.levelComplete.panel;
  ui.gaugesUI = hud.gauges;
  ui.gameOverUI = panels.gameOver.panel;
  ui.gamePausedUI = panels.paused.panel;
  ui.adBonusUI = panels.adBonus.panel;
  ui.newHandbrakeButton = &controls.handbrake->object();
  ui.fingerPointingIcon = controls.fingerIcon;
  ui.crashTextAnim = hud.crashTextAnim;
  return ui;
}

}  // namespace content
