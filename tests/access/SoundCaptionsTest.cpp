// The caption line: what each sounding cue says, together, lingering a moment after a short sound,
// and hidden when all is quiet.

#include <gtest/gtest.h>

#include <string>

#include "driving/SoundCaptions.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

// Builds a caption panel with two cues that the fixture's own flags switch on and off, then steps
// frames and reads the text back. A cue returns its words while it sounds and an empty string
// while quiet, so no audio is involved. Build must run first, since the pointers are null until
// then.
class SoundCaptionsTest : public testsupport::EngineTest {
 protected:
  void Build() {
    auto authoring = scene().BeginAuthoring();
    platform::SceneObject& root = scene().CreateObject("Captions");
    platform::SceneObject& panel = scene().CreateObject("Panel", &root);
    text = &panel.AddComponent<platform::ui::Text>("");
    captions = &root.AddComponent<driving::SoundCaptions>();
    captions->panel = panel;
    captions->line = *text;
    // The cues read the flags when called, not when built, and their order here is the order in
    // the joined line.
    captions->cues = {[this] { return blinker ? std::string("[blinker ticking]") : std::string(); },
                      [this] { return crash ? std::string("[crash]") : std::string(); }};
  }
  bool PanelShown() { return captions->panel->activeSelf(); }

  bool blinker = false, crash = false;
  driving::SoundCaptions* captions = nullptr;
  platform::ui::Text* text = nullptr;
};

TEST_F(SoundCaptionsTest, ShowsWhatSoundsLingersAfterAShortSoundAndHidesWhenQuiet) {
  Build();
  engine.RunFrames(2);
  EXPECT_FALSE(PanelShown()) << "quiet at the start";

  blinker = true;
  engine.RunFrames(1);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(text->text, "[blinker ticking]");

  crash = true;  // a thud over the ticking: both, in the cues' order
  engine.RunFrames(1);
  EXPECT_EQ(text->text, "[blinker ticking]   [crash]");
  crash = false;
  // Stops five frames short of the linger time at 60 frames a second; the ten frames after it then
  // pass the limit.
  engine.RunFrames(static_cast<int>(driving::SoundCaptions::kLingerSeconds * 60.0f) - 5);
  EXPECT_EQ(text->text, "[blinker ticking]   [crash]") << "a short sound stays readable a moment";
  engine.RunFrames(10);
  EXPECT_EQ(text->text, "[blinker ticking]");

  blinker = false;
  engine.RunFrames(60);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(text->text, "");
}

}  // namespace
