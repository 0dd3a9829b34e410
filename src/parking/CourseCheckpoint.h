#pragma once
// CourseCheckpoint: on a checkpoint gate of a driving level, next to its trigger volume. The player's
// car (a collider tagged "Player2") entering the volume reports the gate's number to the level's
// ParkingCourse, which counts it only when it is the next one. Depends on core, physics (Collider)
// and ParkingCourse.

#include <cstdint>

#include "parking/ParkingCourse.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace parking {

class CourseCheckpoint : public platform::Behaviour {
 public:
  platform::Ref<ParkingCourse> course;
  std::int32_t index = 0;  // 0 is the first gate of the lap

 protected:
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace parking
