/*
 * Checks the car table from both sides: AllCars() gives the rows in order, and FindCar() reaches
 * one row by its number, counted from 1. Some tests pin exact values for chosen cars, while others
 * run over the whole table to test rules between columns, such as price against label or sold key
 * against stem. The two helpers below rebuild or check number texts without using the code under
 * test. The tests share no state, so they can run in any order.
 */
#include "state/CarCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace state {
namespace {

// Works from the right, so an inserted dot does not shift the places still to come: 1234567
// becomes 1234.567 and then 1.234.567. Amounts must not be negative, because a minus sign would be
// counted as a digit.
std::string WithDotThousands(std::int32_t amount) {
  std::string digits = std::to_string(amount);
  // The size is made signed before 3 is taken off; for a two-digit amount pos is then -1 and the
  // loop is skipped. Stopping at 0 keeps 135000 from getting a leading dot.
  for (int pos = static_cast<int>(digits.size()) - 3; pos > 0; pos -= 3) {
    digits.insert(static_cast<std::size_t>(pos), ".");
  }
  return digits;
}

// Empty text is refused explicitly because all_of is true for an empty range. A sign, a space or a
// decimal point also fails.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TEST(CarCatalogue, RowsAreAddressedByCarIndex) {
  // Must be an ASSERT: the loop indexes the table by position, which is only valid once the size
  // is known.
  ASSERT_EQ(AllCars().size(), 26u);
  for (int index = 1; index <= kCarCount; ++index) {
    const CarEntry* car = FindCar(index);
    ASSERT_NE(car, nullptr) << index;
    EXPECT_EQ(car->index, index);
    // Compares addresses, so FindCar() has to return the row inside the table and not an equal
    // copy.
    EXPECT_EQ(car, &AllCars()[static_cast<std::size_t>(index - 1)]);
  }
  // 0 and 27 lie just outside the valid range. INT_MIN catches a lookup that subtracts 1 before it
  // checks the range, since that subtraction would overflow.
  for (int bad : {0, -1, 27, INT_MIN, INT_MAX}) EXPECT_EQ(FindCar(bad), nullptr) << bad;
}

// Rows picked for their irregular letters: mismatched sold key and stem, differing scene fields,
// the electric cars, a non-ASCII model name.
TEST(CarCatalogue, SampleRowsKeepTheirExactTexts) {
  // The values are given by position, so a field added to or moved within CarEntry means these
  // rows must be changed in step.
  const std::vector<CarEntry> expected{
      {1, "Abarth 500", "isAbarth500Sold", "Abarth500", 20000, "OWNED", "SpecsAbarth500", "PETROL", "180", "250 Nm",
       "2015", std::nullopt, "Abarth500", "Abarth500"},
      {9, "Mercedes-AMG E-Class sedan", "isEclassSold", "EClass", 90000, "90.000 <sprite=0>", "SpecsMercEclass",
       "PETROL", "603", "850 Nm", "2019", std::nullopt, "mercEclassAMgSEDAN", "mercedesEclassAMgSEDAN"},
      {11, "Mercedes-AMG GLE", "isMercGleSold", "GLE", 150000, "150.000 <sprite=0>", "SpecsMercGle", "PETROL", "557",
       "700 Nm", "2018", std::nullopt, "mercgleAmg", "mercgleAMG"},
      {13, "Tesla Model X", "isModelXSold", "ModelX", 95000, "95.000 <sprite=0>", "SpecsModelX", "ELECTRICITY", "N/A",
       "N/A", "2020", 10, "teslaModelX", "teslaModelX"},
      {16, "Mercedes-AMG GT 63 S", "isAMGGT63Sold", "GT63Amg", 135000, "135.000 <sprite=0>", "SpecsAmgGT63S", "PETROL",
       "585", "800 Nm", "2018", std::nullopt, "Mercedes63GTAmg", "Mercedes63GTAmg"},
      {19, "Lamborghini Huracán", "isLamborghiniHuracanSold", "Huracan", 300000, "300.000 <sprite=0>",
       "SpecsLamborghiniHuracan", "PETROL", "610", "560 Nm", "2016", std::nullopt, "LamborghiniHuracan",
       "LamborghiniHuracan"},
      {20, "Audi R8 (2019)", "isAudiR8Sold", "R8", 270000, "270.000 <sprite=0>", "SpecsAudiR82019", "PETROL", "570",
       "560 Nm", "2019", std::nullopt, "AudiR8", "AudiR8"},
      {24, "Tesla Model S", "isModelSSold", "ModelS", 70000, "70.000 <sprite=0>", "SpecsModelS", "ELECTRICITY", "N/A",
       "N/A", "2015", 10, "TeslaModelS", "TeslaModelS"},
      {26, "BMW X4", "isBmwX4Sold", "X4", 135000, "135.000 <sprite=0>", "SpecsBmwX4", "DIESEL", "231", "500 Nm", "2018",
       std::nullopt, "BmwX4", "BmwX4"},
  };
  // Fields are compared one at a time so that a failure names the column, and the trace adds the
  // car's number.
  for (const CarEntry& want : expected) {
    SCOPED_TRACE(want.index);
    const CarEntry* got = FindCar(want.index);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->modelName, want.modelName);
    EXPECT_EQ(got->soldKey, want.soldKey);
    EXPECT_EQ(got->stem, want.stem);
    EXPECT_EQ(got->price, want.price);
    EXPECT_EQ(got->priceLabel, want.priceLabel);
    EXPECT_EQ(got->specsOperation, want.specsOperation);
    EXPECT_EQ(got->fuelText, want.fuelText);
    EXPECT_EQ(got->powerText, want.powerText);
    EXPECT_EQ(got->torqueText, want.torqueText);
    EXPECT_EQ(got->yearText, want.yearText);
    EXPECT_EQ(got->fuelFontSize, want.fuelFontSize);
    EXPECT_EQ(got->showroomField, want.showroomField);
    EXPECT_EQ(got->drivingField, want.drivingField);
  }
}

// The label and the charged amount are separate columns; a slip in either shows up as a mismatch.
TEST(CarCatalogue, PriceLabelsSpellThePrice) {
  EXPECT_EQ(FindCar(1)->priceLabel, kOwnedPriceLabel);
  EXPECT_EQ(kOwnedPriceLabel, "OWNED");
  EXPECT_EQ(FindCar(1)->price, 20000);
  // Car 1 is left out because its label is a word, although it still has a price. For car 9, 90000
  // has to give "90.000 <sprite=0>".
  for (const CarEntry& car : AllCars().subspan(1)) {
    EXPECT_EQ(car.priceLabel, WithDotThousands(car.price) + " <sprite=0>") << car.index;
  }
}

// Groups the car numbers by price and keeps groups of two or more. Cars are added in table order,
// so each expected list is ascending. Changing a price to one already in use, or splitting one of
// these groups, fails here.
TEST(CarCatalogue, OnlyThreeGroupsOfCarsSharePrices) {
  std::map<std::int32_t, std::vector<int>> carsByPrice;
  for (const CarEntry& car : AllCars()) carsByPrice[car.price].push_back(car.index);
  std::map<std::int32_t, std::vector<int>> shared;
  for (const auto& [price, cars] : carsByPrice) {
    if (cars.size() > 1) shared[price] = cars;
  }
  const std::map<std::int32_t, std::vector<int>> expected{{50000, {14, 15}}, {70000, {10, 24}}, {135000, {7, 16, 26}}};
  EXPECT_EQ(shared, expected);
}

TEST(CarCatalogue, SevenCarsSetTheFuelLabelSize) {
  const std::map<int, int> sized{{12, 16}, {13, 10}, {14, 16}, {15, 16}, {23, 16}, {24, 10}, {25, 16}};
  for (const CarEntry& car : AllCars()) {
    auto it = sized.find(car.index);
    // Cars not in the list must have no size at all, so a size set by mistake on another row fails
    // as well.
    EXPECT_EQ(car.fuelFontSize, it == sized.end() ? std::nullopt : std::optional<int>(it->second)) << car.index;
  }
}

// A car that leaves the size alone shows the size its predecessor left, so the shrunk size of the
// electric cars must never leak onto a combustion car, whichever way and from wherever one steps.
TEST(CarCatalogue, SteppingThroughTheShopNeverShowsCombustionFuelAtTheElectricSize) {
  constexpr int kAuthoredSize = 14;
  for (int start = 1; start <= kCarCount; ++start) {
    for (int step : {+1, -1}) {
      int size = kAuthoredSize;
      int index = start;
      // One lap shows each car once, including the step across the end of the table. The rule
      // holds because both neighbours of each electric car set a size themselves: going up, 12,
      // 13, 14 give 16, 10, 16, and 23, 24, 25 do the same.
      for (int shown = 0; shown < kCarCount; ++shown) {
        const CarEntry& car = *FindCar(index);
        size = car.fuelFontSize.value_or(size);
        if (car.fuelText != "ELECTRICITY") {
          EXPECT_NE(size, 10) << "car " << index << " reached from " << start << " stepping " << step;
        }
        // Wraps a number that starts at 1. Going up from 26 gives 52 % 26 + 1 = 1, and going down
        // from 1 gives 25 % 26 + 1 = 26. Adding kCarCount keeps the left side from going negative,
        // where % would give a negative result.
        index = (index - 1 + step + kCarCount) % kCarCount + 1;
      }
    }
  }
}

TEST(CarCatalogue, ShopLabelTextsAreWellFormed) {
  std::set<std::string_view> operations;
  for (const CarEntry& car : AllCars()) {
    SCOPED_TRACE(car.index);
    // insert() reports false for a text already in the set, so two cars sharing an operation fail
    // here.
    EXPECT_TRUE(operations.insert(car.specsOperation).second);
    EXPECT_EQ(car.specsOperation.substr(0, 5), "Specs");
    EXPECT_TRUE(AllDigits(car.yearText) && car.yearText.size() == 4);
    if (car.index == 13 || car.index == 24) {
      EXPECT_EQ(car.fuelText, "ELECTRICITY");
      EXPECT_EQ(car.powerText, "N/A");
      EXPECT_EQ(car.torqueText, "N/A");
      // The electric cars have no figures for power and torque, so the digit checks below would
      // fail on them.
      continue;
    }
    EXPECT_TRUE(car.fuelText == "PETROL" || car.fuelText == "DIESEL") << car.fuelText;
    EXPECT_TRUE(AllDigits(car.powerText)) << car.powerText;
    // Guards the subtraction below, which would wrap for a text shorter than the three characters
    // of " Nm". "250 Nm" leaves "250".
    ASSERT_GT(car.torqueText.size(), 3u);
    EXPECT_TRUE(car.torqueText.ends_with(" Nm")) << car.torqueText;
    EXPECT_TRUE(AllDigits(car.torqueText.substr(0, car.torqueText.size() - 3))) << car.torqueText;
  }
}

TEST(CarCatalogue, SoldKeyAndStemDifferForSixteenCars) {
  std::set<std::string_view> soldKeys, stems;
  int differing = 0;
  for (const CarEntry& car : AllCars()) {
    EXPECT_TRUE(car.soldKey.starts_with("is") && car.soldKey.ends_with("Sold")) << car.soldKey;
    EXPECT_TRUE(soldKeys.insert(car.soldKey).second) << car.soldKey;
    EXPECT_TRUE(stems.insert(car.stem).second) << car.stem;
    // Car 1 matches, as "is" + "Abarth500" + "Sold" is its sold key. Car 9 does not: the stem
    // gives "isEClassSold" but the key is "isEclassSold", with a small c.
    if (car.soldKey != "is" + std::string(car.stem) + "Sold") ++differing;
  }
  // The exact count fails if someone tidies an irregular key to follow its stem, even for a car
  // not listed below.
  EXPECT_EQ(differing, 16);

  struct Case {
    int index;
    std::string_view soldKey, stem;
  };
  for (const Case& c : std::vector<Case>{{4, "isBmwX6MSold", "X6M"},
                                         {9, "isEclassSold", "EClass"},
                                         {11, "isMercGleSold", "GLE"},
                                         {16, "isAMGGT63Sold", "GT63Amg"},
                                         {15, "isVitoSold", "Vito"},
                                         {21, "isAMGGTRSold", "AMGGTR"}}) {
    EXPECT_EQ(FindCar(c.index)->soldKey, c.soldKey);
    EXPECT_EQ(FindCar(c.index)->stem, c.stem);
  }
}

TEST(CarCatalogue, ShowroomAndDrivingFieldsDifferOnlyForCars9And11) {
  std::vector<int> differing;
  for (const CarEntry& car : AllCars()) {
    if (car.showroomField != car.drivingField) differing.push_back(car.index);
  }
  // The extra parentheses are needed because the preprocessor would otherwise split the macro's
  // arguments at the comma inside the braces.
  EXPECT_EQ(differing, (std::vector<int>{9, 11}));
}

}  // namespace
}  // namespace state
