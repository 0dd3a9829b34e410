#pragma once
// The loading screen and its level loader, shared by every scene that enters another by build index
// (the main menu, the shop and the parking city for the test drive): an object "LevelLoader" holding
// the loader, and over everything else a canvas with one of the six pictures, a tip, the progress
// bar and "Loading N%", hidden until a load starts.

namespace platform {
class Scene;
}
namespace menus {
class LevelLoader;
}

namespace content {

menus::LevelLoader& AddLevelLoader(platform::Scene& scene);

}  // namespace content
