#include "menus/AudioPlayerScript.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "state/ContentNames.h"

namespace menus {

bool AudioPlayerScript::StopsIn(int buildIndex) {
  return buildIndex == state::kParkingCityIndex || buildIndex == state::kTutorialIndex;
}

void AudioPlayerScript::Awake() {
  if (FindAllWithTag(state::kMusicTag).size() > 1) {
    // The music of an earlier menu plays on; this copy goes, hidden first so it never starts.
    object().SetActive(false);
    Destroy(object());
    return;
  }
  engine().DontDestroyOnLoad(object());
}

void AudioPlayerScript::Update() {
  if (!object().isDestroyPending() && StopsIn(engine().activeScene().buildIndex())) Destroy(object());
}

}  // namespace menus
