// Pictures of the HUD's colour cues with the colour-safe palette off and on, seen through simulated
// colour-vision deficiencies (Machado, Oliveira and Fernandes 2009, full severity, on linear RGB):
// the parking sensors' far and near bars, a lit bar and an unlit one, a tyre in the bay and one out.
// With the palette on, every pair stays well apart (CIE Lab distance) under deuteranopia,
// protanopia and tritanopia; with it off, green far and red near fold together for the deuteranope.
// Then the city as a player sees it with the palette on, and the one-handed layout for each hand.
// Every picture is saved under pictures/ to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include <glm/mat3x3.hpp>

#include "content/scenes/DrivingAccessibility.h"
#include "content/scenes/ParkingCityUi.h"
#include "driving/ParkingSensors.h"
#include "driving/WheelIndicator.h"
#include "menus/AccessibilitySettings.h"
#include "platform/physics/BoxCollider.h"
#include "state/SavedKeys.h"
#include "support/PictureFixture.h"

namespace {

using testsupport::Image;
using testsupport::Pixel;

enum class Vision { Deuteranopia, Protanopia, Tritanopia };
constexpr std::array<Vision, 3> kDeficiencies{Vision::Deuteranopia, Vision::Protanopia, Vision::Tritanopia};
const char* Name(Vision v) {
  switch (v) {
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Protanopia: return "protanopia";
    case Vision::Tritanopia: return "tritanopia";
  }
  return "";
}

// Row-major, as published; glm is column-major, so each is transposed.
glm::mat3 Simulation(Vision v) {
  switch (v) {
    case Vision::Protanopia:
      return glm::transpose(glm::mat3(0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f, -0.003882f,
                                      -0.048116f, 1.051998f));
    case Vision::Deuteranopia:
      return glm::transpose(glm::mat3(0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f,
                                      0.042940f, 0.968881f));
    case Vision::Tritanopia:
      return glm::transpose(glm::mat3(1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f, 0.147602f, 0.004733f,
                                      0.691367f, 0.303900f));
  }
  return glm::mat3(1.0f);
}

glm::vec3 Linear(glm::vec3 srgb) {
  glm::vec3 out;
  for (int i = 0; i < 3; ++i)
    out[i] = srgb[i] <= 0.04045f ? srgb[i] / 12.92f : std::pow((srgb[i] + 0.055f) / 1.055f, 2.4f);
  return out;
}

glm::vec3 Lab(glm::vec3 linear) {
  const glm::mat3 toXyz =
      glm::transpose(glm::mat3(0.4124f, 0.3576f, 0.1805f, 0.2126f, 0.7152f, 0.0722f, 0.0193f, 0.1192f, 0.9505f));
  const glm::vec3 xyz = toXyz * linear / glm::vec3(0.95047f, 1.0f, 1.08883f);
  const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  return {116.0f * f(xyz.y) - 16.0f, 500.0f * (f(xyz.x) - f(xyz.y)), 200.0f * (f(xyz.y) - f(xyz.z))};
}

// How far apart two screen colours look, for normal vision or through a deficiency.
float Difference(glm::vec3 a, glm::vec3 b, std::optional<Vision> v = std::nullopt) {
  glm::vec3 la = Linear(a), lb = Linear(b);
  if (v) {
    la = glm::clamp(Simulation(*v) * la, 0.0f, 1.0f);
    lb = glm::clamp(Simulation(*v) * lb, 0.0f, 1.0f);
  }
  return glm::length(Lab(la) - Lab(lb));
}

// A pair the player must tell apart clearly (a CIE76 distance of 30 is an obvious difference).
constexpr float kApart = 30.0f;

// The mean colour of a part of a rect (fractions of it, y down).
glm::vec3 Mean(const Image& image, const platform::ui::UiRect& rect, glm::vec2 from = {0.3f, 0.3f},
               glm::vec2 to = {0.7f, 0.7f}) {
  glm::vec3 sum(0.0f);
  int n = 0;
  for (int y = static_cast<int>(rect.min.y + rect.size.y * from.y);
       y < static_cast<int>(rect.min.y + rect.size.y * to.y); ++y)
    for (int x = static_cast<int>(rect.min.x + rect.size.x * from.x);
         x < static_cast<int>(rect.min.x + rect.size.x * to.x); ++x) {
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      sum += Pixel(image, x, y);
      ++n;
    }
  return n > 0 ? sum / static_cast<float>(n) : glm::vec3(-1.0f);
}

class ColourVisionPicturesTest : public testsupport::PictureTest {
 protected:
  // The HUD alone with its cues in fixed states: an obstacle 1.9 m ahead (one bar, far) and 0.35 m
  // behind (all four, near); the front tyres in the bay, the rear ones out.
  Image HudWithCues(bool colourSafe, const char* name) {
    engine->prefs().SetInt(state::keys::colourSafePalette, colourSafe ? 1 : 0);
    platform::Scene& scene = engine->activeScene();
    {
      auto authoring = scene.BeginAuthoring();
      const content::ParkingCityUi ui = content::BuildParkingCityUi(scene, {});
      menus::AccessibilitySettings settings;
      settings.colourSafePalette = colourSafe;
      content::ApplyAccessibility(scene, ui, settings);
      platform::SceneObject& car = scene.CreateObject("Car");
      car.AddComponent<driving::ParkingSensors>();
      for (const float z : {2.2f + 1.9f, -(2.2f + 0.35f)}) {
        platform::SceneObject& wall = scene.CreateObject("Wall");
        wall.transform().SetPosition({0.0f, 0.5f, z + (z > 0 ? 0.1f : -0.1f)});
        wall.AddComponent<platform::physics::BoxCollider>().size = {8.0f, 2.0f, 0.2f};
      }
      scene.CreateObject(std::string(state::kRayFLName));
      auto* indicator = scene.FindIncludingInactive("WheelIndicator")->GetComponent<driving::WheelIndicator>();
      indicator->readDetector = [](platform::SceneObject&) -> std::optional<driving::WheelIndicator::Reading> {
        return driving::WheelIndicator::Reading{.detecting = true, .in = {true, true, false, false}};
      };
    }
    return Shoot(name, 30);
  }

  struct Cues {
    glm::vec3 far, near, unlit, tyreIn, tyreOut;
  };
  Cues Read(const Image& image) {
    // A tyre's top, clear of the check mark in its middle.
    const glm::vec2 top0{0.25f, 0.05f}, top1{0.75f, 0.25f};
    return {.far = Mean(image, RectOf("FrontBar0")),
            .near = Mean(image, RectOf("RearBar3")),
            .unlit = Mean(image, RectOf("FrontBar3")),
            .tyreIn = Mean(image, RectOf("WheelIndicatorFL"), top0, top1),
            .tyreOut = Mean(image, RectOf("WheelIndicatorRL"), top0, top1)};
  }
};

TEST_F(ColourVisionPicturesTest, TheColourSafePaletteKeepsEveryCueApartUnderEachDeficiency) {
  const Image image = HudWithCues(true, "access_hud_colour_safe");
  const Cues c = Read(image);
  struct Pair {
    const char* what;
    glm::vec3 a, b;
  };
  const Pair pairs[] = {{"far and near bars", c.far, c.near},
                        {"lit and unlit bars", c.near, c.unlit},
                        {"far bar and unlit", c.far, c.unlit},
                        {"tyre in and out", c.tyreIn, c.tyreOut}};
  for (const Pair& p : pairs) {
    EXPECT_GT(Difference(p.a, p.b), kApart) << p.what << ", normal vision";
    for (Vision v : kDeficiencies) EXPECT_GT(Difference(p.a, p.b, v), kApart) << p.what << ", " << Name(v);
  }
  // Cues that need no colour at all.
  EXPECT_NE(engine->Find("FrontDistance"), nullptr);
  EXPECT_NE(engine->Find("WheelIndicatorFLCheck"), nullptr) << "a check on the tyre in the bay";
  EXPECT_EQ(engine->Find("WheelIndicatorRLCheck"), nullptr) << "none on the one out";
  EXPECT_EQ(engine->Find("WheelIndicatorAllIn"), nullptr) << "two of four are in";
}

TEST_F(ColourVisionPicturesTest, TheStandardPaletteFoldsFarAndNearTogetherForTheDeuteranope) {
  const Image image = HudWithCues(false, "access_hud_standard");
  const Cues c = Read(image);
  EXPECT_GT(Difference(c.far, c.near), kApart) << "plain to normal vision";
  EXPECT_LT(Difference(c.far, c.near, Vision::Deuteranopia), kApart) << "why the option is there";
  EXPECT_EQ(engine->Find("FrontDistance"), nullptr) << "the standard gauge has no figures";
}

TEST_F(ColourVisionPicturesTest, TheCityWithTheColourSafePaletteAndEachOneHandedLayout) {
  engine->prefs().SetInt(state::keys::colourSafePalette, 1);
  StartCity(5);
  Shoot("access_city_colour_safe", 90);
  for (const int side : {0, 1}) {
    menus::SaveOneHandedLayout(engine->prefs(),
                               side == 0 ? menus::OneHandedLayout::Left : menus::OneHandedLayout::Right);
    StartCity(5);
    Shoot(side == 0 ? "access_one_handed_left" : "access_one_handed_right", 60);
    EXPECT_NE(engine->Find("OneHandedControls"), nullptr);
  }
}

}  // namespace
