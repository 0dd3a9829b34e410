/*
 * Connects the paint and rim controllers to the showroom. BuildShowroomPaint creates both
 * controllers on one object and subscribes to the showroom's model announcements; for each model,
 * FillSlots puts its body and wheels into the preview controller's slots and has them shown.
 * FollowShowroomStep refreshes both controllers when a step button is pressed. Models built before
 * the subscription are not announced again, so the subscription has to be in place before the
 * showroom's first update.
 */
#include "content/scenes/ShowroomPaint.h"

#include <string>

#include "content/cars/CarMaterials.h"
#include "content/cars/CarParts.h"
#include "content/cars/CarWheels.h"
#include "content/scenes/Showroom.h"
#include "customize/CustomizeBuy.h"
#include "customize/CustomizeManager.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"

namespace content {

namespace {

using customize::CustomizeManager;
using platform::Ref;
using platform::SceneObject;
using platform::render::MeshRenderer;

// The hidden bodies' models are built from these cars' meshes.
constexpr int kAudiMeshesCar = 2;
// Like the number above, this is a car index counted from 1, as the showroom's listener receives
// it, and not a slot number.
constexpr int kMercMeshesCar = 9;

// A copy of `part` (its mesh, materials and place on the model) as `name` under `root`.
MeshRenderer& CopyPart(SceneObject& root, const MeshRenderer& part, std::string name) {
  SceneObject& o = root.scene().CreateObject(std::move(name), &root);
  const platform::Transform& from = part.object().transform();
  // These are local values, so the copy stands to `root` as `part` stands to its own parent.
  o.transform().SetLocalPosition(from.localPosition());
  o.transform().SetLocalRotation(from.localRotation());
  o.transform().SetLocalScale(from.localScale());
  auto& renderer = o.AddComponent<MeshRenderer>(part.mesh);
  renderer.materials = part.materials;
  return renderer;
}

// One of the two hidden bodies: never shown, only dressed by the start step.
void HiddenBody(CustomizeManager& manager, const cars::CarParts& parts, const char* rootName, const char* stem,
                int bodySlot, bool withWheels) {
  // Tested before anything is created, so a model lacking either part leaves no empty root behind
  // and the slots unchanged.
  if (!parts.body || !parts.interior) return;
  SceneObject& root = manager.scene().CreateObject(rootName);
  root.SetActive(false);
  manager.rendererCarBody[static_cast<std::size_t>(bodySlot)] = CopyPart(root, *parts.body, std::string(stem) + "Body");
  CopyPart(root, *parts.interior, std::string(stem) + "BodyInterior");
  if (!withWheels) return;
  // The slot follows the wheel's own number, so a missing wheel leaves its slot untouched without
  // shifting the later ones: wheel 2 goes to `kAudiFirstWheelSlot` + 2 even if wheel 1 is absent.
  for (std::size_t w = 0; w < parts.wheels.size(); ++w)
    if (parts.wheels[w])
      manager.wheelMeshFilter[customize::kAudiFirstWheelSlot + w] =
          CopyPart(root, *parts.wheels[w], parts.wheels[w]->object().name());
}

void FillSlots(CustomizeManager& manager, int carIndex, SceneObject& model) {
  const cars::CarParts* parts = model.GetComponent<cars::CarParts>();
  const customize::ShowroomSlots* slots = customize::SlotsOf(carIndex);
  // Either lookup can fail, for a model without CarParts or a car without slots; the car then
  // stays undressed and the other models are still handled.
  if (parts == nullptr || slots == nullptr) {
    manager.log().Error("content", "the garage cannot dress car {}: its model has no parts", carIndex);
    return;
  }
  manager.rendererCarBody[static_cast<std::size_t>(slots->body)] = parts->body;
  // Wheel w goes to `firstWheel` + w: with a `firstWheel` of 8, the third wheel (w = 2) lands in
  // slot 10.
  for (std::size_t w = 0; w < parts->wheels.size(); ++w)
    manager.wheelMeshFilter[static_cast<std::size_t>(slots->firstWheel) + w] = parts->wheels[w];
  if (carIndex == kAudiMeshesCar) HiddenBody(manager, *parts, "audiRS6", "audiRS6", customize::kAudiBodySlot, true);
  if (carIndex == kMercMeshesCar)
    HiddenBody(manager, *parts, "mercCclass", "mercCclass", customize::kMercBodySlot, false);
  // Comes last so that it sees the slots filled above, including those of a hidden body built in
  // the same call.
  manager.ShowSlots();
}

}  // namespace

ShowroomPaint BuildShowroomPaint(platform::Scene& scene, const Showroom& showroom) {
  SceneObject& holder = scene.CreateObject("CustomizeManager");
  auto& manager = holder.AddComponent<CustomizeManager>();
  // Paints and rims are set before the listener is registered, because the first model announced
  // leads straight to ShowSlots.
  manager.carBodyMat = cars::BodyPaints();
  manager.rimSetArray = cars::RimSets();
  auto& buy = holder.AddComponent<customize::CustomizeBuy>();
  buy.customizeManager = manager;
  Ref<CustomizeManager> target = manager;
  OnShowroomModelBuilt(showroom, [target](int carIndex, SceneObject& model) {
    if (target) FillSlots(*target, carIndex, model);
  });
  return {&manager, &buy};
}

void FollowShowroomStep(platform::ui::Button& step, const ShowroomPaint& paint) {
  Ref<CustomizeManager> manager = paint.manager;
  Ref<customize::CustomizeBuy> buy = paint.buy;
  // The handler holds Refs instead of the raw pointers in `paint` and tests each at the press. The
  // preview controller takes the new car first, then the purchase controller, and the two price
  // texts are refreshed after both.
  step.onClick.Add([manager, buy] {
    if (manager) manager->UpdateCarSelected();
    if (!buy) return;
    buy->UpdateCarSelectedBuy();
    buy->UpdateCarPriceText();
    buy->UpdateWheelSetPrice();
  });
}

}  // namespace content
