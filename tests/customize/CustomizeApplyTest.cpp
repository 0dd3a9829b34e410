/*
 * Checks how a saved colour and rim choice ends up on a car. The tests store preference keys,
 * spawn a car, run one frame, then compare the first material of its body renderers and the meshes
 * of its wheels with the shared paint and rim tables. Most of them use the fixture's hand-made
 * car, whose part names can be chosen freely, to probe the name lookup and the range check. The
 * last one goes through the real car template and drive kit, so it covers the same path with the
 * names the models really carry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/cars/CarMaterials.h"
#include "content/cars/CarParts.h"
#include "content/cars/CarTemplate.h"
#include "content/cars/CarWheels.h"
#include "content/cars/DriveKit.h"
#include "customize/CustomizeApply.h"
#include "platform/render/MeshBuilder.h"
#include "state/CarCatalogue.h"
#include "state/SavedKeys.h"
#include "support/EngineFixture.h"

namespace {

using customize::CustomizeApply;
using platform::Ref;
using platform::render::MaterialRef;
using platform::render::MeshRef;
using platform::render::MeshRenderer;

const std::vector<MaterialRef>& Paints() { return content::cars::BodyPaints(); }
const std::vector<MeshRef>& Rims() { return content::cars::RimSets(); }

class CustomizeApplyTest : public testsupport::EngineTest {
 protected:
  // A car of hand-made parts named as given, with two body renderers and two inner-body renderers
  // (only the first of each is the painted one), authored in `authored` with a wheel mesh of its own.
  CustomizeApply& Car(const std::string& body, const std::string& interior, const std::string& frontLeftWheel) {
    // The component is added first and its lists filled afterwards, so a car made here is not
    // dressed yet. Callers run a frame before they look at it.
    platform::SceneObject& root = scene().CreateObject("Car");
    auto& apply = root.AddComponent<CustomizeApply>();
    apply.carBodyMat = Paints();
    apply.rimSetArray = Rims();
    for (const std::string& name : {body, std::string("Spoiler")})
      apply.rendererCarBody.push_back(Part(root, name, authored));
    for (const std::string& name : {interior, std::string("Boot")})
      apply.rendererCarBodyInterior.push_back(Part(root, name, authored));
    // Only the first wheel gets a name that can match a car. The plain names of the other three
    // let the tests see that one match dresses all four.
    for (const std::string& name : {frontLeftWheel, std::string("W1"), std::string("W2"), std::string("W3")})
      apply.wheelMeshFilter.push_back(Part(root, name, authored));
    return apply;
  }
  Ref<MeshRenderer> Part(platform::SceneObject& root, const std::string& name, const MaterialRef& material) {
    auto& renderer = scene().CreateObject(name, &root).AddComponent<MeshRenderer>(authoredWheel, material);
    return renderer;
  }
  static const MaterialRef& Paint(const Ref<MeshRenderer>& r) { return r->materials.at(0); }

  // Neither the paint table nor the rim table supplies these two, so finding them still on a part
  // shows that it was left untouched.
  const MaterialRef authored = platform::render::NewMaterial({0.3f, 0.9f, 0.3f, 1}, 0.1f, 8.0f);
  const MeshRef authoredWheel = platform::render::MeshBuilder::Box({1, 1, 1});
};

// The names pick the keys: the table's exact, case-sensitive names, the two bodies no car index
// reaches, and car 2's wheels read after `chosenRimAudi`.
TEST_F(CustomizeApplyTest, TheObjectNamesPickTheChosenKeys) {
  prefs().SetInt("chosenColorAudi", 3);
  prefs().SetInt("chosenColorMerc", 6);
  // No row below expects 4. The two Audi rows share the wheel name AudiRS6FL, and a 4 on either
  // would mean that this key had the last word.
  prefs().SetInt("chosenRimAudi", 4);
  prefs().SetInt("chosenColorGLE", 5);
  prefs().SetInt("chosenRimGLE", 2);
  prefs().SetInt("chosenColorAMGGTR", 1);
  prefs().SetInt("chosenRimAMGGTR", 3);
  prefs().SetInt("chosenColorAudiRS62019", 7);
  struct Case {
    const char* body;
    const char* interior;
    const char* wheel;
    int colour;
    int rim;
  };
  // Colour and rims are looked up separately, the colour by the body names and the rims by the
  // wheel name. The last row mixes two cars: colour 5 comes from the GLE key and rim 3 from the
  // AMGGTR key.
  const Case cases[] = {
      {"mercGLEBody", "mercGLEBodyInterior", "MercGLEFL", 5, 2},
      {"AmgGTRBody", "AmgGTRBodyInterior", "AMGGTRFL", 1, 3},
      {"AudiRS62019Body", "AudiRS62019BodyInterior", "AudiRS6FL", 7, 0},  // chosenRimAudiRS62019 missing: 0 wins
      {"audiRS6Body", "audiRS6BodyInterior", "AudiRS6FL", 3, 0},
      {"mercCclassBody", "mercCclassBodyInterior", "NoSuchWheel", 6, 0},
      {"Car", "BodyInterior", "FL", 0, 0},                        // nothing matches: colour 0, rim set 1
      {"MercGLEBody", "MercGLEBodyInterior", "mercGLEFL", 0, 0},  // the letter case differs
      {"MercGLEBody", "mercGLEBodyInterior", "AMGGTRFL", 5, 3},   // the inner body alone finds the car
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Cars from earlier rows stay in the scene. The checks go through this car's own references,
    // so repeated part names do no harm.
    CustomizeApply& car = Car(c.body, c.interior, c.wheel);
    engine.RunFrames(1);
    EXPECT_EQ(car.chosenColor, c.colour);
    EXPECT_EQ(car.chosenRim, c.rim);
    EXPECT_EQ(Paint(car.rendererCarBody[0]), Paints()[c.colour]);
    EXPECT_EQ(Paint(car.rendererCarBodyInterior[0]), Paints()[c.colour]);
    EXPECT_EQ(Paint(car.rendererCarBody[1]), authored) << "only the first body renderer is painted";
    EXPECT_EQ(Paint(car.rendererCarBodyInterior[1]), authored);
    for (const auto& wheel : car.wheelMeshFilter) EXPECT_EQ(wheel->mesh, Rims()[c.rim]);
  }
}

TEST_F(CustomizeApplyTest, CarTwoWearsItsOwnRimsWhateverTheOtherKeyHolds) {
  prefs().SetInt("chosenRimAudi", 4);
  // With both keys present the later read still wins, so the car shows 1 and not 4. The row in the
  // table above covers the case where this key is missing.
  prefs().SetInt("chosenRimAudiRS62019", 1);
  CustomizeApply& car = Car("AudiRS62019Body", "AudiRS62019BodyInterior", "AudiRS6FL");
  engine.RunFrames(1);
  EXPECT_EQ(car.chosenRim, 1);
  for (const auto& wheel : car.wheelMeshFilter) EXPECT_EQ(wheel->mesh, Rims()[1]);
}

TEST_F(CustomizeApplyTest, StoredValuesOutOfRangeChangeNothing) {
  // With eight colours and six rim sets, the pairs are the first values past the end, the first
  // below zero, and a pair far outside.
  const int values[][2] = {{8, 6}, {-1, -1}, {1000, 99}};
  for (const auto& [colour, rim] : values) {
    SCOPED_TRACE(colour);
    prefs().SetInt("chosenColorQ7", colour);
    prefs().SetInt("chosenRimQ7", rim);
    CustomizeApply& car = Car("AudiQ7Body", "AudiQ7BodyInterior", "AudiQ7FL");
    engine.RunFrames(1);
    EXPECT_EQ(Paint(car.rendererCarBody[0]), authored);
    EXPECT_EQ(Paint(car.rendererCarBodyInterior[0]), authored);
    for (const auto& wheel : car.wheelMeshFilter) EXPECT_EQ(wheel->mesh, authoredWheel);
  }
}

// Every drivable car as a driving scene spawns it: the drive kit's behaviour finds the car's own keys
// through the model's names, and dresses body, inner body and the four wheels.
TEST_F(CustomizeApplyTest, EveryDrivenCarWearsItsSavedPaintAndRims) {
  for (const state::CarEntry& entry : state::AllCars()) {
    // The offsets spread the values over both tables: car 1 gets colour 6 and rim 4, car 3 gets 0
    // and 0. The remainders keep each value in range.
    prefs().SetInt(state::ChosenColorKey(entry.index), (entry.index + 5) % 8);
    prefs().SetInt(state::ChosenRimKey(entry.index), (entry.index + 3) % 6);
  }
  // Car 7 is written again through literal key names, replacing the 4 and 4 the loop gave it. This
  // ties the spelling of the keys to the car index, which the key functions alone could not show.
  prefs().SetInt("chosenColorFordMustangGT", 7);  // Gray
  prefs().SetInt("chosenRimFordMustangGT", 5);    // rim set 6
  for (const state::CarEntry& entry : state::AllCars()) {
    SCOPED_TRACE(std::string(entry.modelName));
    platform::PrefabRef car = content::cars::CarTemplate(entry.index, {.kits = {content::cars::DriveKit}});
    const auto& parts = *scene().Instantiate(*car).GetComponent<content::cars::CarParts>();
    engine.RunFrames(1);
    const int colour = entry.index == 7 ? 7 : (entry.index + 5) % 8;
    const int rim = entry.index == 7 ? 5 : (entry.index + 3) % 6;
    EXPECT_EQ(parts.body->materials.at(0), Paints()[colour]);
    EXPECT_EQ(parts.interior->materials.at(0), Paints()[colour]);
    for (const auto& wheel : parts.wheels) EXPECT_EQ(wheel->mesh, Rims()[rim]);
  }
}

}  // namespace
