/*
 * Checks which of ten garage objects each operation of the manager shows or hides. The fixture
 * creates the objects, wires them to the manager's fields and sums up their active flags as a
 * string with one sign per object, so an expected result is a single literal. Each operation is
 * tried from all shown, and a chain of them from all hidden.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "customize/CustomizeButtonManager.h"
#include "support/EngineFixture.h"

namespace {

using customize::CustomizeButtonManager;

// The ten objects the manager switches, in this order; a row of the table below gives each one's
// state after the operation, from all shown: '+' shown, '-' hidden, '=' as it was.
constexpr std::array<const char*, 10> kNames{
    "colorBackground", "rimBackground", "brakeCaliperBackground",   "licensePlateBackground", "licensePlateUIMenu",
    "buyButton",       "buyRimButton",  "changeLicensePlateButton", "carSelectorUI",          "carCustomizationUI"};

class CustomizeButtonManagerTest : public testsupport::EngineTest {
 protected:
  CustomizeButtonManagerTest() {
    manager = &scene().CreateObject("CustomizeButtonManager").AddComponent<CustomizeButtonManager>();
    // The order must match kNames, because the loop below pairs the two by index and the expected
    // strings are read by the same positions.
    platform::Ref<platform::SceneObject>* fields[] = {
        &manager->colorBackground,        &manager->rimBackground,
        &manager->brakeCaliperBackground, &manager->licensePlateBackground,
        &manager->licensePlateUIMenu,     &manager->buyButton,
        &manager->buyRimButton,           &manager->changeLicensePlateButton,
        &manager->carSelectorUI,          &manager->carCustomizationUI};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      objects[i] = &scene().CreateObject(kNames[i]);
      *fields[i] = *objects[i];
    }
  }
  // '+' or '-' per object, in the order of kNames.
  std::string States() const {
    // This reads each object's own flag, which is the one SetActive changes.
    std::string states;
    for (const platform::SceneObject* object : objects) states += object->activeSelf() ? '+' : '-';
    return states;
  }
  void ShowAll() {
    for (platform::SceneObject* object : objects) object->SetActive(true);
  }
  CustomizeButtonManager* manager = nullptr;
  std::array<platform::SceneObject*, kNames.size()> objects{};
};

TEST_F(CustomizeButtonManagerTest, TheCustomisationScreenStartsHidden) {
  engine.RunFrames(1);
  EXPECT_EQ(States(), "+++++++++-");
}

TEST_F(CustomizeButtonManagerTest, EachOperationSwitchesOnlyTheObjectsItNames) {
  struct Row {
    const char* name;
    std::function<void(CustomizeButtonManager&)> operation;
    const char* after;  // from all shown
  };
  // From all shown, a '+' can mean either switched on or left alone, so these rows prove only what
  // gets hidden. The next test starts from all hidden to prove what gets shown.
  const std::vector<Row> rows{
      {"ShowCarCustomization", &CustomizeButtonManager::ShowCarCustomization, "++++++++-+"},
      {"BackButton", &CustomizeButtonManager::BackButton, "---++-+++-"},
      {"colorBackGroundShow", &CustomizeButtonManager::colorBackGroundShow, "+----+-+++"},
      {"rimBackGroundShow", &CustomizeButtonManager::rimBackGroundShow, "-+----++++"},
      {"brakeCaliperBackGroundShow", &CustomizeButtonManager::brakeCaliperBackGroundShow, "--+----+++"},
      {"licensePlateBackGroundShow", &CustomizeButtonManager::licensePlateBackGroundShow, "---+---+++"},
      {"ChangeLicensePlateButton", &CustomizeButtonManager::ChangeLicensePlateButton, "+++++---++"},
      {"LicensePlateExitButton", &CustomizeButtonManager::LicensePlateExitButton, "++++-+++++"},
  };
  // The first frame hides carCustomizationUI. Running it before the loop keeps that from mixing
  // with the first row's result.
  engine.RunFrames(1);
  for (const Row& row : rows) {
    ShowAll();
    row.operation(*manager);
    EXPECT_EQ(States(), row.after) << row.name;
  }
}

TEST_F(CustomizeButtonManagerTest, OperationsShowWhatTheyNameFromAllHidden) {
  engine.RunFrames(1);
  for (platform::SceneObject* object : objects) object->SetActive(false);
  manager->ShowCarCustomization();
  manager->colorBackGroundShow();
  // Position 0 is the colour panel, 5 its buy button, 7 the licence plate button and 9 the
  // customisation screen left on by the first call.
  EXPECT_EQ(States(), "+----+-+-+");
  // Opening the plate menu turns position 4 on and 5 and 7 off, while the colour panel stays as it
  // was.
  manager->ChangeLicensePlateButton();
  EXPECT_EQ(States(), "+---+----+");
  manager->LicensePlateExitButton();
  manager->BackButton();
  // After leaving the menu and going back, only the licence plate button and the car selector are
  // shown.
  EXPECT_EQ(States(), "-------++-");
}

}  // namespace
