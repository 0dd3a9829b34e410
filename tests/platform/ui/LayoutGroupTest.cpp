// Layout groups: where rows, columns and grids put their children, and when they lay them out again.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/core/Scene.h"
#include "platform/ui/LayoutGroup.h"

namespace {

using namespace platform::ui;
using namespace content::ui;
using platform::SceneObject;

class LayoutGroupTest : public uitest::UiTest {
 protected:
  // A group at (100, 50), 600 x 400 on the screen, inner area (110, 70) 560 x 340.
  LayoutGroup& Group(const LayoutDef& layout, const std::string& name = "Group") {
    // The caller's layout is copied and its padding and spacing replaced, so a case cannot choose
    // its own. The four paddings all differ, which makes a mix-up of sides show in the expected
    // numbers.
    LayoutDef def = layout;
    def.padding = {.left = 10, .top = 20, .right = 30, .bottom = 40};
    def.spacing = {8, 6};
    return MakeLayoutGroup(
        root(),
        {.name = name, .rect = {.anchor = Anchor::TopLeft, .position = {100, 50}, .size = {600, 400}}, .layout = def});
  }
  SceneObject& Child(LayoutGroup& group, const std::string& name, glm::vec2 size) {
    return MakePanel(group.object(),
                     {.name = name, .rect = {.anchor = Anchor::Center, .position = {999, 999}, .size = size}})
        .object();
  }
  // Packs x, y, width and height into one vector, so a single exact comparison covers the whole
  // rectangle; z and w are the width and the height.
  static glm::vec4 Rect(const SceneObject& o) {
    const UiRect r = RectTransform::ScreenRectOf(o);
    return {r.min, r.size};
  }
};

TEST_F(LayoutGroupTest, ArrangesChildrenAsRowsColumnsAndGrids) {
  // Children of 100 x 50, 150 x 80 and 50 x 30 (given a centre anchor and an offset the group replaces).
  struct Case {
    // Serves as the group's object name and as the label of a failed check.
    const char* what;
    LayoutDef layout;
    // Along a row the children take 100 + 150 + 50 plus two gaps of 8, 316 in all. Centred, the
    // row starts at 110 + (560 - 316) / 2 = 232, and the first child sits at 70 + (340 - 50) / 2 =
    // 215.
    std::vector<glm::vec4> rects;  // x, y, width, height on the screen
    // Left empty where the group's own size is not checked; the fitting cases give padding plus
    // content, such as 10 + 316 + 30 = 356 wide.
    std::optional<glm::vec2> groupSize = std::nullopt;
  } cases[] = {
      {"row from the top-left", {.kind = LayoutKind::Row}, {{110, 70, 100, 50}, {218, 70, 150, 80}, {376, 70, 50, 30}}},
      {"row centred both ways: each child centred across",
       {.kind = LayoutKind::Row, .alignX = LayoutAlign::Center, .alignY = LayoutAlign::Center},
       {{232, 215, 100, 50}, {340, 200, 150, 80}, {498, 225, 50, 30}}},
      {"row at the bottom-right",
       {.kind = LayoutKind::Row, .alignX = LayoutAlign::End, .alignY = LayoutAlign::End},
       {{354, 360, 100, 50}, {462, 330, 150, 80}, {620, 380, 50, 30}}},
      {"column stretched across",
       {.kind = LayoutKind::Column, .stretchAcross = true},
       {{110, 70, 560, 50}, {110, 126, 560, 80}, {110, 212, 560, 30}}},
      {"column at the right, centred down",
       {.kind = LayoutKind::Column, .alignX = LayoutAlign::End, .alignY = LayoutAlign::Center},
       {{570, 154, 100, 50}, {520, 210, 150, 80}, {620, 296, 50, 30}}},
      {"grid of two columns",
       {.kind = LayoutKind::Grid, .cellSize = {120, 60}, .columns = 2},
       {{110, 70, 120, 60}, {238, 70, 120, 60}, {110, 136, 120, 60}}},
      {"grid of as many as fit (4), three centred",
       {.kind = LayoutKind::Grid, .alignX = LayoutAlign::Center, .cellSize = {120, 60}},
       {{202, 70, 120, 60}, {330, 70, 120, 60}, {458, 70, 120, 60}}},
      {"grid fitting its height",
       {.kind = LayoutKind::Grid, .cellSize = {120, 60}, .columns = 2, .fitHeight = true},
       {{110, 70, 120, 60}, {238, 70, 120, 60}, {110, 136, 120, 60}},
       glm::vec2(600, 20 + 126 + 40)},
      {"row fitting its width",
       {.kind = LayoutKind::Row, .alignX = LayoutAlign::End, .fitWidth = true},
       {{110, 70, 100, 50}, {218, 70, 150, 80}, {376, 70, 50, 30}},
       glm::vec2(10 + 316 + 30, 400)},
  };
  // The groups are all built first and laid out by the one frame below. In the grid without a
  // column count, four cells need 4 * 120 + 3 * 8 = 504 of the 560 and a fifth would need 632. Its
  // three cells are centred by their own width of 376, not that of four, and so start at 110 +
  // (560 - 376) / 2 = 202.
  std::vector<std::pair<const Case*, std::vector<SceneObject*>>> built;
  for (const Case& c : cases) {
    LayoutGroup& group = Group(c.layout, c.what);
    built.push_back({&c, {&Child(group, "A", {100, 50}), &Child(group, "B", {150, 80}), &Child(group, "C", {50, 30})}});
  }
  engine.RunFrames(1);
  for (const auto& [c, children] : built) {
    for (std::size_t i = 0; i < children.size(); ++i)
      EXPECT_EQ(Rect(*children[i]), c->rects[i]) << c->what << ", child " << i;
    if (c->groupSize) {
      // The group was not kept, so it is reached as the parent of its first child.
      const glm::vec4 group = Rect(children[0]->transform().parent()->object());
      EXPECT_EQ(glm::vec2(group.z, group.w), *c->groupSize) << c->what;
    }
  }
}

TEST_F(LayoutGroupTest, HiddenChildrenTakeNoRoomAndLaterChildrenArePlaced) {
  LayoutGroup& group = Group({.kind = LayoutKind::Column});
  SceneObject& a = Child(group, "A", {100, 50});
  SceneObject& b = Child(group, "B", {150, 80});
  SceneObject& hidden = Child(group, "Hidden", {50, 30});
  hidden.SetActive(false);
  engine.RunFrames(1);
  // The inner area starts at y 70, and A's 50 and a gap of 6 put B at 126. The hidden child adds
  // neither height nor a gap.
  EXPECT_EQ(Rect(b), glm::vec4(110, 126, 150, 80));

  a.SetActive(false);
  engine.RunFrames(1);
  EXPECT_EQ(Rect(b), glm::vec4(110, 70, 150, 80)) << "hiding the first child moves the next up";
  a.SetActive(true);
  hidden.SetActive(true);
  // Both children come back before a single frame. Places follow the order of the children, not
  // the order they were shown in: 126 + 80 + 6 = 212.
  engine.RunFrames(1);
  EXPECT_EQ(Rect(b), glm::vec4(110, 126, 150, 80));
  EXPECT_EQ(Rect(hidden), glm::vec4(110, 212, 50, 30)) << "shown, it takes its place after the others";

  // A button added later is placed, and the next frame's presses find it there.
  int clicks = 0;
  Button& late =
      MakeButton(group.object(), {.name = "Late", .rect = {.size = {200, 60}}, .onClick = [&] { ++clicks; }});
  // The button has no place in the column until a frame has laid it out, so this must come before
  // the click. It then stands at 212 + 30 + 6 = 248, and the click at (210, 278) is its centre.
  engine.RunFrames(1);
  EXPECT_EQ(Rect(late.object()), glm::vec4(110, 248, 200, 60));
  Click({210, 278});
  EXPECT_EQ(clicks, 1);

  // With B gone, the child after it moves up to 126, where B stood.
  scene().Destroy(b);
  engine.RunFrames(1);
  EXPECT_EQ(Rect(hidden), glm::vec4(110, 126, 50, 30)) << "a destroyed child leaves no gap";
}

TEST_F(LayoutGroupTest, LaysOutAgainWhenItsSizeChangesAndOnlyThen) {
  // A grid of as many 100-wide cells as fit, stretched over a panel whose width changes.
  Image& panel = MakePanel(root(), {.name = "Panel", .rect = {.anchor = Anchor::TopLeft, .size = {330, 400}}});
  LayoutGroup& grid = MakeLayoutGroup(
      panel.object(), {.layout = {.kind = LayoutKind::Grid, .spacing = {0, 0}, .cellSize = {100, 100}}});
  // At 330 wide, three cells of 100 fit without spacing, so the fourth, at index 3, opens the
  // second row. That makes it the cell that shows a change in the column count.
  std::vector<SceneObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&MakePanel(grid.object(), {.name = "Cell" + std::to_string(i)}).object());
  engine.RunFrames(1);
  EXPECT_EQ(Rect(*cells[3]), glm::vec4(0, 100, 100, 100)) << "three to a row";
  EXPECT_FALSE(grid.NeedsLayout()) << "nothing changed: no layout next frame";

  // Only the panel is written to; the stretched grid has to notice that its own width has changed.
  // At 520 five cells fit, and index 3 moves to x 300 in the first row.
  panel.object().GetComponent<RectTransform>()->sizeDelta.x = 520;
  engine.RunFrames(1);
  EXPECT_EQ(Rect(*cells[3]), glm::vec4(300, 0, 100, 100)) << "five to a row";

  // A column of rows that fit their children: the rows are sized before the column centres them.
  LayoutGroup& column = MakeLayoutGroup(
      root(), {.name = "Column",
               .rect = {.anchor = Anchor::TopLeft, .position = {600, 0}, .size = {600, 600}},
               .layout = {.kind = LayoutKind::Column, .spacing = {0, 10}, .alignX = LayoutAlign::Center}});
  std::vector<LayoutGroup*> rows;
  for (int r = 0; r < 2; ++r) {
    LayoutGroup& row = MakeLayoutGroup(
        column.object(), {.name = "Row" + std::to_string(r),
                          .rect = {.anchor = Anchor::TopLeft},
                          .layout = {.kind = LayoutKind::Row, .spacing = {0, 0}, .fitWidth = true, .fitHeight = true}});
    // Row r holds r + 1 panels, so the two rows fit to widths of 100 and 200 and must be centred
    // differently.
    for (int i = 0; i <= r; ++i) MakePanel(row.object(), {.rect = {.size = {100, 50}}});
    rows.push_back(&row);
  }
  // One frame has to settle both levels. Centred in 600, the rows start at 600 + (600 - 100) / 2 =
  // 850 and 600 + (600 - 200) / 2 = 800; a column placed before its rows were sized would miss
  // these. The second row's y is the first one's height of 50 plus the gap of 10.
  engine.RunFrames(1);
  EXPECT_EQ(Rect(rows[0]->object()), glm::vec4(850, 0, 100, 50));
  EXPECT_EQ(Rect(rows[1]->object()), glm::vec4(800, 60, 200, 50));
}

}  // namespace
