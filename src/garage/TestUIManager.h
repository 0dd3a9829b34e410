#pragma once
// TestUIManager: a frame-rate display and four test controls, hidden whenever their screen starts and
// shown only on request.

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace garage {

class TestUIManager : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> fps;
  platform::Ref<platform::SceneObject> button1;
  platform::Ref<platform::SceneObject> button2;
  platform::Ref<platform::SceneObject> button3;
  platform::Ref<platform::SceneObject> button4;

  void HideTestUI();
  void ShowTestUI();

 protected:
  void Start() override;

 private:
  void SetShown(bool shown);
};

}  // namespace garage
