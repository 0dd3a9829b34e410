/*
 * Checks that stored preferences and flags decide which car is spawned, shown or kept across a
 * scene load, and which garage objects are removed. The usual order is to write the setting, build
 * the scene, run one frame so the scripts act, then look at the scene. Tests that loop over cases
 * build a fresh engine for each one, so preferences and cars from one case cannot leak into the
 * next; the others use the fixture's engine. Cars spawned from templates are found again by their
 * "Player2" tag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "garage/DataHandler.h"
#include "parking/CarDontDestroy.h"
#include "parking/CarImplementer.h"
#include "parking/InstantiatePref.h"
#include "parking/NewInstantiator.h"
#include "parking/ScriptDestroyer.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"

namespace {

using platform::Ref;
using platform::Scene;
using platform::SceneObject;

// A stand-in car template: one object named after the field, placed where a scene author put it.
platform::PrefabRef TestCar(const std::string& name, glm::vec3 authoredAt) {
  // The builder captures the name and position by value, since it may run long after this function
  // has returned.
  return std::make_shared<const platform::Prefab>(platform::Prefab{name, [name, authoredAt](Scene& s) -> SceneObject& {
                                                                     SceneObject& root = s.CreateObject(name);
                                                                     root.SetTag("Player2");
                                                                     root.transform().SetPosition(authoredAt);
                                                                     return root;
                                                                   }});
}

class CarSpawnTest : public testsupport::EngineTest {
 protected:
  // A driving scene with a spawner holding all 26 templates, woken as an authored scene is.
  parking::InstantiatePref& DrivingScene() {
    // The guard lives until the return, so all 26 fields are filled before authoring ends.
    auto authoring = scene().BeginAuthoring();
    auto& spawner = scene().CreateObject("Spawner").AddComponent<parking::InstantiatePref>();
    // Fields count from 1. Template i is named "Car" plus i and stands at x = i, so both the name
    // and the place of a spawned car tell which field it came from.
    for (int i = 1; i <= 26; ++i)
      spawner.CarField(i) = TestCar("Car" + std::to_string(i), {static_cast<float>(i), 0, 2});
    return spawner;
  }
  int CarsInScene() { return static_cast<int>(engine.FindAllWithTag("Player2").size()); }
};

TEST_F(CarSpawnTest, TheSavedIndexPicksOneCarAtItsAuthoredPlace) {
  struct Case {
    int carSel;
    const char* spawned;  // null: nothing
  };
  // Covers both ends of the range, one index inside it, the neighbours 0 and 27 just outside, and
  // a negative value.
  const Case cases[] = {{26, "Car26"}, {1, "Car1"}, {9, "Car9"}, {0, nullptr}, {27, nullptr}, {-1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carSel);
    platform::Engine e(testsupport::TestEngineConfig());
    e.log().SetConsoleLevel(spdlog::level::err);
    e.prefs().SetInt("carSel", c.carSel);
    auto& s = e.activeScene();
    {
      // The inner block ends authoring before the first frame runs; the templates must all be in
      // place by then.
      auto authoring = s.BeginAuthoring();
      auto& spawner = s.CreateObject("Spawner").AddComponent<parking::InstantiatePref>();
      for (int i = 1; i <= 26; ++i)
        spawner.CarField(i) = TestCar("Car" + std::to_string(i), {static_cast<float>(i), 0, 2});
    }
    e.RunFrames(1);
    const auto cars = e.FindAllWithTag("Player2");
    if (c.spawned == nullptr) {
      EXPECT_TRUE(cars.empty());
      continue;
    }
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_EQ(cars[0]->name(), c.spawned);
    // For index 9 this expects (9, 0, 2): the car stays where its template put it and is not moved
    // to the spawner.
    EXPECT_EQ(cars[0]->transform().position(), glm::vec3(static_cast<float>(c.carSel), 0, 2));
  }
}

TEST_F(CarSpawnTest, TheIndexIsReadWhenTheSpawnerIsCreated) {
  prefs().SetInt("carSel", 3);
  auto& spawner = DrivingScene();
  prefs().SetInt("carSel", 5);  // a later write is not seen
  engine.RunFrames(1);
  // The index 3 was taken while DrivingScene ran, before the write of 5, so changing the
  // preference afterwards needs a new spawner to have an effect.
  EXPECT_EQ(spawner.carSel, 3);
  ASSERT_TRUE(spawner.spawnedCar);
  EXPECT_EQ(spawner.spawnedCar->name(), "Car3");
  EXPECT_EQ(CarsInScene(), 1);
}

TEST_F(CarSpawnTest, ScriptDestroyerRemovesShownGarageObjectsOnly) {
  auto& handler = scene().CreateObject("DataHandler");
  scene().CreateObject("CarImplementer").SetActive(false);  // hidden: left alone
  auto& data = scene().CreateObject("DataImplementer");
  // No "CarSelector" at all.
  platform::LogCapture capture(engine.log());
  // A Ref turns false once its object is destroyed, so it can be tested after the frame, when the
  // plain references would dangle.
  Ref<SceneObject> h = handler, d = data;
  scene().CreateObject("Destroyer").AddComponent<parking::ScriptDestroyer>();
  engine.RunFrames(1);
  EXPECT_FALSE(h);
  EXPECT_FALSE(d);
  // The hidden object needs the lookup that includes inactive ones; an ordinary search could miss
  // it and look like a removal.
  EXPECT_NE(scene().FindIncludingInactive("CarImplementer"), nullptr);
  std::vector<std::string> lines;
  for (const auto& l : capture.Lines())
    if (l.category == "game") lines.push_back(l.text);
  // Comparing the whole list also fixes the order, and shows that neither the hidden object nor
  // the absent one writes a game line.
  EXPECT_EQ(lines, (std::vector<std::string>{"HANDLERACTIVE", "DATAIMPLEMENTERACTIVE"}));
}

TEST_F(CarSpawnTest, CarImplementerShowsTheChosenOneOfEightAndSurvivesLoads) {
  // 1, 5 and 8 lie in the range of the eight cars; 9 and 0 lie outside it, where no car is hidden.
  for (int chosen : {1, 5, 8, 9, 0}) {
    SCOPED_TRACE(chosen);
    platform::Engine e(testsupport::TestEngineConfig());
    e.log().SetConsoleLevel(spdlog::level::err);
    e.scenes().Register({"Other", 1, nullptr});
    e.prefs().SetInt("carSelect", chosen);
    auto& s = e.activeScene();
    parking::CarImplementer* display = nullptr;
    std::vector<SceneObject*> cars;
    {
      auto authoring = s.BeginAuthoring();
      s.CreateObject("DataHandler").AddComponent<garage::DataHandler>();
      auto& root = s.CreateObject("CarImplementer");
      display = &root.AddComponent<parking::CarImplementer>();
      // kCars lists pointers to the car fields, so the loop fills them in choice order and cars[i]
      // belongs to choice i + 1.
      for (auto field : parking::CarImplementer::kCars) {
        SceneObject& car = s.CreateObject("Car", &root);
        display->*field = car;
        cars.push_back(&car);
      }
    }
    e.RunFrames(1);
    for (std::size_t i = 0; i < cars.size(); ++i) {
      // With chosen = 5 only index 4 is expected to show; with 9 or 0 the first two conditions
      // make it true for all of them.
      const bool expectShown = chosen < 1 || chosen > 8 || static_cast<int>(i) + 1 == chosen;
      EXPECT_EQ(cars[i]->activeSelf(), expectShown) << "car " << i + 1;
    }
    Ref<parking::CarImplementer> kept = *display;
    e.scenes().LoadScene("Other");
    e.RunFrames(1);
    EXPECT_TRUE(kept) << "the display survives the load";
  }
}

TEST_F(CarSpawnTest, NewInstantiatorShowsOneOfTwoCars) {
  struct Case {
    int carSel;
    bool passat, rs6;
  };
  // 2 leaves only the first car active and 3 only the second; other values leave both active.
  for (const Case& c : {Case{2, true, false}, Case{3, false, true}, Case{4, true, true}, Case{0, true, true}}) {
    platform::Engine e(testsupport::TestEngineConfig());
    e.prefs().SetInt("carSel", c.carSel);
    auto& s = e.activeScene();
    auto& passat = s.CreateObject("Passat");
    auto& rs6 = s.CreateObject("RS6");
    auto& chooser = s.CreateObject("Chooser").AddComponent<parking::NewInstantiator>();
    chooser.vwPassat = passat;
    chooser.audiRS62019 = rs6;
    e.RunFrames(1);
    EXPECT_EQ(passat.activeSelf(), c.passat) << c.carSel;
    EXPECT_EQ(rs6.activeSelf(), c.rs6) << c.carSel;
  }
}

TEST_F(CarSpawnTest, CarDontDestroyKeepsItsCarOnlyWhileTheFlagIsSeven) {
  for (int flag : {7, 0}) {
    platform::Engine e(testsupport::TestEngineConfig());
    e.scenes().Register({"Other", 1, nullptr});
    auto& s = e.activeScene();
    auto& car = s.CreateObject("AudiRS7");
    auto& holder = s.CreateObject("Holder").AddComponent<parking::CarDontDestroy>();
    holder.audiRS7 = car;
    holder.dontDestroyInt = flag;
    Ref<SceneObject> kept = car;
    Ref<parking::CarDontDestroy> keeper = holder;
    // This frame must come before the load, so that the holder can act on the flag while the car
    // still exists.
    e.RunFrames(1);
    e.scenes().LoadScene("Other");
    e.RunFrames(1);
    EXPECT_TRUE(keeper);
    // The holder outlives the load with either flag; the flag decides only about the car.
    EXPECT_EQ(static_cast<bool>(kept), flag == 7) << flag;
  }
}

}  // namespace
