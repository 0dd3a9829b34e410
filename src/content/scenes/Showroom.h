#pragma once
// The showroom shared by the garage and the car shop: a lit studio (a glossy floor, a turntable, a
// curved backdrop, a key light with soft shadows and two fill lights), the 26 car models on the
// turntable with the CarSelector that shows one of them, the data holder "DataHandler" and the viewer
// camera Mobilemaxcamera (drag to circle, pinch or wheel to zoom). The model the showroom shows is
// built at once; the other 25 follow one a frame, so the scene opens fast.

#include <functional>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace platform {
class Scene;
}

namespace garage {
class CarSelector;
class DataHandler;
}  // namespace garage

namespace content {

class ShowroomModels;

struct Showroom {
  garage::CarSelector* carSelector = nullptr;
  garage::DataHandler* dataHandler = nullptr;
  ShowroomModels* models = nullptr;  // builds the 26 models
};

// Builds the studio and the showroom into `scene`; call it in the scene's first stage.
Showroom BuildShowroom(platform::Scene& scene);

// Calls `listener` with the car index and the root of each model once it is built under its slot, in
// the frame it is built (for the shown car, before it is drawn).
using ShowroomModelBuilt = std::function<void(int carIndex, platform::SceneObject& model)>;
void OnShowroomModelBuilt(const Showroom& showroom, ShowroomModelBuilt listener);

// The label of the shown car's name and its four figures (fuel, power, torque, year), kept up to date with the showroom.
struct ShowroomLabels {
  platform::Ref<platform::ui::Text> name, fuel, power, torque, year;
};
void FollowShownCar(garage::CarSelector& showroom, const ShowroomLabels& labels);

}  // namespace content
