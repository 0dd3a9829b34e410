/*
 * Follows pointers through the UI system: which control a press reaches, which events it then gets
 * and in what order, and when the pointer belongs to the UI and not the world. Most tests place
 * buttons whose handlers write to one shared journal, play mouse or finger input frame by frame,
 * and compare the journal as a whole. Two tests look at the draw list instead, at its commands,
 * vertices and glyph coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Font.h"

namespace {

using namespace platform::ui;
using namespace content::ui;

class UiEventsTest : public uitest::UiTest {
 protected:
  // A 200x100 button centred on the screen (540..740, 310..410), journalling its events.
  Button& MakeJournalButton(const std::string& name, glm::vec2 position = {0, 0}) {
    // The handlers keep their own copy of name, since they run long after the argument is gone,
    // and reach the journal through the fixture.
    Button& b = MakeButton(root(), {.name = name,
                                    .rect = {.position = position, .size = {200, 100}},
                                    .label = name,
                                    .onClick = [this, name] { journal.push_back(name + ".click"); },
                                    .onPointerDown = [this, name] { journal.push_back(name + ".down"); },
                                    .onPointerUp = [this, name] { journal.push_back(name + ".up"); }});
    return b;
  }
  // Shared by all buttons of a test, so it also shows the order of events between different
  // buttons.
  std::vector<std::string> journal;
};

TEST_F(UiEventsTest, ClickRunsDownUpClickInOrderAndCapturesThePointer) {
  MakeJournalButton("Park");
  Press({640, 360});
  EXPECT_EQ(journal, (std::vector<std::string>{"Park.down"}));
  EXPECT_TRUE(ui.IsPointerCaptured(-1));
  // The pointer has moved 10 pixels each way but is still inside the button, which is enough for a
  // click.
  Release({650, 370});
  EXPECT_EQ(journal, (std::vector<std::string>{"Park.down", "Park.up", "Park.click"}));
  EXPECT_TRUE(ui.IsPointerCaptured(-1)) << "the release frame still belongs to the UI";
  engine.RunFrames(1);
  EXPECT_FALSE(ui.IsPointerCaptured(-1));
}

TEST_F(UiEventsTest, PanelOverAButtonBlocksItAndTheWorld) {
  MakeJournalButton("Under");
  MakePanel(root(), {.name = "Popup", .rect = {.size = {600, 400}}});  // later = on top
  // Asks by position alone, with no press needed. The panel covers x = 340..940 and y = 160..560,
  // so (20, 20) is bare screen.
  EXPECT_TRUE(ui.IsPointerOverControl({640, 360}));
  EXPECT_FALSE(ui.IsPointerOverControl({20, 20}));
  Click({640, 360});
  EXPECT_TRUE(journal.empty());

  // A press on bare screen is not captured: the world gets it.
  Press({20, 20});
  EXPECT_FALSE(ui.IsPointerCaptured(-1));
}

TEST_F(UiEventsTest, ReleaseOnAnotherButtonIsNoClickButStillPointerUp) {
  // The offsets put A at x = 240..440 and B at 840..1040, so the pointer goes down on A and up on
  // B. The up still goes to A, which took the press, and B hears nothing.
  MakeJournalButton("A", {-300, 0});
  MakeJournalButton("B", {300, 0});
  Press({340, 360});
  Move({900, 360});
  Release({940, 360});
  EXPECT_EQ(journal, (std::vector<std::string>{"A.down", "A.up"}));
}

TEST_F(UiEventsTest, NonInteractableButtonGetsNothingButStillBlocks) {
  MakeJournalButton("Off").interactable = false;
  Click({640, 360});
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(ui.IsPointerOverControl({640, 360}));
}

TEST_F(UiEventsTest, InactiveAndHigherSortedCanvasesDecideTheHit) {
  Button& low = MakeJournalButton("Low");
  Canvas& top = MakeCanvas(scene(), {.name = "Overlay", .referenceResolution = {1280, 720}, .sortOrder = 5});
  // Created after the overlay canvas but on the lower canvas: the overlay still wins.
  MakePanel(top.object(), {.name = "Cover", .rect = {.size = {300, 300}}});
  MakeJournalButton("AlsoLow", {0, 0});
  Click({640, 360});
  EXPECT_TRUE(journal.empty());

  top.object().SetActive(false);
  Click({640, 360});
  // With the overlay off, the two buttons on the lower canvas cover the same spot and the one made
  // later takes the press, so Low stays silent.
  EXPECT_EQ(journal, (std::vector<std::string>{"AlsoLow.down", "AlsoLow.up", "AlsoLow.click"}));
  (void)low;
}

TEST_F(UiEventsTest, HandlerDestroyingItsButtonIsSafe) {
  Button& b = MakeJournalButton("Self");
  platform::SceneObject* object = &b.object();
  // Added after the journalling handler of the same event. The object pointer is used for this one
  // release, after which it no longer points to a live object.
  b.onPointerUp.Add([this, object] { scene().Destroy(*object); });
  Click({640, 360});
  // Once its own pointer-up handler has destroyed it, it is no longer under the pointer: no click.
  EXPECT_EQ(journal, (std::vector<std::string>{"Self.down", "Self.up"}));
  engine.RunFrames(1);
  EXPECT_FALSE(ui.IsPointerOverControl({640, 360}));
}

TEST_F(UiEventsTest, EachPointerOnAButtonIsFollowedOnItsOwn) {
  Button& b = MakeButton(root(), {.name = "Pedal", .rect = {.size = {200, 100}}});
  // Makes a handler that writes id, event and whole-pixel position, such as "1.down@600,350". It
  // keeps the bare pointer to what, which is fine for string literals because they live as long as
  // the program.
  auto note = [this](const char* what) {
    return [this, what](const PointerEvent& e) {
      journal.push_back(std::to_string(e.pointerId) + what + "@" + std::to_string(int(e.position.x)) + "," +
                        std::to_string(int(e.position.y)));
    };
  };
  b.onPointerDown.Add(note(".down"));
  b.onDrag.Add(note(".drag"));
  b.onPointerUp.Add(note(".up"));
  b.onClick.Add([this] { journal.push_back("click"); });

  // Two fingers land in one frame; the second slides and the first lifts over the button.
  FingerDown(1, {600, 350});
  FingerDown(2, {700, 380});
  engine.RunFrames(1);
  Finger(2).position = {720, 390};
  engine.RunFrames(1);
  // The ids stand in the order the fingers landed. Finger 1 has not moved, so it gets no drag
  // entry in the journal.
  EXPECT_EQ(b.pointersDown(), (std::vector<int>{1, 2}));
  FingerUp(1, {600, 350});
  engine.RunFrames(1);
  EXPECT_EQ(b.pointersDown(), (std::vector<int>{2})) << "the other finger still holds it";
  EXPECT_TRUE(b.isPressed());
  // The second finger lifts off the button: its own up, no click.
  Finger(2).position = {900, 600};
  engine.RunFrames(1);
  FingerUp(2, {900, 600});
  engine.RunFrames(1);
  // The first finger's lift is a click even though the second still holds the button. The second
  // goes on reporting drags outside it, at (900, 600), because the button took its press. The
  // click handler gets no event data, so its entry carries no id.
  EXPECT_EQ(journal, (std::vector<std::string>{"1.down@600,350", "2.down@700,380", "2.drag@720,390", "1.up@600,350",
                                               "click", "2.drag@900,600", "2.up@900,600"}));
  EXPECT_TRUE(b.pointersDown().empty());
  EXPECT_FALSE(b.isPressed());
}

// Big letters after a small label make the atlas grow mid-list; the small label's glyphs were placed
// before and must still point at their pixels.
TEST_F(UiEventsTest, GlyphsPlacedBeforeTheAtlasGrowsAreDrawnWhereTheyNowAre) {
  MakeLabel(root(), {.name = "Small", .rect = {.size = {400, 100}}, .text = "PARK"});
  MakeLabel(root(),
            {.name = "Big", .rect = {.size = {1280, 720}}, .text = "QWERTYUIOPASDFGHJKLZXCVBNM", .fontSize = 120});
  const platform::render::UiDrawList* first = ui.BuildDrawList({1280, 720});
  if (ui.BoldFont() == nullptr) GTEST_SKIP() << "no system font";
  // Makes sure that the atlas really grew; otherwise the comparison below would pass without
  // testing anything.
  ASSERT_GT(ui.BoldFont()->atlas()->height, 128) << "the big letters needed more room";
  // A copy, so the comparison holds even if the next build refills the same list. That second
  // build starts with the letters already in the atlas, so its uv values serve as the reference
  // for the first.
  const std::vector<platform::render::UiVertex> built = first->vertices;
  const platform::render::UiDrawList* again = ui.BuildDrawList({1280, 720});
  ASSERT_EQ(again->vertices.size(), built.size());
  for (std::size_t i = 0; i < built.size(); ++i) ASSERT_EQ(built[i].uv, again->vertices[i].uv) << "vertex " << i;
}

TEST_F(UiEventsTest, ATouchTakenAwayEndsItsPressAtOnceWithoutAClick) {
  MakeJournalButton("Gas");
  FingerDown(3, {640, 360});
  engine.RunFrames(1);
  // Neither down nor released marks a touch that went away without lifting. FingerUp would set
  // released, and over the button that would count as a click.
  Finger(3) = {.id = 3, .position = {640, 360}, .down = false, .released = false};  // cancelled
  engine.RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Gas.down", "Gas.up"}));
  EXPECT_TRUE(ui.IsPointerCaptured(3)) << "the frame it ends in still belongs to the UI";
  engine.RunFrames(1);
  EXPECT_FALSE(ui.IsPointerCaptured(3));
}

TEST_F(UiEventsTest, DrawListHasCommandsInCanvasOrderWithLabelGlyphs) {
  MakePanel(root(), {.name = "Panel", .rect = {.size = {400, 300}}});
  MakeLabel(root(), {.name = "Title", .rect = {.size = {400, 100}}, .text = "PARK"});
  const platform::render::UiDrawList* list = ui.BuildDrawList({1280, 720});
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->commands.size(), 2u);
  EXPECT_EQ(list->commands.front().image, nullptr) << "the panel is untextured";
  const Font* font = ui.RegularFont();
  if (font != nullptr) {
    EXPECT_EQ(list->commands.back().image, ui.BoldFont()->atlas());
    // Four letters with two triangles each make 24 indices, so the whole title goes out in one
    // command.
    EXPECT_EQ(list->commands.back().indexCount, 4u * 6u) << "one quad per letter of PARK";
  }
  // An index past the end would make the renderer read a vertex that does not exist.
  for (std::uint32_t i : list->indices) ASSERT_LT(i, list->vertices.size());
  for (const platform::render::UiVertex& v : list->vertices) {
    // Panel and label are both 400 wide and centred, so they span x = 440..840; the limits allow
    // one pixel more on each side.
    EXPECT_GE(v.position.x, 439.0f);
    EXPECT_LE(v.position.x, 841.0f);
  }
}

}  // namespace
