#include "content/scenes/SettingsScreen.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace content {

platform::SceneObject& BuildSettingsControls(platform::SceneObject& parent) {
  return parent.scene().CreateObject("SettingsControls", &parent);
}

}  // namespace content
