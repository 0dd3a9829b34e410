#include <gtest/gtest.h>

#include <string>

#include "parking/SpeedCameraScript.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "support/EngineFixture.h"

namespace {

using platform::LogCapture;
using platform::SceneObject;
using platform::physics::BoxCollider;

// A camera volume at the origin with its four images, and a car (a weightless body moved by setting
// its Transform, its speed set by hand on a controller that drives nothing).
class SpeedCameraTest : public testsupport::EngineTest {
 protected:
  static constexpr float kOutsideZ = -30.0f;

  SpeedCameraTest() {
    // The car's controller drives nothing here and says so when it wakes.
    engine.log().SetConsoleLevel(spdlog::level::err);
    platform::physics::PhysicsSystem::Install(engine);
    platform::Scene& s = scene();
    auto authoring = s.BeginAuthoring();
    flash = &s.CreateObject("SpeedCameraFlash");
    tickets[0] = &s.CreateObject("SpeedTicket300");
    tickets[1] = &s.CreateObject("SpeedTicket500");
    tickets[2] = &s.CreateObject("SpeedTicket700");

    SceneObject& cameraObj = s.CreateObject("SpeedCamera");
    auto& volume = cameraObj.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {14.0f, 3.0f, 4.0f};
    camera = &cameraObj.AddComponent<parking::SpeedCameraScript>();
    camera->speedLimit = 50;
    camera->speedCameraFlashImage = *flash;
    camera->speedTicket300 = *tickets[0];
    camera->speedTicket500 = *tickets[1];
    camera->speedTicket700 = *tickets[2];

    car = MakeMover("Car", "Player2");
    controller = &car->AddComponent<platform::vehicle::CarController>();
    controller->SetEnabled(false);
  }

  SceneObject* MakeMover(const std::string& name, const std::string& tag, float x = 0.0f) {
    SceneObject& o = scene().CreateObject(name);
    o.SetTag(tag);
    o.transform().SetPosition({x, 0.0f, kOutsideZ});
    o.AddComponent<BoxCollider>().size = {1.8f, 1.4f, 4.2f};
    o.AddComponent<platform::physics::Rigidbody>().useGravity = false;
    return &o;
  }

  // Past the camera's first test (1 s) and the car lookup.
  void StartCamera() { engine.RunFrames(70); }
  void Enter(SceneObject& o) {
    o.transform().SetPosition({0.0f, 0.0f, 0.0f});
    engine.RunFrames(3);
  }
  void Leave(SceneObject& o) {
    o.transform().SetPosition({0.0f, 0.0f, kOutsideZ});
    engine.RunFrames(3);
  }
  int Money() { return prefs().GetInt("MoneyAmount"); }
  int TicketsShown() const {
    int n = 0;
    for (SceneObject* t : tickets) n += t->activeSelf() ? 1 : 0;
    return n;
  }

  SceneObject* flash = nullptr;
  SceneObject* tickets[3] = {};
  parking::SpeedCameraScript* camera = nullptr;
  SceneObject* car = nullptr;
  platform::vehicle::CarController* controller = nullptr;
};

TEST_F(SpeedCameraTest, TiersHaveStrictEdges) {
  struct Case {
    float kmh;
    int fine;    // 0: no ticket
    int ticket;  // index of the ticket image shown, -1 none
  };
  const Case cases[] = {{49.0f, 0, -1},   {50.0f, 0, -1},   {51.0f, 300, 0}, {99.9f, 300, 0},  {100.0f, 0, -1},
                        {100.5f, 500, 1}, {149.0f, 500, 1}, {150.0f, 0, -1}, {151.0f, 700, 2}, {240.0f, 700, 2}};
  StartCamera();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kmh);
    prefs().SetInt("MoneyAmount", 10000);
    LogCapture capture(engine.log());
    controller->speed = c.kmh;
    Enter(*car);
    EXPECT_TRUE(camera->speedCameraSensorActivated);
    EXPECT_EQ(Money(), 10000 - c.fine);
    EXPECT_EQ(camera->ticketGiven, c.fine != 0);
    EXPECT_EQ(flash->activeSelf(), c.fine != 0);
    for (int t = 0; t < 3; ++t) EXPECT_EQ(tickets[t]->activeSelf(), t == c.ticket) << "ticket " << t;
    EXPECT_EQ(capture.Count("Speed Ticket -" + std::to_string(c.fine)), c.fine != 0 ? 1u : 0u);
    Leave(*car);
    EXPECT_FALSE(camera->speedCameraSensorActivated);
    EXPECT_FALSE(camera->ticketGiven);
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_EQ(TicketsShown(), 0) << "leaving hides the images";
  }
}

TEST_F(SpeedCameraTest, LowestFineSparesASmallBalanceTheOthersGoBelowZero) {
  struct Case {
    float kmh;
    int after;
  };
  const Case cases[] = {{60.0f, 250}, {120.0f, -250}, {160.0f, -450}};
  StartCamera();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kmh);
    prefs().SetInt("MoneyAmount", 250);
    controller->speed = c.kmh;
    Enter(*car);
    EXPECT_EQ(Money(), c.after);
    EXPECT_EQ(camera->moneyAmount, 250) << "the balance as read before the fine";
    EXPECT_TRUE(flash->activeSelf()) << "the flash and ticket show even when nothing is taken";
    EXPECT_EQ(TicketsShown(), 1);
    Leave(*car);
  }
  // Exactly the fine is enough for the lowest tier.
  prefs().SetInt("MoneyAmount", 300);
  controller->speed = 60.0f;
  Enter(*car);
  EXPECT_EQ(Money(), 0);
}

TEST_F(SpeedCameraTest, OneTicketPerPassAndImagesHideOnTheirOwn) {
  prefs().SetInt("MoneyAmount", 5000);
  StartCamera();
  LogCapture capture(engine.log());
  controller->speed = 120.0f;
  Enter(*car);
  EXPECT_EQ(Money(), 4500);
  // Staying in at speed, even faster, fines nothing more.
  engine.RunFrames(20);
  controller->speed = 200.0f;
  engine.RunFrames(20);  // 43 frames in: the flash (0.5 s) is gone, the ticket (2.5 s) stays
  EXPECT_EQ(Money(), 4500);
  EXPECT_FALSE(flash->activeSelf());
  EXPECT_TRUE(tickets[1]->activeSelf());
  engine.RunFrames(110);  // past 2.5 s
  EXPECT_EQ(TicketsShown(), 0);
  EXPECT_EQ(capture.Count("Speed Ticket -500"), 1u);
  EXPECT_EQ(capture.Count("Speed Ticket -700"), 0u);

  // Out and back in: a new pass, a new ticket.
  Leave(*car);
  Enter(*car);
  EXPECT_EQ(Money(), 3800);
  EXPECT_TRUE(tickets[2]->activeSelf());
}

TEST_F(SpeedCameraTest, OnlyThePlayersCarSetsItOffAndNotBeforeTheFirstTest) {
  prefs().SetInt("MoneyAmount", 5000);
  controller->speed = 180.0f;
  // The camera's first test comes 1 s after it starts: a car inside before then is fined then.
  Enter(*car);
  EXPECT_EQ(Money(), 5000);
  engine.RunFrames(60);
  EXPECT_EQ(Money(), 4300);
  Leave(*car);

  // Another car, even one with a controller reporting a high speed, sets nothing off.
  SceneObject* other = MakeMover("TrafficCar", "Player", 20.0f);
  auto& otherController = other->AddComponent<platform::vehicle::CarController>();
  otherController.SetEnabled(false);
  otherController.speed = 180.0f;
  Enter(*other);
  engine.RunFrames(10);
  EXPECT_FALSE(camera->speedCameraSensorActivated);
  EXPECT_EQ(Money(), 4300);
  EXPECT_FALSE(flash->activeSelf());
}

}  // namespace
