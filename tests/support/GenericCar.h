#pragma once
// A generic 1500 kg car for the physics tests and benchmarks: a box chassis and four wheels 2.7 m
// apart, front-steered, rear-driven. Header only, on the engine alone, so the benchmarks use it too.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleBody.h"

namespace testsupport {

// With `wheelVisuals`, each wheel has an object of its own for the body to turn.
inline platform::vehicle::VehicleBody& BuildGenericCar(platform::Scene& scene, glm::vec3 at,
                                                       glm::quat rotation = glm::identity<glm::quat>(),
                                                       bool wheelVisuals = true) {
  auto& car = scene.CreateObject("Car");
  car.transform().SetPositionAndRotation(at, rotation);
  auto& chassis = car.AddComponent<platform::physics::BoxCollider>();
  chassis.size = {1.8f, 0.6f, 4.2f};
  chassis.center = {0, 0.7f, 0};
  car.AddComponent<platform::physics::Rigidbody>();
  auto& v = car.AddComponent<platform::vehicle::VehicleBody>();
  const float x = 0.8f, y = 0.5f, z = 1.35f;
  const glm::vec3 corners[] = {{-x, y, z}, {x, y, z}, {-x, y, -z}, {x, y, -z}};
  for (int i = 0; i < 4; ++i) {
    platform::vehicle::WheelDef w;
    w.connectionLS = corners[i];
    w.front = i < 2;
    w.steered = w.front;
    w.driven = !w.front;
    if (wheelVisuals) {
      auto& visual = scene.CreateObject(i < 2 ? "WheelF" : "WheelR", &car);
      visual.transform().SetLocalPosition(corners[i] - glm::vec3(0, 0.3f, 0));
      w.visual = &visual;
    }
    v.wheels.push_back(w);
  }
  return v;
}

}  // namespace testsupport
