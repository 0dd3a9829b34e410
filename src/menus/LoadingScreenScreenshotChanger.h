#pragma once
// LoadingScreenScreenshotChanger: gives the loading screen's picture one of six candidate pictures,
// drawn when it starts.

#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace menus {

class LoadingScreenScreenshotChanger : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Image> loadingScreenImage;  // the image of its own object, taken at start
  platform::Ref<platform::ui::Image> loadingScreenScreenshot1;
  platform::Ref<platform::ui::Image> loadingScreenScreenshot2;
  platform::Ref<platform::ui::Image> loadingScreenScreenshot3;
  platform::Ref<platform::ui::Image> loadingScreenScreenshot4;
  platform::Ref<platform::ui::Image> loadingScreenScreenshot5;
  platform::Ref<platform::ui::Image> loadingScreenScreenshot6;
  std::int32_t screenshotSelected = 0;  // 1..6 once started

 protected:
  void Start() override;
};

}  // namespace menus
