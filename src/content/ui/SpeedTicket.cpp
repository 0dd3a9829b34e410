/*
 * Builds two HUD pieces for a speeding event, a translucent white image and a red-banded fine
 * card, and hands each back switched off. Nothing here shows them or takes them down again, so the
 * caller must keep the returned reference and activate the object itself.
 */
#include "content/ui/SpeedTicket.h"

#include <glm/vec4.hpp>

#include "content/ui/GamePictures.h"
#include "content/ui/GameWidgets.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"

namespace content::ui {

namespace {
constexpr glm::vec4 kTicketRed{0.80f, 0.08f, 0.08f, 1.0f};
}  // namespace

platform::SceneObject& MakeSpeedCameraFlash(platform::SceneObject& canvas) {
  // Stretch anchoring with a zero size adds nothing to the parent's own extent, so the image
  // matches the canvas.
  SceneObject& flash = MakeImage(canvas, {.name = "SpeedCameraFlash",
                                          .rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                                          .color = glm::vec4(1.0f, 1.0f, 1.0f, 0.85f),
                                          .preserveAspect = false})
                           .object();
  flash.SetActive(false);
  return flash;
}

platform::SceneObject& MakeSpeedTicket(platform::SceneObject& canvas, const std::string& name, std::int32_t fine) {
  SceneObject& ticket = MakeFineCard(
      canvas, {.name = name, .title = "SPEEDING", .bandColour = kTicketRed, .icon = CameraIcon(), .fine = fine});
  ticket.SetActive(false);
  return ticket;
}

}  // namespace content::ui
