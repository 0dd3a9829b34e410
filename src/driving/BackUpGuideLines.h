#pragma once
// BackUpGuideLines: the guide lines over the back-up camera's image: the paths the two rear wheels
// will take backwards at the current steering angle (bending with it), in three distance bands from
// the rear bumper (red near, yellow, green far) with a cross bar closing each band. The lines are
// ground points projected through the car's "BACKUPCamera", so they sit on the road in the picture.
// Each line is a thin image child of the picture, placed, stretched and turned every frame while the
// picture is shown (and not at all while it is hidden). Depends on core, ui (RectTransform), render
// (Camera) and vehicle (VehicleBody).

#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/VehicleBody.h"

namespace driving {

class BackUpGuideLines : public platform::Behaviour {
 public:
  static constexpr int kBands = 3;
  static constexpr int kSegmentsPerRail = 4;  // per band and wheel
  static constexpr int kRailSegments = kBands * 2 * kSegmentsPerRail;
  static constexpr int kSegmentCount = kRailSegments + kBands;  // and one cross bar per band
  // Band ends, metres behind the rear bumper.
  static constexpr std::array<float, kBands + 1> kBandEdgesMetres{0.0f, 1.0f, 2.0f, 4.0f};

  // The band (0 nearest) segment `i` belongs to, for colouring it when the picture is authored.
  // Rails come first, band by band (left wheel, then right), then the cross bars.
  static int BandOf(int i) { return i < kRailSegments ? i / (2 * kSegmentsPerRail) : i - kRailSegments; }

  // The picture the lines lie on (fixed size, centred anchors); the segments are its children,
  // kSegmentCount of them, anchored at its centre.
  platform::Ref<platform::ui::RectTransform> view;
  std::vector<platform::Ref<platform::ui::RectTransform>> segments;
  float lineWidth = 6.0f;  // layout units

  // The ground point (car's local space) of a rear wheel `side` (−1 left, 1 right) after the car
  // has backed `metres` past its bumper with the front wheels at `steerDegrees` (positive right):
  // the rear axle runs on the circle the steering sets, the wheel a half track beside it.
  struct CarGeometry {
    float rearAxleZ = -1.3f, bumperZ = -2.2f, wheelbase = 2.6f, halfTrack = 0.8f, groundY = 0.0f;
  };
  static glm::vec3 RearWheelPath(const CarGeometry& car, float steerDegrees, int side, float metres);

 protected:
  void LateUpdate() override;

 private:
  bool FindCar();
  void Place(int i, glm::vec3 aLS, glm::vec3 bLS, const glm::mat4& carToClip, glm::vec2 viewSize);

  platform::Ref<platform::vehicle::VehicleBody> body_;
  platform::Ref<platform::render::Camera> camera_;
  CarGeometry geometry_;
};

}  // namespace driving
