#pragma once
// TipTextChanger: shows one of the four driving tips on the loading screen, drawn when it starts.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace menus {

class TipTextChanger : public platform::Behaviour {
 public:
  static constexpr std::array<std::string_view, 4> kTips{
      "PRO TIP: DO NOT TEXT AND DRIVE!",
      "PRO TIP: ALWAYS WEAR A SEATBELT WHILE DRIVING!",
      "YOU CAN CHANGE YOUR LICENSE PLATE IN THE CUSTOMIZE MENU, IN THE GARAGE.",
      "DON'T GO OVER THE SPEED LIMIT. SPEED CAMERAS GIVE YOU A FINE.",
  };

  std::int32_t tipTextSelected = 0;  // 1..4 once started
  platform::Ref<platform::ui::Text> tipText;

 protected:
  void Start() override;
};

}  // namespace menus
