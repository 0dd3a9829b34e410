#include "content/cars/DriveKit.h"

#include <string>

#include "content/cars/CarParts.h"
#include "content/cars/CarSpecs.h"
#include "customize/CustomizeApply.h"
#include "parking/ParkingLayers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpotLight.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/EngineSound.h"
#include "platform/vehicle/VehicleBody.h"
#include "platform/vehicle/VehicleTuning.h"
#include "state/ContentNames.h"

namespace content::cars {

using platform::vehicle::CarFigures;
using platform::vehicle::Drive;

CarFigures FiguresOf(const CarSpec& spec) {
  CarFigures f;
  f.massKg = spec.massKg;
  f.lengthM = spec.length;
  f.widthM = spec.width;
  f.heightM = spec.height;
  f.wheelbaseM = spec.wheelbase;
  f.trackM = spec.track;
  f.powerHp = spec.powerHp;
  f.torqueNm = spec.torqueNm;
  f.topSpeedKmh = spec.topSpeedKmh;
  f.drive = spec.drive == DriveLayout::Front  ? Drive::Front
            : spec.drive == DriveLayout::Rear ? Drive::Rear
                                              : Drive::All;
  return f;
}

namespace {

// The low beam's light on the road: a warm cone from each low-beam lamp, ahead and a little down,
// hidden until the controller's low-beam flag shows it. Null when the model has no low-beam lamps.
platform::SceneObject* HeadlightBeams(platform::SceneObject& root) {
  const platform::SceneObject* lamps = root.FindChild("LowBeam");
  const auto* lens = lamps != nullptr ? lamps->GetComponent<platform::render::MeshRenderer>() : nullptr;
  if (lens == nullptr || !lens->mesh) return nullptr;
  // The right lamp is the lens's vertices right of the middle (the pair is mirrored in x).
  platform::render::Bounds right;
  for (const glm::vec3& p : lens->mesh->positions)
    if (p.x > 0.0f) right.Encapsulate(p);
  if (right.empty()) return nullptr;
  const glm::vec3 lampLS = lamps->transform().localPosition() + right.center();

  platform::Scene& scene = root.scene();
  platform::SceneObject& beams = scene.CreateObject("HeadlightBeams", &root);
  for (const float side : {-1.0f, 1.0f}) {
    platform::SceneObject& beam = scene.CreateObject(side < 0.0f ? "LeftBeam" : "RightBeam", &beams);
    // Just ahead of the lens, so the lamp and the bumper behind it stay out of their own light.
    beam.transform().SetLocalPosition({side * lampLS.x, lampLS.y, right.max.z + 0.15f});
    beam.transform().SetLocalEulerAngles({5.0f, side * 3.0f, 0.0f});  // down to the road, toed out
    auto& spot = beam.AddComponent<platform::render::SpotLight>();
    spot.color = {1.0f, 0.91f, 0.76f};
    spot.intensity = 2.4f;
    spot.range = 28.0f;
    spot.innerAngle = 11.0f;
    spot.outerAngle = 26.0f;
  }
  beams.SetActive(false);
  return &beams;
}

}  // namespace

void DriveKit(platform::SceneObject& root, const CarSpec& spec) {
  const CarFigures figures = FiguresOf(spec);
  root.SetTag(std::string(state::kPlayerCarTag));
  root.SetLayer(parking::kPlayerCarLayer);

  // The chassis: one box from just above the wheel rays' reach to the roof, so kerbs and walls meet
  // the body while the suspension carries it.
  auto& chassis = root.AddComponent<platform::physics::BoxCollider>();
  const float bottom = spec.groundClearance + 0.05f;
  chassis.size = {spec.width * 0.96f, spec.height - bottom, spec.length * 0.98f};
  chassis.center = {0.0f, bottom + chassis.size.y * 0.5f, 0.0f};
  chassis.friction = 0.3f;

  auto& vehicle = root.AddComponent<platform::vehicle::VehicleBody>();
  vehicle.params = platform::vehicle::TuningFor(figures);
  vehicle.wheels = platform::vehicle::WheelsFor(figures, spec.wheelRadius);
  for (int i = 0; i < kWheelCount && i < static_cast<int>(vehicle.wheels.size()); ++i) {
    const auto slot = static_cast<WheelSlot>(i);
    platform::vehicle::WheelDef& wheel = vehicle.wheels[static_cast<std::size_t>(i)];
    // The modelled axles decide where the wheels are; the tuning decides how high the suspension sits.
    const glm::vec3 centre = WheelCentreLS(spec, slot);
    wheel.connectionLS.x = centre.x;
    wheel.connectionLS.z = centre.z;
    wheel.visual = root.FindChild(WheelName(spec, slot));
  }

  auto& body = root.AddComponent<platform::physics::Rigidbody>();
  body.mass = spec.massKg;
  body.centerOfMass = vehicle.params.centreOfMassLS;
  body.angularDrag = 0.1f;

  root.AddComponent<platform::vehicle::EngineSound>();
  auto& controller = root.AddComponent<platform::vehicle::CarController>();
  controller.lowBeamLights = HeadlightBeams(root);

  // The saved paint and rims, put on when the car starts.
  if (const auto* parts = root.GetComponent<CarParts>()) {
    auto& dress = root.AddComponent<customize::CustomizeApply>();
    dress.carBodyMat = parts->bodyPaints;
    dress.rendererCarBody = {parts->body};
    dress.rendererCarBodyInterior = {parts->interior};
    dress.wheelMeshFilter.assign(parts->wheels.begin(), parts->wheels.end());
    dress.rimSetArray = parts->rimSets;
  }
}

}  // namespace content::cars
