// The menu music across scene changes: the real main menu plays it, it plays on through other
// scenes and a second visit to the menu, stops in the parking city and the tutorial, and the menu
// entered after them brings exactly one copy back. The driving scenes are empty stand-ins under
// their build indices.

#include <gtest/gtest.h>

#include <string>

#include "content/scenes/MainMenuScene.h"
#include "platform/Backends.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/SceneManager.h"
#include "state/ContentNames.h"
#include "support/EngineFixture.h"
#include "support/SharedClips.h"

namespace {

using platform::SceneObject;

class AudioPlayerScriptTest : public testsupport::EngineTest {
 protected:
  AudioPlayerScriptTest() : backends(platform::InstallBackends(engine, Options())) {
    auto& scenes = engine.scenes();
    scenes.Register({std::string(state::kMainMenuScene), state::kMainMenuIndex, content::BuildMainMenu});
    for (const auto& [name, index] : {std::pair{state::kParkingCityScene, state::kParkingCityIndex},
                                      std::pair{state::kCarShopScene, state::kCarShopIndex},
                                      std::pair{state::kTutorialScene, state::kTutorialIndex}})
      scenes.Register({std::string(name), index, [](platform::SceneStages& stages) {
                         stages.Add([](platform::Scene& scene) { scene.CreateObject("StandIn"); });
                       }});
  }
  static platform::BackendOptions Options() {
    platform::BackendOptions options;
    options.clips = testsupport::SharedClips();
    return options;
  }

  void Enter(int buildIndex) {
    ASSERT_TRUE(engine.scenes().LoadScene(buildIndex));
    engine.RunFrames(3);  // the switch, the start, a frame of play
    ASSERT_EQ(engine.activeScene().buildIndex(), buildIndex);
  }
  std::vector<SceneObject*> Music() { return engine.FindAllWithTag(state::kMusicTag); }
  bool Playing(SceneObject& music) {
    const auto* source = music.GetComponent<platform::audio::AudioSource>();
    return source != nullptr && source->isPlaying() && source->loop &&
           source->clip->name() == platform::audio::ClipLibrary::kMenuMusic;
  }

  platform::Backends backends;
};

TEST_F(AudioPlayerScriptTest, OneCopyPlaysThroughTheMenusAndStopsInTheDrivingScenes) {
  Enter(state::kMainMenuIndex);
  ASSERT_EQ(Music().size(), 1u);
  SceneObject* first = Music().front();
  EXPECT_TRUE(Playing(*first));
  EXPECT_TRUE(first->isPersistent());

  // The shop, then the menu again: the first copy plays on and the menu's own copy is gone.
  Enter(state::kCarShopIndex);
  ASSERT_EQ(Music().size(), 1u);
  EXPECT_EQ(Music().front(), first);
  Enter(state::kMainMenuIndex);
  ASSERT_EQ(Music().size(), 1u);
  EXPECT_EQ(Music().front(), first);
  EXPECT_TRUE(Playing(*first));

  // Each scene where the music stops; the menu after it brings one copy back.
  for (int stopper : {state::kParkingCityIndex, state::kTutorialIndex}) {
    SCOPED_TRACE(stopper);
    Enter(stopper);
    EXPECT_TRUE(Music().empty());
    EXPECT_TRUE(engine.persistentScene().FindIncludingInactive("MenuMusic") == nullptr) << "destroyed, not hidden";
    Enter(state::kMainMenuIndex);
    ASSERT_EQ(Music().size(), 1u);
    EXPECT_TRUE(Playing(*Music().front()));
  }
}

}  // namespace
