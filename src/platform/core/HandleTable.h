#pragma once
// HandleTable: generational slots that map a Handle to a live Object. Owned by the Engine and
// outlives every scene. Depends on Object.

#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class HandleTable {
 public:
  HandleTable() = default;
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  void Register(Object& object);
  // Invalidates every handle to `object`; its slot is reused with a new generation.
  void Release(Object& object);
  Object* Resolve(Handle handle) const {
    if (handle.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }
  std::size_t liveCount() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace platform
