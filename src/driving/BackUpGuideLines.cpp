// BackUpGuideLines: the rear wheels' paths, projected through the back-up camera onto its picture.

#include "driving/BackUpGuideLines.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "state/ContentNames.h"

namespace driving {

namespace {

// Below this curvature (1/m) the path is a straight line.
constexpr float kStraight = 1e-4f;

}  // namespace

glm::vec3 BackUpGuideLines::RearWheelPath(const CarGeometry& car, float steerDegrees, int side, float metres) {
  const float s = metres + (car.rearAxleZ - car.bumperZ);  // along the axle's path
  const float curvature = std::tan(glm::radians(steerDegrees)) / std::max(car.wheelbase, 0.1f);
  float x = 0.0f, z = car.rearAxleZ - s, theta = 0.0f;
  if (std::abs(curvature) > kStraight) {
    theta = curvature * s;
    x = (1.0f - std::cos(theta)) / curvature;
    z = car.rearAxleZ - std::sin(theta) / curvature;
  }
  // The car's right at that point of the path, turned by theta.
  const glm::vec2 right{std::cos(theta), std::sin(theta)};
  const float offset = static_cast<float>(side) * car.halfTrack;
  return {x + offset * right.x, car.groundY, z + offset * right.y};
}

bool BackUpGuideLines::FindCar() {
  // Looked up while the picture shows and the car is missing (a car put in later, or replaced).
  if (body_ && camera_) return true;
  platform::SceneObject* car = FindWithTag(state::kPlayerCarTag);
  auto* body = car != nullptr ? car->GetComponent<platform::vehicle::VehicleBody>() : nullptr;
  platform::SceneObject* cameraObject = Find(state::kBackUpCameraName);
  auto* camera = cameraObject != nullptr ? cameraObject->GetComponent<platform::render::Camera>() : nullptr;
  if (body == nullptr || camera == nullptr || body->wheels.empty()) return false;
  body_ = *body;
  camera_ = *camera;
  // The car's measures, from its wheels: front and rear axle, track, where the tyres meet the road.
  float front = -1e9f, rear = 1e9f, track = 0.0f, ground = 0.0f;
  for (const auto& wheel : body->wheels) {
    if (wheel.front)
      front = std::max(front, wheel.connectionLS.z);
    else
      rear = std::min(rear, wheel.connectionLS.z);
    track = std::max(track, std::abs(wheel.connectionLS.x));
    ground = wheel.connectionLS.y - body->params.suspensionRestLength - wheel.radius;
  }
  if (front < -1e8f || rear > 1e8f) return false;
  geometry_.rearAxleZ = rear;
  geometry_.wheelbase = front - rear;
  geometry_.halfTrack = track;
  geometry_.groundY = ground;
  geometry_.bumperZ = std::min(rear, camera->transform().localPosition().z);
  return true;
}

void BackUpGuideLines::Place(int i, glm::vec3 aLS, glm::vec3 bLS, const glm::mat4& carToClip, glm::vec2 viewSize) {
  platform::ui::RectTransform* segment = segments[static_cast<std::size_t>(i)].get();
  if (segment == nullptr) return;
  const glm::vec4 a = carToClip * glm::vec4(aLS, 1.0f);
  const glm::vec4 b = carToClip * glm::vec4(bLS, 1.0f);
  platform::SceneObject& object = segment->object();
  const bool inFront = a.w > 1e-3f && b.w > 1e-3f;
  if (object.activeSelf() != inFront) object.SetActive(inFront);
  if (!inFront) return;
  // Clip space to the picture's layout units (y down, from its centre).
  const auto toView = [viewSize](const glm::vec4& c) {
    return glm::vec2(c.x / c.w * 0.5f * viewSize.x, -c.y / c.w * 0.5f * viewSize.y);
  };
  const glm::vec2 pa = toView(a), pb = toView(b);
  const glm::vec2 d = pb - pa;
  segment->anchoredPosition = 0.5f * (pa + pb);
  segment->sizeDelta = {std::sqrt(d.x * d.x + d.y * d.y) + lineWidth * 0.5f, lineWidth};
  // A positive turn is anticlockwise on the screen, where y grows down.
  object.transform().SetLocalEulerAngles({0.0f, 0.0f, -glm::degrees(std::atan2(d.y, d.x))});
}

void BackUpGuideLines::LateUpdate() {
  if (!view || static_cast<int>(segments.size()) < kSegmentCount || !FindCar()) return;
  const platform::render::Camera& camera = *camera_;
  const glm::vec2 viewSize = view->sizeDelta;
  const float aspect = viewSize.y > 0.0f ? viewSize.x / viewSize.y : 1.0f;
  const glm::mat4 carToClip = camera.ProjectionMatrix(aspect) * camera.ViewMatrix() * body_->transform().localToWorld();
  const float steer = body_->steering * body_->params.maxSteerDegrees;
  for (int band = 0; band < kBands; ++band) {
    const float from = kBandEdgesMetres[static_cast<std::size_t>(band)];
    const float to = kBandEdgesMetres[static_cast<std::size_t>(band) + 1];
    const float step = (to - from) / static_cast<float>(kSegmentsPerRail);
    for (int side = 0; side < 2; ++side)
      for (int k = 0; k < kSegmentsPerRail; ++k) {
        const float s0 = from + step * static_cast<float>(k);
        const int wheel = side == 0 ? -1 : 1;
        Place((band * 2 + side) * kSegmentsPerRail + k, RearWheelPath(geometry_, steer, wheel, s0),
              RearWheelPath(geometry_, steer, wheel, s0 + step), carToClip, viewSize);
      }
    Place(kRailSegments + band, RearWheelPath(geometry_, steer, -1, to), RearWheelPath(geometry_, steer, 1, to),
          carToClip, viewSize);
  }
}

}  // namespace driving
