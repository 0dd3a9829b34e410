#pragma once
// ShopShowroom: how the shop reaches the showroom index, the car the showroom shows. The showroom is
// any behaviour whose index is its field `carSelected`; the handle reads and steps that field through
// a Ref, so once the showroom is gone it reads as 0 (no car, every shop operation leaves things as
// they are) and a step does nothing.

#include <cstdint>
#include <functional>

#include "platform/core/Ref.h"

namespace garage {

class ShopShowroom {
 public:
  ShopShowroom() = default;

  template <class Showroom>
  static ShopShowroom Of(Showroom& showroom) {
    const platform::Ref<Showroom> ref(showroom);
    ShopShowroom handle;
    handle.read_ = [ref]() -> std::int32_t { return ref ? ref->carSelected : 0; };
    handle.step_ = [ref](std::int32_t delta) {
      if (ref) ref->carSelected += delta;
    };
    return handle;
  }

  // The showroom index; 0 without a showroom.
  std::int32_t Index() const { return read_ ? read_() : 0; }
  // Moves the showroom index by `delta`, unbounded: the showroom brings it back into 1..26.
  void Step(std::int32_t delta) const {
    if (step_) step_(delta);
  }

 private:
  std::function<std::int32_t()> read_;
  std::function<void(std::int32_t)> step_;
};

}  // namespace garage
