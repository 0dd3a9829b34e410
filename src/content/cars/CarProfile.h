#pragma once
// CarProfile: the outline of a car body as smooth curves along its length — the underside (lifted
// over the wheel arches and at the bumpers), the waist (belt) line, the top line (nose, bonnet,
// windscreen, roof, rear window, boot, tail) and the half-width in plan — plus which stretch of the
// outline each point belongs to. Built from a CarSpec; the body loft, lamps, plates and cabin are
// placed on it. Distances `u` run from the front bumper (0) back to the rear bumper (length).

#include <vector>

#include "content/cars/CarSpecs.h"

namespace content::cars {

enum class ProfileZone { Bonnet, Windscreen, Roof, RearWindow, Boot };

class CarProfile {
 public:
  explicit CarProfile(const CarSpec& spec);

  const CarSpec& spec() const { return *spec_; }
  float length() const { return spec_->length; }
  // Local z of a station (the car faces +z, its middle at z = 0).
  float ZAt(float u) const { return spec_->length * 0.5f - u; }

  float Top(float u) const;
  float Belt(float u) const;
  float Bottom(float u) const;
  float HalfWidth(float u) const;
  // Half-width of the top of the section (roof, or bonnet / boot deck).
  float TopHalfWidth(float u) const;
  ProfileZone Zone(float u) const;
  // Stations where the outline changes character (zone borders, arch edges), front to rear.
  std::vector<float> KeyStations() const;
  // Where a pillar stands between side windows (the side glass is cut there).
  bool IsPillar(float u) const;

  float screenBase() const { return screenBase_; }
  float roofStart() const { return roofStart_; }
  float roofEnd() const { return roofEnd_; }
  float deckStart() const { return deckStart_; }
  float beltBase() const { return beltBase_; }
  float cowlHeight() const { return cowl_; }
  float deckHeight() const { return deck_; }
  float tailHeight() const { return tail_; }
  float noseHeight() const { return nose_; }
  float frontAxleU() const { return spec_->frontOverhang; }
  float rearAxleU() const { return spec_->frontOverhang + spec_->wheelbase; }
  float archRadius() const { return spec_->wheelRadius + 0.045f; }

 private:
  const CarSpec* spec_;
  float screenBase_, roofStart_, roofEnd_, deckStart_;
  float beltBase_, wedge_, bonnetFront_, cowl_, deck_, tail_, nose_;
};

}  // namespace content::cars
