#pragma once
// SteeringWheelChange: on the on-screen steering wheel's image, gives it the picture of the driven
// car's steering wheel when it starts ("carSel"). Several cars share a picture; a car index outside
// 1..26 leaves the picture as authored.

#include <array>
#include <cstdint>
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/render/Image.h"
#include "state/Families.h"

namespace customize {

class SteeringWheelChange : public platform::Behaviour {
 public:
  // A picture is painted when it is first shown: a drive shows one of the sixteen, so the others
  // cost nothing. Each field gives its picture when called; an empty field has none.
  using Picture = std::function<platform::render::ImageRef()>;
  Picture Abarth500SteeringWheel;
  Picture AudiQ7SteeringWheel;
  Picture MercEClassSteeringWheel;
  Picture BmwI8SteeringWheel;
  Picture TeslaModelSSteeringWheel;
  Picture GolfGTISteeringWheel;
  Picture MercedesVitoSteeringWheel;
  Picture LamborghiniUrusSteeringWheel;
  Picture LamborghiniHuracanSteeringWheel;
  Picture MercedesAClassSteeringWheel;
  Picture AudiR8SteeringWheel;
  Picture PorscheMacanSteeringWheel;
  Picture BmwMSteeringWheel;
  Picture Ferrari458SpecialeSteeringWheel;
  Picture DodgeChallengerSteeringWheel;
  Picture FordMustangGTSteeringWheel;
  std::int32_t carSel = 0;

  // The sixteen picture fields in the order above, for content to fill from one table.
  static constexpr std::size_t kPictureCount = 16;
  static const std::array<Picture SteeringWheelChange::*, kPictureCount>& PictureFields();
  // The field holding car `carIndex`'s picture; null outside 1..26.
  static Picture SteeringWheelChange::*PictureOf(int carIndex);
  // The place of that car's field in PictureFields(), or -1 for a car index outside 1..26.
  static int PictureIndexOf(int carIndex);

 protected:
  void Start() override;
};

}  // namespace customize
