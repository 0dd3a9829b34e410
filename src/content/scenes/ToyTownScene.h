#pragma once
// "Cartoon_SportCar_B01_exemple 1": a bright toy town with a circuit round its blocks. One lap
// through four checkpoint gates in order opens a bay in the town's car park; parking there
// completes the level, with RETRY and MENU. The car drives with the gear slider and slider pedals.

namespace platform {
class SceneStages;
}

namespace content {

void BuildToyTown(platform::SceneStages& stages);

}  // namespace content
