/*
 * Holds the car catalogue as one constant table, built at compile time, and serves it whole
 * through AllCars or one row at a time through FindCar. A row's position is its car index minus
 * one, and a compile-time check enforces this, so lookup needs no search. The price label is typed
 * by hand and not derived from the price, so a new price means editing both. The last two columns
 * are not always the same text: rows 9 and 11 spell them differently, so neither can stand in for
 * the other.
 */
#include "state/CarCatalogue.h"

#include <array>

namespace state {
namespace {

using std::nullopt;

// clang-format off
constexpr std::array<CarEntry, kCarCount> kCars{{
    // #  model                           sold key                      stem               price   price label             specs operation            fuel           power  torque    year    font     showroom field          driving-scene field
    {1,  "Abarth 500",                   "isAbarth500Sold",            "Abarth500",       20000,  kOwnedPriceLabel,       "SpecsAbarth500",          "PETROL",      "180", "250 Nm", "2015", nullopt, "Abarth500",            "Abarth500"},
    {2,  "Audi RS6 (2019)",              "isAudiRS62019Sold",          "AudiRS62019",     210000, "210.000 <sprite=0>",   "SpecsAudiRS62019",        "PETROL",      "600", "800 Nm", "2019", nullopt, "audiRS62019",          "audiRS62019"},
    {3,  "Dodge Challenger",             "isDodgeChallengerSold",      "DodgeChallenger", 145000, "145.000 <sprite=0>",   "SpecsDodgeChallenger",    "PETROL",      "797", "957 Nm", "2020", nullopt, "dodgeChallenger",      "dodgeChallenger"},
    {4,  "BMW X6 M",                     "isBmwX6MSold",               "X6M",             240000, "240.000 <sprite=0>",   "SpecsBmwX6M",             "PETROL",      "567", "750 Nm", "2020", nullopt, "bmwX6M",               "bmwX6M"},
    {5,  "Audi Q7",                      "isAudiQ7Sold",               "Q7",              120000, "120.000 <sprite=0>",   "SpecsAudiQ7",             "DIESEL",      "272", "600 Nm", "2018", nullopt, "audiQ7",               "audiQ7"},
    {6,  "Ferrari 458 Speciale",         "isFerrari458SpecialeSold",   "458Speciale",     560000, "560.000 <sprite=0>",   "SpecsFerrari458Speciale", "PETROL",      "597", "540 Nm", "2014", nullopt, "ferrari458Speciale",   "ferrari458Speciale"},
    {7,  "Ford Mustang GT",              "isFordMustangGTSold",        "FordMustangGT",   135000, "135.000 <sprite=0>",   "SpecsFordMustangGT",      "PETROL",      "435", "542 Nm", "2017", nullopt, "fordMustangGT",        "fordMustangGT"},
    {8,  "Audi Q8",                      "isAudiQ8Sold",               "AudiQ8",          260000, "260.000 <sprite=0>",   "SpecsAudiQ8",             "PETROL",      "282", "600 Nm", "2019", nullopt, "audiQ8",               "audiQ8"},
    {9,  "Mercedes-AMG E-Class sedan",   "isEclassSold",               "EClass",          90000,  "90.000 <sprite=0>",    "SpecsMercEclass",         "PETROL",      "603", "850 Nm", "2019", nullopt, "mercEclassAMgSEDAN",   "mercedesEclassAMgSEDAN"},
    {10, "Audi S3 (2016)",               "isAudiS3Sold",               "S3",              70000,  "70.000 <sprite=0>",    "SpecsAudiS3",             "PETROL",      "292", "280 Nm", "2016", nullopt, "audiS32016",           "audiS32016"},
    {11, "Mercedes-AMG GLE",             "isMercGleSold",              "GLE",             150000, "150.000 <sprite=0>",   "SpecsMercGle",            "PETROL",      "557", "700 Nm", "2018", nullopt, "mercgleAmg",           "mercgleAMG"},
    {12, "BMW i8",                       "isBmwI8Sold",                "I8",              130000, "130.000 <sprite=0>",   "SpecsBmwI8",              "PETROL",      "368", "570 Nm", "2018", 16,      "bmwI8",                "bmwI8"},
    {13, "Tesla Model X",                "isModelXSold",               "ModelX",          95000,  "95.000 <sprite=0>",    "SpecsModelX",             "ELECTRICITY", "N/A", "N/A",    "2020", 10,      "teslaModelX",          "teslaModelX"},
    {14, "Volkswagen Golf GTI",          "isGolfGTISold",              "GTI",             50000,  "50.000 <sprite=0>",    "SpecsGolfGTI",            "PETROL",      "230", "350 Nm", "2014", 16,      "VwGolfGTI",            "VwGolfGTI"},
    {15, "Mercedes-Benz V-Class (Vito)", "isVitoSold",                 "Vito",            50000,  "50.000 <sprite=0>",    "SpecsVito",               "DIESEL",      "136", "330 Nm", "2018", 16,      "MercVClass",           "MercVClass"},
    {16, "Mercedes-AMG GT 63 S",         "isAMGGT63Sold",              "GT63Amg",         135000, "135.000 <sprite=0>",   "SpecsAmgGT63S",           "PETROL",      "585", "800 Nm", "2018", nullopt, "Mercedes63GTAmg",      "Mercedes63GTAmg"},
    {17, "Mercedes A-Class",             "isAClassSold",               "AClass",          80000,  "80.000 <sprite=0>",    "SpecsAClass",             "PETROL",      "381", "475 Nm", "2018", nullopt, "MercedesAClass",       "MercedesAClass"},
    {18, "Audi RS5",                     "isAudiRS5Sold",              "RS5",             110000, "110.000 <sprite=0>",   "SpecsAudiRS5",            "PETROL",      "450", "600 Nm", "2020", nullopt, "AudiRS5",              "AudiRS5"},
    {19, "Lamborghini Huracán",          "isLamborghiniHuracanSold",   "Huracan",         300000, "300.000 <sprite=0>",   "SpecsLamborghiniHuracan", "PETROL",      "610", "560 Nm", "2016", nullopt, "LamborghiniHuracan",   "LamborghiniHuracan"},
    {20, "Audi R8 (2019)",               "isAudiR8Sold",               "R8",              270000, "270.000 <sprite=0>",   "SpecsAudiR82019",         "PETROL",      "570", "560 Nm", "2019", nullopt, "AudiR8",               "AudiR8"},
    {21, "Mercedes-AMG GT R",            "isAMGGTRSold",               "AMGGTR",          290000, "290.000 <sprite=0>",   "SpecsAMGGTR",             "PETROL",      "585", "700 Nm", "2019", nullopt, "MercedesAMGGTR",       "MercedesAMGGTR"},
    {22, "Lamborghini Urus",             "isLamborghiniUrusSold",      "Urus",            320000, "320.000 <sprite=0>",   "SpecsLamborghiniUrus",    "PETROL",      "650", "850 Nm", "2020", nullopt, "LamborghiniUrus",      "LamborghiniUrus"},
    {23, "Porsche Macan",                "isPorscheMacanSold",         "Macan",           140000, "140.000 <sprite=0>",   "SpecsPorscheMacan",       "PETROL",      "252", "370 Nm", "2018", 16,      "PorscheMacan",         "PorscheMacan"},
    {24, "Tesla Model S",                "isModelSSold",               "ModelS",          70000,  "70.000 <sprite=0>",    "SpecsModelS",             "ELECTRICITY", "N/A", "N/A",    "2015", 10,      "TeslaModelS",          "TeslaModelS"},
    {25, "BMW M8",                       "isBmwM8Sold",                "M8",              190000, "190.000 <sprite=0>",   "SpecsBmwM8",              "PETROL",      "600", "750 Nm", "2019", 16,      "BmwM8",                "BmwM8"},
    {26, "BMW X4",                       "isBmwX4Sold",                "X4",              135000, "135.000 <sprite=0>",   "SpecsBmwX4",              "DIESEL",      "231", "500 Nm", "2018", nullopt, "BmwX4",                "BmwX4"},
}};
// clang-format on

// FindCar addresses rows by position, so each row must sit at its own index.
constexpr bool RowsAreInIndexOrder() {
  // Runs in the compiler, which is possible because the table and its rows are constexpr; it costs
  // nothing when the game runs.
  for (std::size_t i = 0; i < kCars.size(); ++i) {
    // Positions count from 0 and car indexes from 1, so the row at position 4 must carry index 5.
    // A duplicate or a gap is caught as well: indexes 1, 2, 2, 4 fail at position 2, where 3 is
    // expected.
    if (kCars[i].index != static_cast<int>(i) + 1) return false;
  }
  // Getting here proves that each index from 1 to the table's size occurs exactly once.
  return true;
}
// Stops the build when a row is moved, inserted or removed without renumbering. Without it FindCar
// would still return a row, but it could be another car's, with that car's price and sold key, and
// nothing would show the mix-up at run time. The range in the message is plain text and has to be
// edited by hand if the number of cars changes.
static_assert(RowsAreInIndexOrder(), "catalogue rows must be in car-index order 1..26");

}  // namespace

// A read-only view of the table itself, with no copy made. The table lives as long as the program,
// so the span and pointers to its rows may be kept. Rows come in car-index order, so a caller
// walking the span by position must add 1 to get the car index.
std::span<const CarEntry> AllCars() { return kCars; }

// Takes the one-based car index, not a position in AllCars. The result points into the constant
// table, so the caller does not own it and must not free it, and two calls with the same index
// give the same pointer. An index outside the catalogue gives null, which callers have to check
// before using the row.
const CarEntry* FindCar(int carIndex) {
  // Tested while the index is still signed: 0 or a negative number would turn into a huge position
  // in the cast below and read far outside the table. With 26 cars, 0 and 27 give null while 1 and
  // 26 pass.
  if (carIndex < 1 || carIndex > kCarCount) return nullptr;
  // Index 1 reads position 0 and index 26 reads position 25, the last row.
  return &kCars[static_cast<std::size_t>(carIndex - 1)];
}

}  // namespace state
