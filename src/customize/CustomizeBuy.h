#pragma once
// CustomizeBuy: the garage's purchase of body colours and rim sets, 5 rubies each, for every car
// separately. It buys what the CustomizeManager on the same object previews on the car on show:
// records the ownership and the new choice and takes the price as one saved change, hides the item's
// price label, and plays the not-enough-rubies notice when the balance is short. Nothing is free,
// not even the colour and rim set a car wears from the start. The price labels are shown exactly
// while the car on show does not own their item.

#include <array>
#include <cstdint>
#include <string>

#include "customize/CustomizeManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "state/Families.h"

namespace customize {

inline constexpr std::int32_t kItemPriceRubies = 5;
inline constexpr const char* kNotEnoughRubiesClip = "YouDontHaveEnoughRubiesAnim";

class CustomizeBuy : public platform::Behaviour {
 public:
  std::int32_t carSelected = 0;  // the car on show
  std::int32_t moneyAmount = 0;
  std::int32_t rubiesAmount = 0;  // what the purchase test reads
  platform::Ref<platform::ui::Text> moneyAmountText;
  platform::Ref<platform::ui::Text> rubiesAmountText;
  platform::Ref<platform::anim::Animation> rubiesAnimObj;  // holds kNotEnoughRubiesClip
  // The preview controller whose colorSelected / rimSelected are bought; the one on this object when
  // left empty.
  platform::Ref<CustomizeManager> customizeManager;
  // Copies of the ownership keys, [car index - 1][colour number] and [car index - 1][rim number].
  std::array<std::array<std::int32_t, state::kColourCount>, state::kCarCount> isColorSold{};
  std::array<std::array<std::int32_t, state::kRimSetCount>, state::kCarCount> isRimSold{};

  // Price labels, by colour number.
  platform::Ref<platform::SceneObject> blueCarPriceText;
  platform::Ref<platform::SceneObject> greenCarPriceText;
  platform::Ref<platform::SceneObject> redCarPriceText;
  platform::Ref<platform::SceneObject> yellowCarPriceText;
  platform::Ref<platform::SceneObject> blackCarPriceText;
  platform::Ref<platform::SceneObject> whiteCarPriceText;
  platform::Ref<platform::SceneObject> orangeCarPriceText;
  platform::Ref<platform::SceneObject> grayCarPriceText;
  // Price labels of rim sets 1..6.
  platform::Ref<platform::SceneObject> wheelSet1PriceText;
  platform::Ref<platform::SceneObject> wheelSet2PriceText;
  platform::Ref<platform::SceneObject> wheelSet3PriceText;
  platform::Ref<platform::SceneObject> wheelSet4PriceText;
  platform::Ref<platform::SceneObject> wheelSet5PriceText;
  platform::Ref<platform::SceneObject> wheelSet6PriceText;

  // Buy the previewed colour / rim set for the car on show; does nothing when none is previewed, no
  // valid car is on show or the car owns it already.
  void BuyBodyColor();
  void BuyRim();
  // The charge: takes the price from the stored balance and shows the new one.
  void UpdateRubiesText();
  void YouDontHaveEnoughRubiesPlay();
  // Each label visible exactly while the car on show does not own its item; a car index outside
  // 1..26 changes nothing.
  void UpdateCarPriceText();
  void UpdateWheelSetPrice();
  // Re-reads the car on show; to run after every change of it, before the label refreshes.
  void UpdateCarSelectedBuy();
  // Erases every saved key: all progress, balances, purchases and settings. Refreshes nothing.
  void EraseSavedState();

  // The price-label fields by colour number and by rim number, for the labels and for a screen that
  // sets them.
  using Label = platform::Ref<platform::SceneObject> CustomizeBuy::*;
  static const std::array<Label, state::kColourCount> kColourLabels;
  static const std::array<Label, state::kRimSetCount> kRimLabels;

 protected:
  void Start() override;

 private:
  CustomizeManager* Manager();
  // The guarded purchase shared by both items: true when it bought.
  bool Buy(std::int32_t& owned, const std::string& ownedKey, const std::string& chosenKey, std::int32_t choice);
  void ShowRubies();
};

}  // namespace customize
