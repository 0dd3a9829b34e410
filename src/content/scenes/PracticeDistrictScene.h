#pragma once
// "The City - Simple Scene": a compact practice district of two streets, a car park and houses,
// with three bays to park in, in order — nose in, reversing in between parked cars, and parallel at
// the kerb — each paying like a park in the city. The car drives with the gear slider and slider
// pedals; after the third bay NEXT LEVEL goes on to the toy town and RETRY plays the district again.

namespace platform {
class SceneStages;
}

namespace content {

void BuildPracticeDistrict(platform::SceneStages& stages);

}  // namespace content
