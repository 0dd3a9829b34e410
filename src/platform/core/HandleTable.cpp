/*
 * Gives each registered object a slot and takes it back, so that a handle kept too long stops
 * resolving. Object's destructor calls Release, which changes the slot's generation before
 * Register can reuse it.
 */
#include "platform/core/HandleTable.h"

#include <cassert>

namespace platform {

Object::~Object() {
  if (handles_ != nullptr) handles_->Release(*this);
}

void HandleTable::Register(Object& object) {
  assert(object.handles_ == nullptr && "object registered twice");
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].object = &object;
  object.handle_ = Handle{index, slots_[index].generation};
  object.handles_ = this;
}

void HandleTable::Release(Object& object) {
  if (object.handles_ != this) return;
  Slot& slot = slots_[object.handle_.index];
  assert(slot.object == &object);
  slot.object = nullptr;
  // Skips 0 on wrap-around, since a default Handle carries generation 0 and must not match a slot.
  if (++slot.generation == 0) slot.generation = 1;
  free_.push_back(object.handle_.index);
  object.handles_ = nullptr;
}

}  // namespace platform
