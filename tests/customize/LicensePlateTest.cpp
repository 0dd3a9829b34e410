// The plate editor selling a plate text, and every car model showing the saved one: a garage with two
// models (one on show), the editor's input and the panel switcher, all headless.

#include <gtest/gtest.h>

#include <string>

#include "content/cars/CarModels.h"
#include "content/cars/CarTemplate.h"
#include "content/cars/DriveKit.h"
#include "content/ui/PlateWidgets.h"
#include "customize/CustomizeButtonManager.h"
#include "customize/LicensePlateTransfer.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/ui/WorldText.h"
#include "state/SavedKeys.h"

namespace {

using platform::SceneObject;
using platform::ui::WorldText;

// Wires the purchase code by hand to its input, rubies label and panel switcher, so a test only
// has to set the saved keys, open the editor, type and call ApplyLicensePlate.
class LicensePlateTest : public uitest::UiTest {
 protected:
  // No frame runs in here, so a test can still write the saved plate before the shown model starts
  // and reads it.
  LicensePlateTest() {
    shown = &scene().Instantiate(*content::cars::CarModel(2));
    hidden = &scene().Instantiate(*content::cars::CarModel(5));
    // Switched off before the first frame, so this model does not start, and its plates stay
    // empty, until a test activates it and runs a frame.
    hidden->SetActive(false);

    SceneObject& managerObject = scene().CreateObject("CustomizeButtonManager");
    auto& manager = managerObject.AddComponent<customize::CustomizeButtonManager>();
    editor = &scene().CreateObject("licensePlateUIMenu");
    openButton = &scene().CreateObject("changeLicensePlateButton");
    manager.licensePlateUIMenu = *editor;
    manager.changeLicensePlateButton = *openButton;

    input = &content::ui::MakePlateInput(root(), {});
    rubiesText = &content::ui::MakeLabel(root(), {.name = "RubiesText"});
    transfer = &scene().CreateObject("LicensePlateTransfer").AddComponent<customize::LicensePlateTransfer>();
    transfer->inputField = *input;
    transfer->inputFieldText = input->textComponent;
    transfer->customizeButtonManager = managerObject;
    transfer->rubiesText = *rubiesText;
  }

  // The text on a model's plate ("back" or "front").
  static std::string Plate(SceneObject& model, const char* which) {
    // Only direct children are searched, by full name: "back" looks for "backLicensePlate".
    for (platform::Transform* child : model.transform().children())
      if (child->object().name() == std::string(which) + "LicensePlate")
        return child->object().GetComponent<WorldText>()->text();
    // The failure is recorded without stopping the test, so a missing plate cannot pass as an
    // empty one where "" is expected.
    ADD_FAILURE() << "no " << which << " plate";
    return {};
  }
  // Sets the opposite of what a completed sale leaves behind, so the checks on both objects see a
  // real change.
  void OpenEditor() {
    openButton->SetActive(false);
    editor->SetActive(true);
  }

  SceneObject* shown = nullptr;
  SceneObject* hidden = nullptr;
  SceneObject* editor = nullptr;
  SceneObject* openButton = nullptr;
  platform::ui::InputField* input = nullptr;
  platform::ui::Text* rubiesText = nullptr;
  customize::LicensePlateTransfer* transfer = nullptr;
};

TEST_F(LicensePlateTest, FiveRubiesBuyTheTypedPlateForTheCarOnShowAndEveryCarThatStartsLater) {
  prefs().SetString(state::keys::theLicensePlate, "LX2740");
  prefs().SetInt(state::keys::RubiesAmount, 5);
  // The shown model starts here with LX2740 saved, so AB12 on it later has to come from the
  // purchase and not from its own start.
  engine.RunFrames(1);
  OpenEditor();
  input->SetText("ab12");

  // The checks on the shown car follow with no frame between, so its plates must be written within
  // this call.
  transfer->ApplyLicensePlate();
  EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), 0);
  EXPECT_EQ(rubiesText->text, "0");
  EXPECT_EQ(prefs().GetString(state::keys::theLicensePlate), "AB12") << "as the input holds it";
  EXPECT_EQ(transfer->characterCount, 4);
  EXPECT_FALSE(editor->activeSelf()) << "the editor closes";
  EXPECT_TRUE(openButton->activeSelf());
  EXPECT_EQ(Plate(*shown, "back"), "AB12");
  EXPECT_EQ(Plate(*shown, "front"), "AB12");
  // The hidden model has plates of the same names; the parent proves that the one found belongs to
  // the car on show.
  EXPECT_EQ(transfer->backlicensePlateDisplay->transform().parent(), &shown->transform());
  EXPECT_EQ(Plate(*hidden, "back"), "") << "a model out of sight is not written; it reads the key when it starts";

  // The driven car on its next spawn.
  SceneObject& driven = scene().Instantiate(*content::cars::CarTemplate(2, {.kits = {content::cars::DriveKit}}));
  // Spawned after the sale, this car gets AB12 from the saved key when it starts in this frame.
  engine.RunFrames(1);
  EXPECT_EQ(Plate(driven, "back"), "AB12");
  EXPECT_EQ(Plate(driven, "front"), "AB12");

  // The garage shows the hidden model again: it reads the plate bought meanwhile.
  hidden->SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(Plate(*hidden, "back"), "AB12");
}

TEST_F(LicensePlateTest, TheRubiesDecideWhetherItSellsAndTheTextLengthWhetherTheEditorCloses) {
  struct Case {
    const char* what;
    int rubies;
    const char* typed;
    int rubiesAfter;
    const char* stored;
    const char* rubiesShown;
    bool editorOpen;
  };
  // A sale costs 5 rubies whatever the length: 7 leaves 2 for "Q", but one character keeps the
  // editor open, while "Q7" closes it. With 4 rubies the saved plate, the label and the editor all
  // stay as they were.
  const Case cases[] = {
      {"an empty text is charged and stored", 5, "", 0, "", "0", true},
      {"one character is charged and stored", 7, "Q", 2, "Q", "2", true},
      {"two characters close the editor", 5, "Q7", 0, "Q7", "0", false},
      {"four rubies buy nothing", 4, "AB12", 4, "OLD1", "", true},
      {"the balance shows without grouping", 12345, "AB12", 12340, "AB12", "12340", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs().SetString(state::keys::theLicensePlate, "OLD1");
    prefs().SetInt(state::keys::RubiesAmount, c.rubies);
    // The label must start empty, or the four-rubies case would find the "0" written by the sale
    // before it.
    rubiesText->text.clear();
    // The cases share one garage, so the plates go back to OLD1 too; otherwise the refused sale
    // would still show Q7 from the case before.
    for (const char* which : {"backLicensePlate", "frontLicensePlate"})
      engine.Find(which)->GetComponent<WorldText>()->SetText("OLD1");
    // Needed in each round, since a sale of two or more characters has closed the editor.
    OpenEditor();
    input->SetText(c.typed);

    transfer->ApplyLicensePlate();
    EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), c.rubiesAfter);
    EXPECT_EQ(prefs().GetString(state::keys::theLicensePlate), c.stored);
    EXPECT_EQ(rubiesText->text, c.rubiesShown);
    EXPECT_EQ(editor->activeSelf(), c.editorOpen);
    EXPECT_EQ(Plate(*shown, "back"), c.stored);
    EXPECT_EQ(Plate(*shown, "front"), c.stored);
  }
}

TEST_F(LicensePlateTest, AFreshStoreShowsEmptyPlatesAndTheFirstStartPlateAfterItsDefaults) {
  // The shown model starts while the store has no plate key, which has to give empty text and not
  // a built-in plate.
  engine.RunFrames(1);
  EXPECT_EQ(Plate(*shown, "back"), "");
  EXPECT_EQ(Plate(*shown, "front"), "");

  // Must come before the next model's first frame, as a plate reads the key when it starts.
  state::WriteFirstStartDefaults(prefs());
  SceneObject& later = scene().Instantiate(*content::cars::CarModel(17));
  engine.RunFrames(1);
  EXPECT_EQ(Plate(later, "back"), "LX2740");
  EXPECT_EQ(Plate(later, "front"), "LX2740");
}

}  // namespace
