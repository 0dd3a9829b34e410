#pragma once
// Object: anything in a scene that a Ref<T> can point at (scene objects and their components).
// Each registered object owns a slot of the engine's HandleTable; the slot's generation changes when
// the object is destroyed, so every Ref to it reads as empty from then on. Depends on nothing.

#include <cstdint>

namespace platform {

class HandleTable;

// generation 0 never names a live object.
struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  friend bool operator==(const Handle&, const Handle&) = default;
};

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return handle_; }
  HandleTable* handleTable() const { return handles_; }

 protected:
  Object() = default;

 private:
  friend class HandleTable;
  Handle handle_{};
  HandleTable* handles_ = nullptr;
};

}  // namespace platform
