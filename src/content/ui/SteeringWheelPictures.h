#pragma once
// The sixteen steering wheels the on-screen wheel can show, painted in code, one per maker's wheel:
// each has its own spokes (count, shape, twin bars), rim (round or flat-bottomed), centre boss
// (round, oval, rounded box, shield or hexagon), badge colour, stitching or top-stripe accents and,
// on the sporty ones, shift paddles behind the rim. Each is painted once per run and shared. The
// pictures stand straight (the top of the rim up); the HUD turns them. The middle of every rim is
// kWheelRimRadius of the picture out from its centre, as for the HUD's own wheel.

#include <array>
#include <string_view>

#include "platform/render/Image.h"

namespace content::ui {

inline constexpr int kSteeringWheelPictureCount = 16;

// The pictures' names, in the order of the steering-wheel behaviour's fields.
inline constexpr std::array<std::string_view, kSteeringWheelPictureCount> kSteeringWheelPictureNames{
    "Abarth500SteeringWheel",
    "AudiQ7SteeringWheel",
    "MercEClassSteeringWheel",
    "BmwI8SteeringWheel",
    "TeslaModelSSteeringWheel",
    "GolfGTISteeringWheel",
    "MercedesVitoSteeringWheel",
    "LamborghiniUrusSteeringWheel",
    "LamborghiniHuracanSteeringWheel",
    "MercedesAClassSteeringWheel",
    "AudiR8SteeringWheel",
    "PorscheMacanSteeringWheel",
    "BmwMSteeringWheel",
    "Ferrari458SpecialeSteeringWheel",
    "DodgeChallengerSteeringWheel",
    "FordMustangGTSteeringWheel"};

// Picture `index` (0..15, in the order of the names above), painted on its first call (about 15 ms);
// index outside that range is a bug.
const platform::render::ImageRef& SteeringWheelPicture(int index);

// Paints all sixteen now (a sheet of them, the bench); safe on any thread.
void PaintSteeringWheelPictures();

}  // namespace content::ui
