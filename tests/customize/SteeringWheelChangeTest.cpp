/*
 * Checks which steering wheel picture an image shows for the saved car number. Each picture field
 * gets its own blank image, so the sprite found after one frame tells which field was used. One
 * test runs the behaviour for chosen cars and for numbers outside the table; the other asks the
 * static lookup about cars 1 to 26 without running a frame.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "customize/SteeringWheelChange.h"
#include "platform/ui/Image.h"
#include "state/SavedKeys.h"
#include "support/EngineFixture.h"

namespace {

using customize::SteeringWheelChange;
using platform::render::Image;
using platform::render::ImageRef;

class SteeringWheelChangeTest : public testsupport::EngineTest {
 protected:
  // The picture a wheel image shows once its behaviour has started with `carSel` saved.
  ImageRef Shown(int carSel) {
    // Saved before the frame below, in which the behaviour starts and picks its picture.
    prefs().SetInt(state::keys::carSel, carSel);
    platform::SceneObject& o = scene().CreateObject("SteeringWheelImage");
    auto& image = o.AddComponent<platform::ui::Image>();
    // Stands for the picture set in the scene, which has to survive when the car number has no
    // wheel.
    image.sprite = authored;
    auto& change = o.AddComponent<SteeringWheelChange>();
    // Fields are reached through member pointers, so field i always supplies pictures[i], the
    // pairing Picture() relies on.
    for (std::size_t i = 0; i < SteeringWheelChange::kPictureCount; ++i)
      change.*SteeringWheelChange::PictureFields()[i] = [picture = pictures[i]] { return picture; };
    engine.RunFrames(1);
    EXPECT_EQ(change.carSel, carSel);
    return image.sprite;
  }
  ImageRef Picture(SteeringWheelChange::Picture SteeringWheelChange::*field) const {
    for (std::size_t i = 0; i < SteeringWheelChange::kPictureCount; ++i)
      if (SteeringWheelChange::PictureFields()[i] == field) return pictures[i];
    return nullptr;
  }

  ImageRef authored = std::make_shared<Image>();
  // Separate allocations, because the images are told apart by identity and not by content.
  std::array<ImageRef, SteeringWheelChange::kPictureCount> pictures = [] {
    std::array<ImageRef, SteeringWheelChange::kPictureCount> out;
    for (auto& p : out) p = std::make_shared<Image>();
    return out;
  }();
};

TEST_F(SteeringWheelChangeTest, CarsSharingAWheelShowTheSamePictureAndOthersKeepTheAuthoredOne) {
  using S = SteeringWheelChange;
  struct Case {
    int carSel;
    ImageRef expected;
  };
  // 2, 8, 18 and 20 share one wheel; 0, 27 and -3 lie outside 1 to 26 and keep the authored
  // sprite.
  const Case cases[] = {
      {1, Picture(&S::Abarth500SteeringWheel)},
      {2, Picture(&S::AudiR8SteeringWheel)},
      {8, Picture(&S::AudiR8SteeringWheel)},
      {18, Picture(&S::AudiR8SteeringWheel)},
      {20, Picture(&S::AudiR8SteeringWheel)},
      {4, Picture(&S::BmwMSteeringWheel)},
      {25, Picture(&S::BmwMSteeringWheel)},
      {26, Picture(&S::BmwMSteeringWheel)},
      {13, Picture(&S::TeslaModelSSteeringWheel)},
      {24, Picture(&S::TeslaModelSSteeringWheel)},
      {0, authored},
      {27, authored},
      {-3, authored},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(c.carSel), c.expected) << "car " << c.carSel;
}

TEST_F(SteeringWheelChangeTest, EveryCarHasAWheelAndEveryWheelACar) {
  std::array<int, SteeringWheelChange::kPictureCount> cars{};  // per picture field
  for (int car = 1; car <= 26; ++car) {
    const auto field = SteeringWheelChange::PictureOf(car);
    ASSERT_NE(field, nullptr) << car;
    // Adds one to the field this car uses, so a count left at 0 marks a picture without a car.
    for (std::size_t i = 0; i < cars.size(); ++i) cars[i] += SteeringWheelChange::PictureFields()[i] == field ? 1 : 0;
  }
  for (std::size_t i = 0; i < cars.size(); ++i) EXPECT_GT(cars[i], 0) << "picture " << i << " is never shown";
}

}  // namespace
