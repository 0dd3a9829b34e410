#pragma once
// A small driving scene for the parking behaviours: the object holder and the panels it points at,
// the handbrake button, the crash label, the bay manager, a bay (trigger volume plus a thin surface
// tagged "ParkingSpot") on a road, and a car with four wheel markers. Everything is headless; the
// car is a weightless body moved by setting its Transform, so the only physics that happens is what
// a test asks for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parking/CrashManager.h"
#include "parking/ObjectHolderScript.h"
#include "parking/ParkingManager.h"
#include "parking/ParkingSpotForPrefab.h"
#include "parking/RayFLFind.h"
#include "parking/RayScript.h"
#include "platform/anim/Animation.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/HandbrakeControl.h"
#include "support/EngineFixture.h"

namespace testsupport {

// 100 places that all put the bay at the origin, each with its own route target (n, -4, 0), so a new
// draw is visible at the target while the bay stays under the car.
inline std::vector<parking::ParkingPlace> PlacesAtOrigin() {
  std::vector<parking::ParkingPlace> places;
  for (int n = 1; n <= 100; ++n)
    places.push_back({glm::vec3(0.0f), 0.0f, 0.0f, glm::vec3(static_cast<float>(n), -4.0f, 0.0f)});
  return places;
}

struct ParkingSceneOptions {
  bool routeGuideMarker = true;  // a "Capsule" in the scene
  bool parkingManager = true;    // a ParkingManager on "ParkingMANAGER"
};

class ParkingSceneTest : public EngineTest {
 protected:
  static constexpr float kMarkerHeight = 0.5f;  // wheel markers above the car's origin, metres
  // On the road, out of the bay's volume.
  static glm::vec3 OutsideWS() { return {20.0f, 0.0f, 0.0f}; }

  ParkingSceneTest() { platform::physics::PhysicsSystem::Install(engine); }

  void Build(ParkingSceneOptions options = {}) {
    using platform::physics::BoxCollider;
    platform::Scene& s = scene();
    auto authoring = s.BeginAuthoring();

    controls = &s.CreateObject("DrivingControlsCanvas");
    levelComplete = &s.CreateObject("LevelCompleteUI");
    levelComplete->SetActive(false);
    gameOver = &s.CreateObject("GameOverUI");
    finger = &s.CreateObject("FingerPointingIcon");
    finger->SetActive(false);

    handbrakeControl = &s.CreateObject("HandbrakeControl").AddComponent<platform::vehicle::HandbrakeControl>();
    auto& buttonObj = s.CreateObject("HandbrakeButton", controls);
    buttonImage = &buttonObj.AddComponent<platform::ui::Image>();
    buttonAnim = &buttonObj.AddComponent<platform::anim::Animation>();
    // Its first frame is a smaller button, so a sampled rewind is visible.
    buttonAnim->AddClip(platform::anim::AnimationClip("HandbrakePressed", 0.5f)
                            .Loop()
                            .Scale({{0.0f, {0.9f, 0.9f, 1.0f}}, {0.5f, {1.2f, 1.2f, 1.0f}}}));
    handbrakeButton = &buttonObj.AddComponent<parking::RayFLFind>();
    handbrakeButton->handbrakeControl = handbrakeControl->object();
    handbrakeButton->HandbrakePressedState = buttonObj;
    handbrakeButton->HandbrakeButtonAnim = *buttonAnim;

    auto& crashTextObj = s.CreateObject("CrashText");
    crashLabel = &crashTextObj.AddComponent<platform::ui::Text>("0/3");
    crashAnim = &crashTextObj.AddComponent<platform::anim::Animation>();
    crashAnim->AddClip(platform::anim::AnimationClip("CrashTextAnim", 0.3f));

    road = &s.CreateObject("Road");
    road->SetTag("Road");
    road->transform().SetPosition({0.0f, -0.1f, 0.0f});
    auto& roadBox = road->AddComponent<BoxCollider>();
    roadBox.size = {60.0f, 0.1f, 60.0f};  // top at y -0.05
    roadBox.rayCastOnly = true;

    bay = &s.CreateObject("Bay");
    auto& volume = bay->AddComponent<BoxCollider>();
    volume.size = {8.0f, 4.0f, 12.0f};
    volume.isTrigger = true;
    bay->AddComponent<parking::ParkingSpotForPrefab>();
    auto& marking = s.CreateObject("BayMarking", bay);
    marking.SetTag("ParkingSpot");
    auto& markingBox = marking.AddComponent<BoxCollider>();
    markingBox.size = {3.2f, 0.1f, 6.4f};  // top at y 0
    markingBox.center = {0.0f, -0.05f, 0.0f};
    markingBox.rayCastOnly = true;
    routeTarget = &s.CreateObject("Target");

    if (options.parkingManager) {
      auto& managerObj = s.CreateObject("ParkingMANAGER");
      manager = &managerObj.AddComponent<parking::ParkingManager>();
      manager->parkingSpot = *bay;
      manager->target = *routeTarget;
      manager->places = PlacesAtOrigin();
    } else {
      s.CreateObject("ParkingMANAGER");  // e.g. a tutorial's bay manager, of another kind
    }
    if (options.routeGuideMarker) capsule = &s.CreateObject("Capsule");

    auto& holderObj = s.CreateObject("ObjectHolder");
    auto& holder = holderObj.AddComponent<parking::ObjectHolderScript>();
    holder.drivingControlsCanvas = *controls;
    holder.levelCompleteUI = *levelComplete;
    holder.gameOverUI = *gameOver;
    holder.parkingManager = s.Find("ParkingMANAGER");
    holder.newHandbrakeButton = buttonObj;
    holder.fingerPointingIcon = *finger;
    holder.crashTextAnimObj = *crashAnim;

    // The car, as a spawned model brings it.
    car = &s.CreateObject("Car");
    car->SetTag("Player2");
    car->transform().SetPosition(OutsideWS());
    // The chassis lies under the wheel markers: a ray that saw the car would stop on it.
    auto& chassis = car->AddComponent<BoxCollider>();
    chassis.size = {1.8f, 0.3f, 4.2f};
    chassis.center = {0.0f, 0.25f, 0.0f};
    auto& body = car->AddComponent<platform::physics::Rigidbody>();
    body.useGravity = false;
    crash = &car->AddComponent<parking::CrashManager>();
    const glm::vec3 markersLS[] = {{-0.8f, kMarkerHeight, 1.3f},
                                   {0.8f, kMarkerHeight, 1.3f},
                                   {-0.8f, kMarkerHeight, -1.3f},
                                   {0.8f, kMarkerHeight, -1.3f}};
    const char* names[] = {"RayFL", "RayFR", "RayRL", "RayRR"};
    for (int w = 0; w < 4; ++w) {
      markers[w] = &s.CreateObject(names[w], car);
      markers[w]->transform().SetLocalPosition(markersLS[w]);
    }
    ray = &markers[0]->AddComponent<parking::RayScript>();
    ray->rayDistance = 1.5f;
    ray->frontRightObj = *markers[1];
    ray->rearLeftObj = *markers[2];
    ray->rearRightObj = *markers[3];
    ray->player = *car;
  }

  // Past every start-up wait (the bay looks for the car after 0.3 s).
  void StartDrive() { engine.RunFrames(30); }
  void DriveInto(glm::vec3 positionWS = glm::vec3(0.0f)) {
    car->transform().SetPosition(positionWS);
    engine.RunFrames(1);
  }
  // Moves one wheel marker (0 FL, 1 FR, 2 RL, 3 RR) sideways to local x.
  void MoveWheelTo(int wheel, float localX) {
    glm::vec3 p = markers[wheel]->transform().localPosition();
    p.x = localX;
    markers[wheel]->transform().SetLocalPosition(p);
  }
  static constexpr float kOnRoadX = 3.0f;        // beside the bay marking, on the road
  static constexpr float kOverNothingX = 45.0f;  // past the road's edge

  // A press of the on-screen handbrake button.
  void PressHandbrake() {
    handbrakeButton->RayFromPrefab();
    handbrakeButton->HandBrakeActivation();
  }
  std::vector<float> Wheels() const { return {ray->xFL, ray->xFR, ray->xRL, ray->xRR}; }
  int RayCastsThisFrame() { return platform::physics::PhysicsWorld::For(scene()).rayCastsThisFrame(); }

  platform::SceneObject* controls = nullptr;
  platform::SceneObject* levelComplete = nullptr;
  platform::SceneObject* gameOver = nullptr;
  platform::SceneObject* finger = nullptr;
  platform::SceneObject* road = nullptr;
  platform::SceneObject* bay = nullptr;
  platform::SceneObject* routeTarget = nullptr;
  platform::SceneObject* capsule = nullptr;
  platform::SceneObject* car = nullptr;
  platform::SceneObject* markers[4] = {};
  platform::vehicle::HandbrakeControl* handbrakeControl = nullptr;
  platform::ui::Image* buttonImage = nullptr;
  platform::anim::Animation* buttonAnim = nullptr;
  parking::RayFLFind* handbrakeButton = nullptr;
  platform::ui::Text* crashLabel = nullptr;
  platform::anim::Animation* crashAnim = nullptr;
  parking::ParkingManager* manager = nullptr;
  parking::CrashManager* crash = nullptr;
  parking::RayScript* ray = nullptr;
};

}  // namespace testsupport
