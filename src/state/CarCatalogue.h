#pragma once
// The fixed catalogue of the game's 26 cars, addressed by car index 1..26. The row order is the
// showroom's browsing order. Sold keys and customisation stems are fragments of saved keys: their
// letters are a stored-data format and must never be normalised.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "state/Families.h"

namespace state {

// Shown by the shop's price label for every owned car, and always for car 1.
inline constexpr std::string_view kOwnedPriceLabel = "OWNED";

struct CarEntry {
  int index;                    // car index, 1..26
  std::string_view modelName;   // what the index stands for; the on-screen name is scene content
  std::string_view soldKey;     // the whole car-ownership key
  std::string_view stem;        // fragment of the colour, rim, chosen-colour and chosen-rim keys
  std::int32_t price;           // money charged by a purchase
  std::string_view priceLabel;  // shop label while not owned
  std::string_view specsOperation;
  std::string_view fuelText;
  std::string_view powerText;
  std::string_view torqueText;
  std::string_view yearText;
  // Written before the texts; empty means the label keeps whatever size it last had.
  std::optional<int> fuelFontSize;
  std::string_view showroomField;  // model field of the showroom
  std::string_view drivingField;   // car template field of the driving-scene spawner
};

// All rows, in car-index order: AllCars()[i].index == i + 1.
std::span<const CarEntry> AllCars();

// The row of `carIndex`, or null outside 1..26 (stored indices are not trusted).
const CarEntry* FindCar(int carIndex);

}  // namespace state
