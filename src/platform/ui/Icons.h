#pragma once
// ui::Icons: small pictures drawn in code (no image files): the coin and the ruby of the balances,
// a check mark and a drop-down arrow. Anti-aliased by 4x4 supersampling; straight alpha.

#include "platform/render/Image.h"

namespace platform::ui {

class Icons {
 public:
  static render::ImageRef Coin(int pixels = 96);
  static render::ImageRef Ruby(int pixels = 96);
  static render::ImageRef Check(int pixels = 64);
  static render::ImageRef ArrowDown(int pixels = 64);
};

}  // namespace platform::ui
