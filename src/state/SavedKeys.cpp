/*
 * Builds the text of the per-car saved keys and two lists: the whole key schema and the
 * first-start values. The per-car builders look the car up with FindCar and give an empty string
 * when there is no such row. Each list is built on its first call and handed out by reference
 * afterwards. WriteFirstStartDefaults walks the second list inside one store transaction.
 */
#include "state/SavedKeys.h"

#include <initializer_list>
#include <type_traits>
#include <variant>

#include "platform/prefs/PrefStore.h"
#include "state/CarCatalogue.h"

namespace state {
namespace {

// Stems in the order the first-start initialisation writes their chosen colour; this order is not
// the catalogue's, so it is kept as its own list.
// clang-format off
constexpr std::array<std::string_view, kCarCount> kFirstStartColourOrder{
    "Q7",   "EClass", "S3",     "GLE",       "I8",          "ModelX",          "GTI",
    "Vito", "GT63Amg", "AClass", "RS5",      "Huracan",     "R8",              "AMGGTR",
    "Urus", "Macan",  "ModelS", "M8",        "X4",          "Abarth500",       "AudiRS62019",
    "DodgeChallenger", "X6M",   "458Speciale", "FordMustangGT", "AudiQ8"};
// clang-format on

constexpr std::string_view kFirstStartLicensePlate = "LX2740";
constexpr std::int32_t kFirstStartCar = 1;
constexpr std::int32_t kHighGraphics = 3;

// Joins the parts in order with no separator: "is", "Gray", "EClass", "Sold" gives
// "isGrayEClassSold".
std::string Concat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

// Takes a stem, not a car index, because the first-start list walks stems in its own order;
// ChosenColorKey uses it too, so both spell the key alike.
std::string ChosenColorKeyForStem(std::string_view stem) { return Concat({"chosenColor", stem}); }

}  // namespace

std::string CarSoldKey(int carIndex) {
  // The sold key comes whole from the catalogue because its letters can differ from the stem, as
  // in "isAMGGT63Sold" beside the stem "GT63Amg".
  const CarEntry* car = FindCar(carIndex);
  return car ? std::string(car->soldKey) : std::string();
}

std::string ColorSoldKey(int carIndex, int colourNumber) {
  const CarEntry* car = FindCar(carIndex);
  // The range test must come before the array access: a negative number cast to size_t would index
  // far past the end. Colour 7 gives "Gray", 8 gives an empty string.
  if (!car || colourNumber < 0 || colourNumber >= kColourCount) return {};
  return Concat({"is", kColourWords[static_cast<std::size_t>(colourNumber)], car->stem, "Sold"});
}

std::string RimSoldKey(int carIndex, int rimNumber) {
  const CarEntry* car = FindCar(carIndex);
  if (!car || rimNumber < 0 || rimNumber >= kRimSetCount) return {};
  // Rim numbers count from 0 but the set names from 1, so rim 0 yields "RimSet1" and rim 5
  // "RimSet6".
  return Concat({"is", kRimSetNames[static_cast<std::size_t>(rimNumber)], car->stem, "Sold"});
}

std::string ChosenColorKey(int carIndex) {
  const CarEntry* car = FindCar(carIndex);
  return car ? ChosenColorKeyForStem(car->stem) : std::string();
}

std::string ChosenRimKey(int carIndex) {
  const CarEntry* car = FindCar(carIndex);
  return car ? Concat({"chosenRim", car->stem}) : std::string();
}

const std::vector<std::string>& AllKeys() {
  // A function-local static is initialised once, even with concurrent first calls, so the returned
  // reference stays valid until program exit. The total is 22 + 26 + 26*8 + 26*6 + 26 + 26 + 4 =
  // 468 keys.
  static const std::vector<std::string> all = [] {
    std::vector<std::string> out(kGameWideKeys.begin(), kGameWideKeys.end());
    for (int car = 1; car <= kCarCount; ++car) out.push_back(CarSoldKey(car));
    for (int car = 1; car <= kCarCount; ++car) {
      for (int colour = 0; colour < kColourCount; ++colour) out.push_back(ColorSoldKey(car, colour));
    }
    for (int car = 1; car <= kCarCount; ++car) {
      for (int rim = 0; rim < kRimSetCount; ++rim) out.push_back(RimSoldKey(car, rim));
    }
    for (int car = 1; car <= kCarCount; ++car) out.push_back(ChosenColorKey(car));
    for (int car = 1; car <= kCarCount; ++car) out.push_back(ChosenRimKey(car));
    out.insert(out.end(), kExtraCustomisationKeys.begin(), kExtraCustomisationKeys.end());
    return out;
  }();
  return all;
}

const std::vector<DefaultWrite>& FirstStartDefaults() {
  static const std::vector<DefaultWrite> defaults = [] {
    std::vector<DefaultWrite> out{
        {std::string(keys::theLicensePlate), std::string(kFirstStartLicensePlate)},
        {std::string(keys::carSel), kFirstStartCar},
        {std::string(keys::carSelect), kFirstStartCar},
        {std::string(keys::graphicsSelected), kHighGraphics},
        {std::string(keys::sliderPedalsON), std::int32_t{1}},
        {std::string(keys::chosenColorAudi), std::int32_t{kRedColour}},
        {std::string(keys::chosenColorMerc), std::int32_t{kRedColour}},
    };
    // Adds one red default per stem, so the list holds 7 + 26 = 33 writes.
    for (std::string_view stem : kFirstStartColourOrder) {
      out.push_back({ChosenColorKeyForStem(stem), std::int32_t{kRedColour}});
    }
    return out;
  }();
  return defaults;
}

void WriteFirstStartDefaults(platform::PrefStore& store) {
  platform::PrefStore::Transaction change(store);
  for (const DefaultWrite& write : FirstStartDefaults()) {
    // The type held by the variant picks the setter, which is why the integer defaults are spelled
    // as std::int32_t. Anything that is neither that nor float goes to SetString.
    std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::int32_t>) {
            store.SetInt(write.key, value);
          } else if constexpr (std::is_same_v<T, float>) {
            store.SetFloat(write.key, value);
          } else {
            store.SetString(write.key, value);
          }
        },
        write.value);
  }
  // Reached only after every default has been written, so the whole set is committed together.
  change.Commit();
}

}  // namespace state
