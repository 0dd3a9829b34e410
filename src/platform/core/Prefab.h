#pragma once
// Prefab: an authored template of objects (a car model, a sign) that Scene::Instantiate builds into a
// scene. `build` creates the objects and sets their fields as an editor would and returns the root;
// the new components wake up only after it returns.

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Scene;
class SceneObject;

struct Prefab {
  std::string name;
  std::function<SceneObject&(Scene&)> build;
};

using PrefabRef = std::shared_ptr<const Prefab>;

}  // namespace platform
