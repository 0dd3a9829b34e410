/*
 * Builds a scene by hand, wires its scripts to each other through their public references, and
 * gives tests a few moves to play on it and a few readings to take from it. Build() has to come
 * first, since the fixture's pointers are null until then, and frames must run after it for the
 * scripts to start. Results are read back from the objects' active flags and from the wheel values
 * held by the one ray script.
 */
#pragma once
// A small tutorial scene: the five step panels and four hints under a TutorialUIManager, the object
// holder with the level-complete panel, the controls, the finger icon and the tutorial's handbrake
// button, the tutorial's bay manager, a bay surface tagged "ParkingSpot" on a road, and a car with
// four wheel markers carrying RayFLTutorial. Headless; the car is moved by setting its Transform.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "parking/CrashManager.h"
#include "parking/ObjectHolderScript.h"
#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/HandbrakeControl.h"
#include "support/EngineFixture.h"
#include "tutorial/ParkingManagerTutorial.h"
#include "tutorial/RayFLForTutorial.h"
#include "tutorial/RayFLTutorial.h"
#include "tutorial/TutorialUIManager.h"

namespace testsupport {

class TutorialSceneTest : public EngineTest {
 protected:
  // Still over the road, whose box reaches 30 units from its centre, but 20 units away from the
  // origin where the bay is authored.
  static glm::vec3 OutsideWS() { return {20.0f, 0.0f, 0.0f}; }

  TutorialSceneTest() { platform::physics::PhysicsSystem::Install(engine); }

  // Call it once per test: a second call would create a second set of objects and leave the
  // pointers on the new one.
  void Build() {
    using platform::physics::BoxCollider;
    platform::Scene& s = scene();
    auto authoring = s.BeginAuthoring();

    auto& stepsObj = s.CreateObject("TutorialUIManager");
    steps = &stepsObj.AddComponent<tutorial::TutorialUIManager>();
    // The order is the step order: panels[i] belongs to step i + 1, and PanelsShown() relies on
    // it.
    const char* panelNames[] = {"StartTheEngineStep", "DragTheGearSliderStep", "PressTheGasStep", "DriveStep",
                                "PressTheHandbrakeStep"};
    for (int i = 0; i < 5; ++i) panels[i] = &s.CreateObject(panelNames[i]);
    // Steps 1 and 2 have one hint each; the last two both belong to step 3, so HintsShown() reads
    // 0011 there.
    const char* hintNames[] = {"FingerIconStartEngine", "FingerIconDragTheSliderGear", "PressTheGasAnim",
                               "PressTheGasAnim2"};
    for (int i = 0; i < 4; ++i) hints[i] = &s.CreateObject(hintNames[i]);
    steps->startTheEngineStep = *panels[0];
    steps->dragTheGearSliderStep = *panels[1];
    steps->pressTheGasStep = *panels[2];
    steps->driveStep = *panels[3];
    steps->pressTheHandbrakeStep = *panels[4];
    steps->fingerIconStartEngine = *hints[0];
    steps->fingerIconDragTheSliderGear = *hints[1];
    steps->pressTheGasAnimObj = *hints[2];
    steps->pressTheGasAnimObj2 = *hints[3];

    controls = &s.CreateObject("DrivingControlsCanvas");
    levelComplete = &s.CreateObject("LevelCompleteUI");
    levelComplete->SetActive(false);
    finger = &s.CreateObject("FingerPointingIcon");
    finger->SetActive(false);

    auto& buttonObj = s.CreateObject("HandbrakeButton", controls);
    handbrakeControl = &buttonObj.AddComponent<platform::vehicle::HandbrakeControl>();
    buttonImage = &buttonObj.AddComponent<platform::ui::Image>();
    buttonAnim = &buttonObj.AddComponent<platform::anim::Animation>();
    buttonAnim->AddClip(platform::anim::AnimationClip("HandbrakePressed", 0.5f).Loop());
    handbrakeButton = &buttonObj.AddComponent<tutorial::RayFLForTutorial>();
    handbrakeButton->handbrakeControl = buttonObj;
    handbrakeButton->HandbrakePressedState = buttonObj;
    handbrakeButton->HandbrakeButtonAnim = *buttonAnim;

    auto& road = s.CreateObject("Road");
    road.SetTag("Road");
    road.transform().SetPosition({0.0f, -0.1f, 0.0f});
    auto& roadBox = road.AddComponent<BoxCollider>();
    roadBox.size = {60.0f, 0.1f, 60.0f};  // top at y -0.05
    roadBox.rayCastOnly = true;

    // The bay, authored flat at the origin; the manager puts it at the tutorial's place.
    bay = &s.CreateObject("Bay");
    auto& marking = s.CreateObject("BayMarking", bay);
    marking.SetTag("ParkingSpot");
    auto& markingBox = marking.AddComponent<BoxCollider>();
    markingBox.size = {3.2f, 6.4f, 0.1f};  // the bay lies in its local XY plane, Z up
    // Half of the 0.1 thickness is 0.05, so the box spans local z from -0.1 to 0 and its upper
    // face lies exactly in the bay's plane, 0.05 above the road's top when the bay is at height 0.
    markingBox.center = {0.0f, 0.0f, -0.05f};
    markingBox.rayCastOnly = true;
    routeTarget = &s.CreateObject("Target");
    auto& managerObj = s.CreateObject("ParkingMANAGER");
    manager = &managerObj.AddComponent<tutorial::ParkingManagerTutorial>();
    manager->parkingSpot = *bay;
    manager->target = *routeTarget;

    auto& holder = s.CreateObject("ObjectHolder").AddComponent<parking::ObjectHolderScript>();
    holder.drivingControlsCanvas = *controls;
    holder.levelCompleteUI = *levelComplete;
    holder.parkingManager = managerObj;
    holder.newHandbrakeButton = buttonObj;
    holder.fingerPointingIcon = *finger;

    car = &s.CreateObject("Car");
    car->SetTag("Player2");
    car->transform().SetPosition(OutsideWS());
    auto& chassis = car->AddComponent<BoxCollider>();
    chassis.size = {1.8f, 0.3f, 4.2f};
    chassis.center = {0.0f, 0.25f, 0.0f};
    // Without gravity the car stays at the height its Transform is given instead of falling while
    // frames run.
    car->AddComponent<platform::physics::Rigidbody>().useGravity = false;
    crash = &car->AddComponent<parking::CrashManager>();
    const glm::vec3 markersLS[] = {{-0.8f, 0.5f, 1.3f}, {0.8f, 0.5f, 1.3f}, {-0.8f, 0.5f, -1.3f}, {0.8f, 0.5f, -1.3f}};
    const char* names[] = {"RayFL", "RayFR", "RayRL", "RayRR"};
    for (int w = 0; w < 4; ++w) {
      markers[w] = &s.CreateObject(names[w], car);
      markers[w]->transform().SetLocalPosition(markersLS[w]);
    }
    ray = &markers[0]->AddComponent<tutorial::RayFLTutorial>();
    ray->tutorialUIManager = stepsObj;
    // A marker sits 0.5 above the car's origin, so with the car at height 0 a ray of 1.5 pointing
    // down ends at -1.0, well past the bay's face at 0 and the road's top at -0.05.
    ray->rayDistance = 1.5f;
    ray->frontRightObj = *markers[1];
    ray->rearLeftObj = *markers[2];
    ray->rearRightObj = *markers[3];
    ray->player = *car;
  }

  // Past every start-up wait (the car is looked up after 0.2 s).
  void StartTutorial() { engine.RunFrames(30); }
  // Puts the car on the bay, wherever the manager placed it.
  void DriveIntoBay() {
    // Only the position is copied; the car keeps its heading. With the bay lying flat that still
    // puts every marker over it: each is sqrt(0.8 * 0.8 + 1.3 * 1.3), about 1.53, from the car's
    // centre, less than the bay's half width of 1.6.
    car->transform().SetPosition(bay->transform().position());
    engine.RunFrames(1);
  }
  void PressHandbrake() {
    handbrakeButton->RayFromPrefab();
    handbrakeButton->HandBrakeActivation();
  }
  // Calls Step2 and its successors in turn, because each acts only from the step before it. ops[0]
  // is Step2, hence s - 2: StepTo(3) calls ops[0], then ops[1]. A step of 1 or less calls nothing,
  // and 4 is the highest the table holds.
  void StepTo(int step) {
    void (tutorial::TutorialUIManager::*ops[])() = {
        &tutorial::TutorialUIManager::Step2, &tutorial::TutorialUIManager::Step3, &tutorial::TutorialUIManager::Step4};
    for (int s = 2; s <= step; ++s) (steps->*ops[s - 2])();
  }
  // Which of the five panels are shown, as a string of 0 and 1 (step 1 first).
  std::string PanelsShown() const {
    std::string out;
    for (auto* p : panels) out += p->activeSelf() ? '1' : '0';
    return out;
  }
  std::string HintsShown() const {
    std::string out;
    for (auto* h : hints) out += h->activeSelf() ? '1' : '0';
    return out;
  }
  // Front left, front right, rear left, rear right: the same order as markers.
  std::vector<float> Wheels() const { return {ray->xFL, ray->xFR, ray->xRL, ray->xRR}; }

  // Build() fills these pointers; the fixture does not delete what they point to.
  tutorial::TutorialUIManager* steps = nullptr;
  std::array<platform::SceneObject*, 5> panels{};
  std::array<platform::SceneObject*, 4> hints{};
  platform::SceneObject* controls = nullptr;
  platform::SceneObject* levelComplete = nullptr;
  platform::SceneObject* finger = nullptr;
  platform::SceneObject* bay = nullptr;
  platform::SceneObject* routeTarget = nullptr;
  platform::SceneObject* car = nullptr;
  platform::SceneObject* markers[4] = {};
  platform::vehicle::HandbrakeControl* handbrakeControl = nullptr;
  platform::ui::Image* buttonImage = nullptr;
  platform::anim::Animation* buttonAnim = nullptr;
  tutorial::RayFLForTutorial* handbrakeButton = nullptr;
  tutorial::ParkingManagerTutorial* manager = nullptr;
  parking::CrashManager* crash = nullptr;
  tutorial::RayFLTutorial* ray = nullptr;
};

}  // namespace testsupport
