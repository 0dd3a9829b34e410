/*
 * Carries out each screen change of the garage as one call of Switch, with a list of objects to
 * show and a list to hide. The current panel is not recorded anywhere but in the objects' active
 * flags, so a new panel has to be added to the hide lists of the others.
 */
#include "customize/CustomizeButtonManager.h"

#include <initializer_list>

namespace customize {

namespace {

using Objects = std::initializer_list<const platform::Ref<platform::SceneObject>*>;

// Shows the first list and hides the second; a missing object is skipped.
void Switch(Objects show, Objects hide) {
  // Showing comes first, so an object named in both lists would end up hidden.
  for (const auto* object : show)
    if (*object) (*object)->SetActive(true);
  for (const auto* object : hide)
    if (*object) (*object)->SetActive(false);
}

}  // namespace

void CustomizeButtonManager::Start() { Switch({}, {&carCustomizationUI}); }

void CustomizeButtonManager::ShowCarCustomization() { Switch({&carCustomizationUI}, {&carSelectorUI}); }

void CustomizeButtonManager::BackButton() {
  Switch({&carSelectorUI},
         {&carCustomizationUI, &colorBackground, &rimBackground, &brakeCaliperBackground, &buyButton});
}

void CustomizeButtonManager::colorBackGroundShow() {
  Switch({&colorBackground, &changeLicensePlateButton, &buyButton},
         {&rimBackground, &brakeCaliperBackground, &licensePlateBackground, &licensePlateUIMenu, &buyRimButton});
}

void CustomizeButtonManager::rimBackGroundShow() {
  Switch({&rimBackground, &changeLicensePlateButton, &buyRimButton},
         {&colorBackground, &brakeCaliperBackground, &licensePlateBackground, &licensePlateUIMenu, &buyButton});
}

// This panel has no buy control, so those of the colour and rim panels are both hidden.
void CustomizeButtonManager::brakeCaliperBackGroundShow() {
  Switch({&brakeCaliperBackground, &changeLicensePlateButton},
         {&rimBackground, &colorBackground, &licensePlateBackground, &licensePlateUIMenu, &buyButton, &buyRimButton});
}

void CustomizeButtonManager::licensePlateBackGroundShow() {
  Switch({&licensePlateBackground, &changeLicensePlateButton},
         {&brakeCaliperBackground, &rimBackground, &colorBackground, &licensePlateUIMenu, &buyButton, &buyRimButton});
}

void CustomizeButtonManager::ChangeLicensePlateButton() {
  Switch({&licensePlateUIMenu}, {&changeLicensePlateButton, &buyButton, &buyRimButton});
}

// Brings back the button that opened the editor, but not the buy controls hidden with it; those
// return when the colour or rim panel is opened.
void CustomizeButtonManager::LicensePlateExitButton() { Switch({&changeLicensePlateButton}, {&licensePlateUIMenu}); }

}  // namespace customize
