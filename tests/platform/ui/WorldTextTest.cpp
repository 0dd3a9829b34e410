// 3D text: read back the picture it makes and where it shows it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/log/Log.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldText.h"
#include "support/EngineFixture.h"

namespace {

using platform::render::Image;
using platform::render::MeshRenderer;
using platform::ui::WorldText;

// The box around the picture's dark pixels: min x, min y, max x, max y (all -1 when none).
struct Ink {
  // Both corners are inclusive, so a box from y0 = 10 to y1 = 39 covers 30 rows. x0 is the field
  // to test for an empty box.
  int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
};
// Walks the four-byte pixels row by row. Dark means the three colour bytes add up to at most 300,
// whatever the alpha: (100, 100, 100) counts, (101, 100, 100) does not.
Ink InkOf(const Image& image) {
  Ink ink;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const auto i = static_cast<std::size_t>((y * image.width + x) * 4);
      if (image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2] > 3 * 100) continue;
      // The first dark pixel seeds all four sides; without it the minimum with -1 would keep x0
      // and y0 at -1 for good.
      if (ink.x0 < 0) ink = {x, y, x, y};
      ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x), std::max(ink.y1, y)};
    }
  return ink;
}

class WorldTextTest : public testsupport::EngineTest {
 protected:
  // Without the UI system the text has no font to draw with, which the last test needs. The
  // plate's renderer goes on the object before the text does.
  WorldText& MakeText(bool withUi = true) {
    if (withUi) platform::ui::UiSystem::Install(engine);
    platform::SceneObject& o = scene().CreateObject("Plate");
    o.AddComponent<MeshRenderer>(platform::render::MeshBuilder::Plane({0.5f, 0.1f}), shared);
    return o.AddComponent<WorldText>();
  }
  std::shared_ptr<const platform::render::Material> shared = std::make_shared<platform::render::Material>();
};

TEST_F(WorldTextTest, DarkCapitalsFillThePlateCentredOnItsOwnMaterial) {
  WorldText& text = MakeText();
  struct Case {
    const char* text;
    bool fullHeight;  // short enough that the capitals reach their height, not narrowed
  };
  for (const Case c : {Case{"LX2740", true}, Case{"ABCDEFGHIJ", false}, Case{"W-W W-W-WW", false}}) {
    SCOPED_TRACE(c.text);
    text.SetText(c.text);
    // SetText leaves the drawing to the frame, so the picture is looked at after one has run.
    engine.RunFrames(1);
    ASSERT_NE(text.image(), nullptr);
    const Image& image = *text.image();
    ASSERT_EQ(image.width, text.pixelSize.x);
    ASSERT_EQ(image.height, text.pixelSize.y);
    const Ink ink = InkOf(image);
    ASSERT_GE(ink.x0, 0) << "no text drawn";
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    EXPECT_GE(ink.x0, text.margin * w - 2.0f);
    EXPECT_LE(ink.x1, (1.0f - text.margin) * w + 2.0f);
    EXPECT_NEAR(0.5f * static_cast<float>(ink.x0 + ink.x1), 0.5f * w, 0.02f * w) << "centred across";
    EXPECT_NEAR(0.5f * static_cast<float>(ink.y0 + ink.y1), 0.5f * h, 0.06f * h) << "centred up and down";
    // Text that reaches the cap height is measured by its rows; longer text is squeezed to fit the
    // width, so there the width is what tells.
    if (c.fullHeight)
      EXPECT_NEAR(static_cast<float>(ink.y1 - ink.y0 + 1), text.capHeight * h, 0.08f * h);
    else
      EXPECT_GT(static_cast<float>(ink.x1 - ink.x0), 0.8f * w) << "a long plate runs the whole width";
    // The corner stays the plate's white.
    EXPECT_EQ(image.rgba[0], 255);
  }
  const auto* renderer = text.object().GetComponent<MeshRenderer>();
  // The renderer must now hold a material other than the shared one: its texture is the very image
  // the text made, while the shared texture is still null.
  EXPECT_EQ(renderer->MaterialFor(0)->texture, text.image());
  EXPECT_EQ(shared->texture, nullptr) << "the shared material never changes";
}

TEST_F(WorldTextTest, ThePictureIsMadeAgainOnlyWhenTheTextChanges) {
  WorldText& text = MakeText();
  text.SetText("AB 123");
  engine.RunFrames(1);
  const std::uint64_t first = text.image()->revision;
  text.SetText("AB 123");
  engine.RunFrames(3);
  EXPECT_EQ(text.image()->revision, first);

  text.SetText("CD 456");
  text.SetText("EF 789");
  engine.RunFrames(2);
  EXPECT_EQ(text.image()->revision, first + 1) << "two changes in a frame, one picture";

  // The change made while inactive is kept, not lost: the count stands still for two frames, then
  // rises by one in the first frame after reactivation.
  text.object().SetActive(false);
  text.SetText("GH 000");
  engine.RunFrames(2);
  EXPECT_EQ(text.image()->revision, first + 1) << "nothing drawn while out of sight";
  text.object().SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(text.image()->revision, first + 2);
}

TEST_F(WorldTextTest, WithoutAFontThePlateStaysBareAndTheLogSaysSoOnce) {
  // Capturing starts before the text exists, so no early line is missed. The two different texts
  // below give two attempts at drawing, with one logged line between them.
  platform::LogCapture capture(engine.log());
  WorldText& text = MakeText(/*withUi=*/false);
  text.SetText("LX2740");
  engine.RunFrames(1);
  text.SetText("LX2741");
  engine.RunFrames(1);
  ASSERT_NE(text.image(), nullptr);
  EXPECT_EQ(InkOf(*text.image()).x0, -1);
  std::size_t lines = 0;
  for (const auto& line : capture.Lines()) lines += line.text.find("no font") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1u);
}

}  // namespace
