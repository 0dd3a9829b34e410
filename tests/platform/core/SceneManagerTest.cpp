/*
 * Exercises scene loading through an engine in which two scenes are registered, Menu at index 0
 * and City at index 6. A load request does not switch scenes by itself; RunFrames carries it out,
 * so the load tests make a request, step frames and then look at the active scene. Counter
 * components show whether an object still updates or was destroyed, and log captures show how
 * refused requests are reported.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"

namespace {

using platform::Behaviour;
using platform::Ref;
using platform::Scene;
using platform::SceneObject;
using platform::SceneStages;

struct Counter : Behaviour {
  int updates = 0;
  // Points at a bool owned by the test, since the component itself is gone by the time the test
  // looks. Null means nobody is watching.
  bool* destroyedFlag = nullptr;
  void Update() override { ++updates; }
  void OnDestroy() override {
    if (destroyedFlag != nullptr) *destroyedFlag = true;
  }
};

class SceneManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    // "Menu": one object; "City": four stages, one object each.
    engine.scenes().Register({"Menu", 0, [](SceneStages& stages) {
                                stages.Add([](Scene& s) { s.CreateObject("MenuThing").AddComponent<Counter>(); });
                              }});
    // The index is a key and not a position: City is second to be registered but answers to 6.
    engine.scenes().Register({"City", 6, [](SceneStages& stages) {
                                for (int i = 0; i < 4; ++i)
                                  stages.Add([i](Scene& s) { s.CreateObject("Block" + std::to_string(i)); });
                              }});
  }
  // Gives an empty string until a first scene has been opened.
  std::string active() { return engine.activeScene().name(); }
};

TEST_F(SceneManagerTest, LoadsByNameOrIndexAtTheEndOfTheFrame) {
  ASSERT_TRUE(engine.scenes().LoadScene("Menu"));
  EXPECT_EQ(active(), "") << "the switch waits for the end of the frame";
  engine.RunFrames(1);
  EXPECT_EQ(active(), "Menu");
  EXPECT_EQ(engine.activeScene().buildIndex(), 0);
  ASSERT_NE(engine.Find("MenuThing"), nullptr);

  ASSERT_TRUE(engine.scenes().LoadScene(6));
  engine.RunFrames(1);
  EXPECT_EQ(active(), "City");
  EXPECT_EQ(engine.Find("MenuThing"), nullptr);
  EXPECT_NE(engine.Find("Block3"), nullptr);
}

TEST_F(SceneManagerTest, UnknownScenesLoadNothingAndSaySoOnce) {
  engine.scenes().LoadScene("Menu");
  engine.RunFrames(1);
  // Starts after Menu is open, so its load adds nothing to the three refusals counted below.
  platform::LogCapture capture(engine.log());
  EXPECT_FALSE(engine.scenes().LoadScene("CarShop"));
  EXPECT_FALSE(engine.scenes().LoadScene(9));
  // The async form reports a refusal as a null handle instead of false, so a caller has to test it
  // before polling.
  EXPECT_EQ(engine.scenes().LoadSceneAsync(-1), nullptr);
  // Three more frames add no log line: a refusal is reported when it is asked for, not again on
  // later frames.
  engine.RunFrames(3);
  EXPECT_EQ(active(), "Menu");
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].text.find("'CarShop'"), std::string::npos);
  EXPECT_NE(lines[1].text.find("9"), std::string::npos);
  for (const auto& line : lines) EXPECT_THAT(line.text, ::testing::HasSubstr("staying in 'Menu'"));
}

TEST_F(SceneManagerTest, UnknownSceneBeforeAnySceneIsOpenSaysSo) {
  platform::LogCapture capture(engine.log());
  EXPECT_FALSE(engine.scenes().LoadScene("CarShop"));
  EXPECT_FALSE(engine.scenes().LoadScene(9));
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) {
    EXPECT_THAT(line.text, ::testing::HasSubstr("no scene is open yet"));
    // With no scene open the name is empty, and the message must not quote it as if it were a
    // scene.
    EXPECT_THAT(line.text, ::testing::Not(::testing::HasSubstr("''")));
  }
}

TEST_F(SceneManagerTest, AsyncLoadBuildsInStagesThenActivates) {
  engine.scenes().LoadScene("Menu");
  engine.RunFrames(1);
  auto load = engine.scenes().LoadSceneAsync(6);
  ASSERT_NE(load, nullptr);
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  std::vector<float> progress;
  // The cap of 20 frames keeps a load that never finishes from hanging the test.
  while (!load->isDone() && progress.size() < 20) {
    engine.RunFrames(1);
    progress.push_back(load->progress());
    if (!load->isDone()) {
      EXPECT_EQ(active(), "Menu") << "the old scene runs while the new one builds";
    }
  }
  // Building covers the range up to 0.9, split evenly over the stages. City has four, so each
  // frame adds 0.9 / 4 = 0.225; the fifth frame activates the scene and brings progress to 1.
  EXPECT_THAT(progress, testing::Pointwise(testing::FloatNear(1e-6f), {0.225f, 0.45f, 0.675f, 0.9f, 1.0f}));
  EXPECT_EQ(active(), "City");
  EXPECT_EQ(engine.activeScene().objects().size(), 4u);
}

TEST_F(SceneManagerTest, AsyncLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
  auto load = engine.scenes().LoadSceneAsync("City");
  load->allowSceneActivation = false;
  // Four frames are enough to build City. The other six show that progress stays at 0.9 for as
  // long as activation is held back.
  engine.RunFrames(10);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  load->allowSceneActivation = true;
  engine.RunFrames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(active(), "City");
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveLoadsAndTheRestIsDestroyed) {
  engine.scenes().LoadScene("Menu");
  engine.RunFrames(1);
  auto& holder = scene().CreateObject("DataHandler");
  auto& part = scene().CreateObject("Part", &holder);
  Ref<Counter> kept = holder.AddComponent<Counter>();
  engine.DontDestroyOnLoad(part);  // marks its root, the whole hierarchy goes along
  bool menuThingDestroyed = false;
  // A Ref turns false once its component is destroyed, so it can still be tested after the load
  // has removed the object.
  Ref<Counter> menuThing = engine.Find("MenuThing")->GetComponent<Counter>();
  menuThing->destroyedFlag = &menuThingDestroyed;

  engine.scenes().LoadScene("City");
  engine.RunFrames(3);
  EXPECT_EQ(active(), "City");
  EXPECT_TRUE(menuThingDestroyed);
  EXPECT_FALSE(menuThing);
  ASSERT_TRUE(kept);
  EXPECT_EQ(engine.Find("DataHandler"), &kept->object());
  EXPECT_EQ(engine.Find("Part"), &part);
  EXPECT_EQ(&part.scene(), &engine.persistentScene());
  const int updates = kept->updates;
  engine.RunFrames(2);
  EXPECT_EQ(kept->updates, updates + 2) << "a persistent object keeps running";

  // Surviving loads does not protect an object from an explicit Destroy. Destroying the root takes
  // its child Part along.
  engine.persistentScene().Destroy(holder);
  engine.RunFrames(1);
  EXPECT_FALSE(kept);
  EXPECT_EQ(engine.Find("Part"), nullptr);
}

// Menu and 6 are both taken in SetUp. Each call clashes in just one of the two, so name and index
// are tested separately, and the entry count shows that neither was stored.
TEST_F(SceneManagerTest, DuplicateNamesAndIndicesAreRefused) {
  platform::LogCapture capture(engine.log());
  EXPECT_FALSE(engine.scenes().Register({"Menu", 3, nullptr}));
  EXPECT_FALSE(engine.scenes().Register({"Other", 6, nullptr}));
  EXPECT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(engine.scenes().entries().size(), 2u);
}

}  // namespace
