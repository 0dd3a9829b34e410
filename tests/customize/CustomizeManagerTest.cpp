/*
 * Checks the preview side of customising in the loaded garage scene. The tests store choices, load
 * the scene, then press colours and rim sets on its manager and compare the showroom models with
 * the shared paint and rim tables. Previews change how the car on show looks, while the saved keys
 * change only for owned items, so most tests look at both. Apart from the car on show, models
 * appear over the following frames, so tests that look at other cars run 30 frames first.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>

#include "content/cars/CarMaterials.h"
#include "content/cars/CarModels.h"
#include "content/cars/CarParts.h"
#include "content/cars/CarWheels.h"
#include "content/scenes/ShowroomPaint.h"
#include "customize/CustomizeBuy.h"
#include "customize/CustomizeManager.h"
#include "garage/CarSelector.h"
#include "platform/ui/Button.h"
#include "state/SavedKeys.h"
#include "support/GameFixture.h"

namespace {

using customize::CustomizeManager;
using platform::render::MaterialRef;
using platform::render::MeshRef;

const std::vector<MaterialRef>& Paints() { return content::cars::BodyPaints(); }
const std::vector<MeshRef>& Rims() { return content::cars::RimSets(); }

// The garage headless: the showroom's models as the scene builds them, dressed by its CustomizeManager.
class CustomizeManagerTest : public testsupport::GameTest {
 protected:
  // The stored car has to be in place before the load, because the scene builds that car's model
  // first.
  void Open(int carOnShow) {
    prefs().SetInt("carSelect", carOnShow);
    prefs().SetInt("carSel", carOnShow);
    Load("CarSelector");
  }
  // The manager is looked up on each call, so after a second Load this finds the one in the new
  // scene.
  CustomizeManager& Manager() { return *Object("CustomizeManager").GetComponent<CustomizeManager>(); }
  // The parts of car `carIndex`'s showroom model; null until it is built.
  const content::cars::CarParts* Model(int carIndex) {
    // Cars count from 1 and the models list from 0, so car 5 is entry 4.
    const auto& showroom = *Object("CarSelector").GetComponent<garage::CarSelector>();
    return showroom.models[static_cast<std::size_t>(carIndex - 1)]->GetComponentInChildren<content::cars::CarParts>(
        true);
  }
  // The model must already be built, since a null from Model() is not handled here or in
  // WearsRim().
  const MaterialRef& BodyPaint(int carIndex) { return Model(carIndex)->body->materials.at(0); }
  // True when all four wheels of the model show rim number `rim`.
  bool WearsRim(int carIndex, int rim) {
    for (const auto& wheel : Model(carIndex)->wheels)
      if (wheel->mesh != Rims()[static_cast<std::size_t>(rim)]) return false;
    return true;
  }
  // A hidden body of the garage (they are never active).
  platform::SceneObject* Hidden(const char* name) { return engine.activeScene().FindIncludingInactive(name); }
  // Only the manager is told about the new car, as these previews do not involve buying.
  void ShowCar(int carIndex) {
    prefs().SetInt("carSelected", carIndex);
    Manager().UpdateCarSelected();
  }
  std::map<std::string, std::int32_t> Saved() {
    std::map<std::string, std::int32_t> out;
    for (const std::string& key : state::AllKeys())
      if (prefs().HasKey(key)) out[key] = prefs().GetInt(key);
    return out;
  }
};

TEST_F(CustomizeManagerTest, EveryModelWearsItsSavedPaintAndRimsFromTheFrameItIsBuilt) {
  state::WriteFirstStartDefaults(prefs());
  prefs().SetInt("chosenColorQ7", 6);
  prefs().SetInt("chosenRimQ7", 4);
  // These three keys belong to the two hidden bodies and the manager's own wheels. No showroom
  // model may pick them up, so the loop below still expects Red and rim 0 on cars 2 and 9.
  prefs().SetInt("chosenColorAudi", 1);
  prefs().SetInt("chosenColorMerc", 7);
  prefs().SetInt("chosenRimAudi", 3);
  Open(5);
  ASSERT_NE(Model(5), nullptr) << "the car on show is built before it is drawn";
  EXPECT_EQ(BodyPaint(5), Paints()[6]);
  EXPECT_TRUE(WearsRim(5, 4));

  // The car on show was checked right after the load. The other 25 models need these frames to be
  // built.
  engine.RunFrames(30);
  for (int car = 1; car <= 26; ++car) {
    SCOPED_TRACE(car);
    ASSERT_NE(Model(car), nullptr);
    if (car == 5) continue;
    EXPECT_EQ(BodyPaint(car), Paints()[2]) << "Red, owned or not";
    EXPECT_TRUE(WearsRim(car, 0));
  }

  platform::SceneObject* audi = Hidden("audiRS6Body");
  platform::SceneObject* merc = Hidden("mercCclassBody");
  ASSERT_NE(audi, nullptr);
  ASSERT_NE(merc, nullptr);
  ASSERT_NE(Hidden("audiRS6BodyInterior"), nullptr);
  ASSERT_NE(Hidden("mercCclassBodyInterior"), nullptr);
  EXPECT_FALSE(audi->activeInHierarchy());
  EXPECT_FALSE(merc->activeInHierarchy());
  EXPECT_EQ(audi->GetComponent<platform::render::MeshRenderer>()->materials.at(0), Paints()[1]);
  EXPECT_EQ(merc->GetComponent<platform::render::MeshRenderer>()->materials.at(0), Paints()[7]);
  // The hidden bodies borrow the body meshes of cars 2 and 9 but carry paints of their own.
  EXPECT_EQ(audi->GetComponent<platform::render::MeshRenderer>()->mesh, Model(2)->body->mesh);
  EXPECT_EQ(merc->GetComponent<platform::render::MeshRenderer>()->mesh, Model(9)->body->mesh);
  const CustomizeManager& manager = Manager();
  for (int w = 0; w < 4; ++w) {
    ASSERT_TRUE(manager.wheelMeshFilter[static_cast<std::size_t>(w)]);
    // All four wheels follow chosenRimAudi, which was stored as 3.
    EXPECT_EQ(manager.wheelMeshFilter[static_cast<std::size_t>(w)]->mesh, Rims()[3]);
    EXPECT_FALSE(manager.wheelMeshFilter[static_cast<std::size_t>(w)]->object().activeInHierarchy());
  }
}

TEST_F(CustomizeManagerTest, StoredValuesOutOfRangeLeaveTheModelAsAuthored) {
  prefs().SetInt("chosenColorQ7", 8);
  prefs().SetInt("chosenRimQ7", 6);
  // Here the colour is invalid and the rim is valid. Car 11 must keep its authored paint and still
  // get rim 3, so one bad value does not block the other.
  prefs().SetInt("chosenColorGLE", -1);
  prefs().SetInt("chosenRimGLE", 3);
  Open(5);
  engine.RunFrames(30);
  for (int car : {5, 11}) {
    // A fresh copy of the plain model, which the manager does not dress, supplies the authored
    // paint to compare with.
    const auto& authored = *scene().Instantiate(*content::cars::CarModel(car)).GetComponent<content::cars::CarParts>();
    EXPECT_EQ(BodyPaint(car), authored.body->materials.at(0)) << car;
  }
  EXPECT_TRUE(WearsRim(5, 0));
  EXPECT_TRUE(WearsRim(11, 3));
}

// Every colour and rim set on every car, half of them owned: the car on show shows it, no other model
// changes, and only an owned item becomes the car's choice.
TEST_F(CustomizeManagerTest, EachPreviewDressesOnlyTheCarOnShowAndChoosesOnlyWhatItOwns) {
  state::WriteFirstStartDefaults(prefs());
  // Items 0 to 7 are colours and 8 to 13 rims. Car 1 owns the odd items, such as Green at 1, and
  // car 2 the even ones, such as Blue at 0, so each item is met both owned and not owned.
  const auto owns = [](int car, int item) { return (car + item) % 2 == 0; };
  for (int car = 1; car <= 26; ++car) {
    for (int c = 0; c < 8; ++c)
      if (owns(car, c)) prefs().SetInt(state::ColorSoldKey(car, c), 1);
    for (int r = 0; r < 6; ++r)
      if (owns(car, 8 + r)) prefs().SetInt(state::RimSoldKey(car, r), 1);
  }
  Open(1);
  engine.RunFrames(30);
  CustomizeManager& m = Manager();
  const std::function<void()> colours[] = {[&] { m.Blue(); },   [&] { m.Green(); }, [&] { m.Red(); },
                                           [&] { m.Yellow(); }, [&] { m.Black(); }, [&] { m.White(); },
                                           [&] { m.Orange(); }, [&] { m.Gray(); }};
  const std::function<void()> rims[] = {[&] { m.WheelSet01(); }, [&] { m.WheelSet02(); }, [&] { m.WheelSet03(); },
                                        [&] { m.WheelSet04(); }, [&] { m.WheelSet05(); }, [&] { m.WheelSet06(); }};
  // These hold what each car should be wearing, with entry 0 unused so that a car's number is its
  // index. They start at Red, which is 2, and at rim 0, as the first-start defaults leave the
  // models.
  std::array<int, 27> paint{};
  std::array<int, 27> rim{};
  paint.fill(2);
  for (int car = 1; car <= 26; ++car) {
    ShowCar(car);
    for (int item = 0; item < 14; ++item) {
      const bool isColour = item < 8;
      const int n = isColour ? item : item - 8;
      SCOPED_TRACE("car " + std::to_string(car) + (isColour ? " colour " : " rim number ") + std::to_string(n));
      const auto before = Saved();
      isColour ? colours[n]() : rims[n]();
      (isColour ? paint : rim)[static_cast<std::size_t>(car)] = n;
      // The selection counts from 1, because 0 means nothing previewed. Blue is colour 0 in the
      // table and gives colorSelected 1.
      EXPECT_EQ(isColour ? m.colorSelected : m.rimSelected, isColour ? n + 1 : n + 1);
      auto expected = before;
      // For car 1 and item 9 the sum is 10, so the rim is owned and the chosen rim key becomes 1.
      // For item 8 the sum is 9 and the saved keys must stay the same.
      if (owns(car, item)) expected[isColour ? state::ChosenColorKey(car) : state::ChosenRimKey(car)] = n;
      EXPECT_EQ(Saved(), expected);
      // Cars already visited keep their last preview, Gray and rim 5, while those still to come
      // wear the defaults. A preview that reached the wrong model would show up here.
      for (int other = 1; other <= 26; ++other) {
        EXPECT_EQ(BodyPaint(other), Paints()[static_cast<std::size_t>(paint[static_cast<std::size_t>(other)])])
            << "car " << other;
        EXPECT_TRUE(WearsRim(other, rim[static_cast<std::size_t>(other)])) << "car " << other;
      }
    }
  }
}

TEST_F(CustomizeManagerTest, APreviewNotBoughtIsGoneWhenTheGarageOpensAgain) {
  state::WriteFirstStartDefaults(prefs());
  Open(5);
  Manager().Blue();
  Manager().WheelSet03();
  EXPECT_EQ(BodyPaint(5), Paints()[0]);
  EXPECT_TRUE(WearsRim(5, 2));
  // The model shows Blue, but the store still says Red, because Blue is not owned.
  EXPECT_EQ(prefs().GetInt("chosenColorQ7"), 2);
  EXPECT_FALSE(prefs().HasKey("chosenRimQ7"));
  ShowCar(9);
  ShowCar(5);
  EXPECT_EQ(BodyPaint(5), Paints()[0]) << "the preview stays while the garage is open";

  // Loading again builds the models from the saved keys, so the unbought paint and rims disappear
  // and both selections return to 0.
  Load("CarSelector");
  EXPECT_EQ(BodyPaint(5), Paints()[2]);
  EXPECT_TRUE(WearsRim(5, 0));
  EXPECT_EQ(Manager().colorSelected, 0);
  EXPECT_EQ(Manager().rimSelected, 0);
}

TEST_F(CustomizeManagerTest, WithNoCarOnShowAPreviewIsOnlyRemembered) {
  state::WriteFirstStartDefaults(prefs());
  // Gray is owned, so with a car on show the preview would be saved. That leaves the absent car as
  // the only reason why nothing is written.
  prefs().SetInt("isGrayQ7Sold", 1);
  Open(5);
  engine.RunFrames(30);
  ShowCar(0);
  const auto before = Saved();
  Manager().Gray();
  Manager().WheelSet06();
  EXPECT_EQ(Manager().colorSelected, 8);
  EXPECT_EQ(Manager().rimSelected, 6);
  EXPECT_EQ(Saved(), before);
  for (int car = 1; car <= 26; ++car) EXPECT_EQ(BodyPaint(car), Paints()[2]) << car;
}

// Bound to the next control after the showroom's own operations, both controllers follow the step.
TEST_F(CustomizeManagerTest, AShowroomStepHandsTheNewCarToBothControllers) {
  state::WriteFirstStartDefaults(prefs());
  // Car 5 is marked as sold, and the step from car 1 lands on it and not on car 2.
  prefs().SetInt("isAudiQ7Sold", 1);
  Open(1);
  content::ShowroomPaint paint{&Manager(), Object("CustomizeManager").GetComponent<customize::CustomizeBuy>()};
  content::FollowShowroomStep(*Object("NextCarButton").GetComponent<platform::ui::Button>(), paint);
  Click("NextCarButton");
  EXPECT_EQ(prefs().GetInt("carSelected"), 5);
  EXPECT_EQ(paint.manager->carSelected, 5);
  EXPECT_EQ(paint.buy->carSelected, 5);
  // This preview shows that the manager really works on the new car: car 5 turns Yellow and car 1
  // keeps its Red.
  paint.manager->Yellow();
  EXPECT_EQ(BodyPaint(5), Paints()[3]);
  EXPECT_EQ(BodyPaint(1), Paints()[2]);
}

}  // namespace
