#pragma once
// ui::Icons: the toolkit's own small pictures drawn in code (no image files): the toggle's check mark
// and the drop-down's arrow. Anti-aliased by 4x4 supersampling; straight alpha.

#include "platform/render/Image.h"

namespace platform::ui {

class Icons {
 public:
  static render::ImageRef Check(int pixels = 64);
  static render::ImageRef ArrowDown(int pixels = 64);
};

}  // namespace platform::ui
