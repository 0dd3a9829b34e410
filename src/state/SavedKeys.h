#pragma once
// The saved-state key schema: every key the game reads or writes in the PrefStore. Key letters are a
// stored-data format, case-sensitive and bound exactly as written, irregularities included
// (`isEclassSold` next to `isGrayEClassSold`, `isAMGGT63Sold` next to `chosenColorGT63Amg`).
// Per-car keys are formed from the car catalogue's sold keys and customisation stems.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefStore.h"
#include "state/Families.h"

namespace state {

// Constant names equal the key text.
namespace keys {

inline constexpr std::string_view MoneyAmount = "MoneyAmount";
inline constexpr std::string_view RubiesAmount = "RubiesAmount";
inline constexpr std::string_view carSel = "carSel";            // car spawned in driving scenes
inline constexpr std::string_view carSelect = "carSelect";      // car last chosen in the garage
inline constexpr std::string_view carSelected = "carSelected";  // car the showroom shows
inline constexpr std::string_view oldCarSel = "oldCarSel";
inline constexpr std::string_view isDoingTestDrive = "isDoingTestDrive";
inline constexpr std::string_view canActivateTestDriveUI = "canActivateTestDriveUI";
inline constexpr std::string_view graphicsSelected = "graphicsSelected";
inline constexpr std::string_view graphicsDropdownValue = "graphicsDropdownValue";
inline constexpr std::string_view inputSelected = "inputSelected";
inline constexpr std::string_view sliderPedalsSelected = "sliderPedalsSelected";
inline constexpr std::string_view sliderPedalsON = "sliderPedalsON";
inline constexpr std::string_view soundSelected = "soundSelected";
inline constexpr std::string_view lastVolume = "lastVolume";
inline constexpr std::string_view volume = "volume";  // the only float key
inline constexpr std::string_view Muted = "Muted";
inline constexpr std::string_view hasRated = "hasRated";
inline constexpr std::string_view isTutorialPopUpShown = "isTutorialPopUpShown";
inline constexpr std::string_view theLicensePlate = "theLicensePlate";  // the only string key
inline constexpr std::string_view u = "u";                              // showroom start-up scratch value
inline constexpr std::string_view a = "a";                              // showroom start-up scratch flag

// Read by the customisation screens but outside the per-car families: the first three belong to two
// body models no car index reaches, the last is car 11's brake-caliper choice.
inline constexpr std::string_view chosenColorAudi = "chosenColorAudi";
inline constexpr std::string_view chosenColorMerc = "chosenColorMerc";
inline constexpr std::string_view chosenRimAudi = "chosenRimAudi";
inline constexpr std::string_view chosenCaliperGLE = "chosenCaliperGLE";

// The further settings of the settings screen.
inline constexpr std::string_view musicVolume = "musicVolume";            // float, dB of the music group
inline constexpr std::string_view effectsVolume = "effectsVolume";        // float, dB of the effects group
inline constexpr std::string_view parkingSensorsOn = "parkingSensorsOn";  // int, 1 on (or missing), 0 off
inline constexpr std::string_view trafficDensity = "trafficDensity";      // int, 0 off, 1 low, 2 normal (or missing)
inline constexpr std::string_view inputBindings = "inputBindings";        // string, the remapped action table

// The accessibility and comfort settings. Ints unless said; a missing key is the default.
inline constexpr std::string_view colourSafePalette = "colourSafePalette";      // 1 on, 0 (or missing) off
inline constexpr std::string_view uiScalePercent = "uiScalePercent";            // 80..150 in tens, 100 if missing
inline constexpr std::string_view oneHandedLayout = "oneHandedLayout";          // 1 on, 0 (or missing) off
inline constexpr std::string_view oneHandedSide = "oneHandedSide";              // 0 (or missing) left, 1 right
inline constexpr std::string_view handbrakeHold = "handbrakeHold";              // 1 held, 0 (or missing) toggled
inline constexpr std::string_view reducedCameraMotion = "reducedCameraMotion";  // 1 on, 0 (or missing) off
inline constexpr std::string_view subtitlesOn = "subtitlesOn";                  // 1 on, 0 (or missing) off
inline constexpr std::string_view controllerRumbleOn = "controllerRumbleOn";    // 0 off, 1 (or missing) on

}  // namespace keys

// clang-format off
inline constexpr std::array<std::string_view, 22> kGameWideKeys{
    keys::MoneyAmount, keys::RubiesAmount, keys::carSel, keys::carSelect, keys::carSelected,
    keys::oldCarSel, keys::isDoingTestDrive, keys::canActivateTestDriveUI, keys::graphicsSelected,
    keys::graphicsDropdownValue, keys::inputSelected, keys::sliderPedalsSelected,
    keys::sliderPedalsON, keys::soundSelected, keys::lastVolume, keys::volume, keys::Muted,
    keys::hasRated, keys::isTutorialPopUpShown, keys::theLicensePlate, keys::u, keys::a,
};
// clang-format on

inline constexpr std::array<std::string_view, 4> kExtraCustomisationKeys{keys::chosenColorAudi, keys::chosenColorMerc,
                                                                         keys::chosenRimAudi, keys::chosenCaliperGLE};

// Colour number (the value of a chosen-colour key) -> the word inside the colour-ownership keys.
inline constexpr std::array<std::string_view, kColourCount> kColourWords{"Blue",  "Green", "Red",    "Yellow",
                                                                         "Black", "White", "Orange", "Gray"};
inline constexpr int kRedColour = 2;

// Rim number (the value of a chosen-rim key) 0..5 -> rim set 1..6 inside the rim-ownership keys.
inline constexpr std::array<std::string_view, kRimSetCount> kRimSetNames{"RimSet1", "RimSet2", "RimSet3",
                                                                         "RimSet4", "RimSet5", "RimSet6"};

// Per-car keys. Arguments come from the store and are not trusted: a car index outside 1..26, a
// colour number outside 0..7 or a rim number outside 0..5 yields an empty string, which names no key
// of the schema; callers treat it as "no such item".
std::string CarSoldKey(int carIndex);                      // e.g. "isEclassSold"
std::string ColorSoldKey(int carIndex, int colourNumber);  // "is" + colour + stem + "Sold"
std::string RimSoldKey(int carIndex, int rimNumber);       // "isRimSet" + (n + 1) + stem + "Sold"
std::string ChosenColorKey(int carIndex);                  // "chosenColor" + stem
std::string ChosenRimKey(int carIndex);                    // "chosenRim" + stem

// Every key of the schema, each once: 22 game-wide, 442 per-car, 4 extra customisation keys.
const std::vector<std::string>& AllKeys();

struct DefaultWrite {
  std::string key;
  platform::PrefStore::Value value;
};

// The first-start initialisation, in write order. It deliberately leaves out both balances,
// `carSelected`, every ownership flag and every chosen-rim key: it runs again on each menu start
// until the tutorial prompt is answered, so it must not take away anything the player has earned.
const std::vector<DefaultWrite>& FirstStartDefaults();

// Writes FirstStartDefaults() to `store`, in order.
void WriteFirstStartDefaults(platform::PrefStore& store);

}  // namespace state
