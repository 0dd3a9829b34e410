#include "parking/ScriptDestroyer.h"
#include "state/ContentNames.h"

#include <array>

namespace parking {

void ScriptDestroyer::Start() {
  // Find only sees shown objects, so a hidden one stays an empty reference and is left alone.
  handler = Find(state::kDataHandlerName);
  carSelector = Find("CarSelector");
  carImplementer = Find("CarImplementer");
  dataImplementer = Find("DataImplementer");
  const std::array<std::pair<platform::Ref<platform::SceneObject>*, const char*>, 4> targets{{
      {&handler, "HANDLERACTIVE"},
      {&carSelector, "CARSELECTORACTIVE"},
      {&carImplementer, "CARIMPLEMENTERACTIVE"},
      {&dataImplementer, "DATAIMPLEMENTERACTIVE"},
  }};
  for (const auto& [target, line] : targets) {
    platform::SceneObject* o = target->get();
    if (o == nullptr || !o->activeInHierarchy()) continue;
    Destroy(*o);
    LogInfo(line);
  }
}

}  // namespace parking
