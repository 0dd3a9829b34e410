// The input field's character check, and the platform's text input following the focus; the
// licence-plate input built on them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/PlateWidgets.h"
#include "platform/Backends.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiTestSupport.h"
#include "support/SharedClips.h"

namespace {

using namespace content::ui;

class InputFieldFilterTest : public uitest::UiTest {};

TEST_F(InputFieldFilterTest, TheCheckSeesTypedAndSetTextAndTheLimitCountsWhatItKept) {
  std::vector<std::string> edits;
  InputField& field = MakeInputField(
      root(),
      {.characterLimit = 4, .onValueChanged = [&](const std::string& t) { edits.push_back(t); }, .onEndEdit = {}});
  // Digits only, and 7 written as 1.
  field.validateCharacter = [](char32_t c) -> char32_t { return c == U'7' ? U'1' : (c >= U'0' && c <= U'9' ? c : 0); };
  Click({640, 360});
  Type("a7b2\xC3\xA9-3");  // refused characters take no room under the limit
  EXPECT_EQ(field.text(), "123");
  Type("45");
  EXPECT_EQ(field.text(), "1234") << "the limit stops the second digit";
  Type("x");
  EXPECT_EQ(edits.size(), 2u) << "a refused character is no change";

  field.SetText("9 8x77 66");
  EXPECT_EQ(field.text(), "9811");
  EXPECT_EQ(field.textComponent->text, "9811");
}

TEST_F(InputFieldFilterTest, ThePlatformTypesOnlyWhileAFieldHasTheFocus) {
  std::vector<bool> calls;
  ui.textInputWanted = [&](bool on) { calls.push_back(on); };
  MakeInputField(root(), {.rect = {.anchor = Anchor::Top, .size = {600, 100}}, .onValueChanged = {}, .onEndEdit = {}});
  MakeInputField(root(),
                 {.rect = {.anchor = Anchor::Bottom, .size = {600, 100}}, .onValueChanged = {}, .onEndEdit = {}});
  MakeButton(root(), {.name = "Go", .rect = {.anchor = Anchor::Center, .size = {200, 100}}, .label = "GO"});
  Click({640, 50});   // the first field
  Click({640, 670});  // straight to the second: still typing
  Click({640, 360});  // a button takes no typing
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));

  // A focused field that goes with its scene ends the typing too.
  InputField& doomed = MakeInputField(
      root(), {.rect = {.anchor = Anchor::Left, .size = {200, 100}}, .onValueChanged = {}, .onEndEdit = {}});
  Click({100, 360});
  scene().Destroy(doomed.object());
  engine.RunFrames(2);
  EXPECT_EQ(calls, (std::vector<bool>{true, false, true, false}));
}

// The engine's own wiring: the UI's wish reaches the input layer, which starts the platform's typing.
TEST(InputFieldTextInput, TheBackEndsStartTypingWhileAFieldIsFocused) {
  platform::Engine engine(testsupport::TestEngineConfig());
  platform::BackendOptions options;
  options.clips = testsupport::SharedClips();
  const platform::Backends backends = platform::InstallBackends(engine, options);
  auto& canvas = MakeCanvas(engine.activeScene(), {.name = "Canvas"});
  InputField& field = MakePlateInput(canvas.object(), {});
  engine.RunFrames(1);
  EXPECT_FALSE(backends.input->textInputOn());
  backends.ui->SetFocus(&field);
  EXPECT_TRUE(backends.input->textInputOn());
  backends.ui->SetFocus(nullptr);
  EXPECT_FALSE(backends.input->textInputOn());
}

TEST_F(InputFieldFilterTest, APlateTakesTenCapitalsDigitsSpacesAndHyphens) {
  struct Case {
    const char* typed;
    const char* plate;
  };
  const Case cases[] = {
      {"lx2740", "LX2740"},           {"AB-12 cd", "AB-12 CD"},
      {"M\xC3\xBCnchen!", "MNCHEN"},   // ü and ! are not on a plate
      {"ABCDEFGHIJKL", "ABCDEFGHIJ"},  // ten at most
      {"a_b.c/d\t1", "ABCD1"},
  };
  for (const Case& c : cases) {
    InputField& field = MakePlateInput(root(), {});
    field.SetText(c.typed);
    EXPECT_EQ(field.text(), c.plate) << "set " << c.typed;
    field.SetText("");
    Click({640, 360});
    Type(c.typed);
    EXPECT_EQ(field.text(), c.plate) << "typed " << c.typed;
    field.object().SetActive(false);
  }
}

}  // namespace
