#pragma once
// GraphicsChanger: the graphics quality selector, low / medium / high (engine quality levels 0, 1
// and 5), driven by a pair of arrow buttons. Each choice shows its label, reaches the renderer at
// once and is saved as "graphicsSelected"; the saved choice is re-applied when it starts, which also
// puts the car controllers in the Mobile controller type and shows `gear`.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace menus {

class GraphicsChanger : public platform::Behaviour {
 public:
  static constexpr std::int32_t kChoices = 3;
  // The engine quality level of each choice.
  static constexpr int kLowLevel = 0;
  static constexpr int kMediumLevel = 1;
  static constexpr int kHighLevel = 5;

  std::int32_t graphicsSelected = 0;  // 1..3 once started
  platform::Ref<platform::SceneObject> lowText;
  platform::Ref<platform::SceneObject> mediumText;
  platform::Ref<platform::SceneObject> highText;
  platform::Ref<platform::SceneObject> gear;

  void GraphicsLeft() { --graphicsSelected; }
  void GraphicsRight() { ++graphicsSelected; }
  void UpdateGraphicsLimit();
  void GraphicsInvoke();
  void GraphicsSelected1();
  void GraphicsSelected2();
  void GraphicsSelected3();
  // The arrow buttons: step, clamp, apply.
  void LeftPressed();
  void RightPressed();

 protected:
  void Start() override;

 private:
  void Select(std::int32_t index, const platform::Ref<platform::SceneObject>& label, int level);
};

}  // namespace menus
