#include "content/ui/SpeedTicket.h"

#include <glm/vec4.hpp>

#include "content/ui/GamePictures.h"
#include "content/ui/GameWidgets.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"

namespace content::ui {

namespace {
constexpr glm::vec4 kTicketPaper{0.98f, 0.96f, 0.90f, 0.97f};
constexpr glm::vec4 kTicketRed{0.80f, 0.08f, 0.08f, 1.0f};
constexpr glm::vec4 kTicketInk{0.12f, 0.10f, 0.10f, 1.0f};
}  // namespace

platform::SceneObject& MakeSpeedCameraFlash(platform::SceneObject& canvas) {
  SceneObject& flash = MakeImage(canvas, {.name = "SpeedCameraFlash",
                                          .rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                                          .color = glm::vec4(1.0f, 1.0f, 1.0f, 0.85f),
                                          .preserveAspect = false})
                           .object();
  flash.SetActive(false);
  return flash;
}

platform::SceneObject& MakeSpeedTicket(platform::SceneObject& canvas, const std::string& name, std::int32_t fine) {
  // Under the crash counter and the sensors' gauge, clear of the corner map and the wallet.
  SceneObject& ticket = MakePanel(canvas, {.name = name,
                                           .rect = {.anchor = Anchor::Top, .position = {0, 300}, .size = {620, 330}},
                                           .color = kTicketPaper,
                                           .cornerRadius = 28.0f,
                                           .raycastTarget = false})
                            .object();
  SceneObject& band = MakePanel(ticket, {.name = name + "Band",
                                         .rect = {.anchor = Anchor::Top, .position = {0, 16}, .size = {588, 120}},
                                         .color = kTicketRed,
                                         .cornerRadius = 20.0f,
                                         .raycastTarget = false})
                          .object();
  MakeImage(band, {.name = name + "Icon",
                   .rect = {.anchor = Anchor::Left, .position = {26, 0}, .size = {92, 92}},
                   .sprite = CameraIcon()});
  MakeLabel(band, {.name = name + "Title",
                   .rect = {.anchor = Anchor::Center, .position = {50, 0}, .size = {440, 100}},
                   .text = "SPEEDING",
                   .fontSize = 72,
                   .wrap = false});
  MakeLabel(ticket, {.name = name + "Fine",
                     .rect = {.anchor = Anchor::Bottom, .position = {0, -40}, .size = {560, 150}},
                     .text = "-" + std::to_string(fine) + " <sprite=0>",
                     .fontSize = 110,
                     .color = kTicketInk,
                     .wrap = false,
                     .spriteSet = CurrencySprites()});
  ticket.SetActive(false);
  return ticket;
}

}  // namespace content::ui
