#pragma once
// The garage's paint and rims: one object "CustomizeManager" holding the preview controller and the
// purchase controller, given the eight body paints and six rim meshes of the car library. Each
// showroom model is put into the preview controller's renderer slots as it is built, and wears its
// saved colour and rims from that frame on. Two hidden bodies no car index reaches ("audiRS6Body"
// with its four wheels, "mercCclassBody") are built from car 2's and car 9's meshes when those cars
// are. The screen's controls, labels and notice are wired by the customisation screen.

namespace platform {
class Scene;
}
namespace platform::ui {
class Button;
}
namespace customize {
class CustomizeBuy;
class CustomizeManager;
}  // namespace customize

namespace content {

struct Showroom;

struct ShowroomPaint {
  customize::CustomizeManager* manager = nullptr;
  customize::CustomizeBuy* buy = nullptr;
};

// Call it right after BuildShowroom, in the same stage.
ShowroomPaint BuildShowroomPaint(platform::Scene& scene, const Showroom& showroom);

// Makes both controllers take the car on show, and the price labels follow it, each time `step` is
// pressed; bind it after the showroom's own operations on that control (previous, next).
void FollowShowroomStep(platform::ui::Button& step, const ShowroomPaint& paint);

}  // namespace content
