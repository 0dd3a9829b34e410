/*
 * Pins the names under which the game saves its state and the values written at a first start. The
 * key tests compare the functions that build a car's keys with literal texts, and AllKeys() with a
 * set rebuilt from those functions. The FirstStartDefaults tests check the list of writes, then
 * apply it to an in-memory store that is either fresh or already holds progress. A changed letter
 * in a key would make the game look for a saved value under another name.
 */
#include "state/SavedKeys.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "state/CarCatalogue.h"

namespace state {
namespace {

using platform::PrefStore;

// The sets drop duplicates, so each size check also proves that the names within that group
// differ.
TEST(SavedKeys, SchemaHas468DistinctKeys) {
  const std::set<std::string_view> gameWide(kGameWideKeys.begin(), kGameWideKeys.end());
  EXPECT_EQ(gameWide.size(), 22u);
  const std::set<std::string_view> extra(kExtraCustomisationKeys.begin(), kExtraCustomisationKeys.end());
  EXPECT_EQ(extra.size(), 4u);

  // Rebuilt family by family so that AllKeys() missing or duplicating a family shows.
  std::set<std::string> perCar;
  // Each car has 3 single keys, 8 colour keys and 6 rim keys. That makes 17 for a car and 26 * 17
  // = 442 in total, provided no two cars produce the same name.
  for (int car = 1; car <= kCarCount; ++car) {
    perCar.insert(CarSoldKey(car));
    perCar.insert(ChosenColorKey(car));
    perCar.insert(ChosenRimKey(car));
    for (int colour = 0; colour < 8; ++colour) perCar.insert(ColorSoldKey(car, colour));
    for (int rim = 0; rim < 6; ++rim) perCar.insert(RimSoldKey(car, rim));
  }
  EXPECT_EQ(perCar.size(), 442u);

  std::set<std::string> expected(perCar);
  expected.insert(gameWide.begin(), gameWide.end());
  expected.insert(extra.begin(), extra.end());
  // 442 + 22 + 4 = 468 only holds if no name belongs to two of the groups.
  EXPECT_EQ(expected.size(), 468u);

  const std::vector<std::string>& all = AllKeys();
  // The size is taken from the list itself, because the set comparison that follows would hide a
  // key listed twice.
  EXPECT_EQ(all.size(), 468u);
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()), expected);
}

TEST(SavedKeys, PerCarKeysKeepTheirIrregularLetters) {
  struct Case {
    std::string actual;
    std::string_view expected;
  };
  // A car's own sold key does not follow the pattern of its colour and rim keys: car 4 has
  // "isBmwX6MSold" but "isBlueX6MSold". Nothing separates the rim number from the stem, so rim 0
  // of car 6 reads "isRimSet1458SpecialeSold", which is set 1 of 458Speciale.
  const std::vector<Case> cases{
      {CarSoldKey(2), "isAudiRS62019Sold"},
      {CarSoldKey(9), "isEclassSold"},
      {ColorSoldKey(9, 7), "isGrayEClassSold"},
      {ColorSoldKey(9, 0), "isBlueEClassSold"},
      {CarSoldKey(11), "isMercGleSold"},
      {CarSoldKey(4), "isBmwX6MSold"},
      {ColorSoldKey(4, 0), "isBlueX6MSold"},
      {ChosenColorKey(4), "chosenColorX6M"},
      {ChosenRimKey(4), "chosenRimX6M"},
      {CarSoldKey(16), "isAMGGT63Sold"},
      {ChosenColorKey(16), "chosenColorGT63Amg"},
      {ColorSoldKey(1, 0), "isBlueAbarth500Sold"},
      {ColorSoldKey(6, 6), "isOrange458SpecialeSold"},
      {RimSoldKey(8, 5), "isRimSet6AudiQ8Sold"},
      {RimSoldKey(6, 0), "isRimSet1458SpecialeSold"},
      {ChosenColorKey(2), "chosenColorAudiRS62019"},
      {ChosenColorKey(6), "chosenColor458Speciale"},
      {ChosenRimKey(14), "chosenRimGTI"},
      {ChosenRimKey(11), "chosenRimGLE"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(SavedKeys, ColourAndRimNumbersSelectTheirKeyWords) {
  // The position in this list is the colour number, so reordering the words would attach saved
  // purchases to other colours.
  const std::vector<std::string> words{"Blue", "Green", "Red", "Yellow", "Black", "White", "Orange", "Gray"};
  for (int colour = 0; colour < 8; ++colour) {
    EXPECT_EQ(ColorSoldKey(24, colour), "is" + words[static_cast<std::size_t>(colour)] + "ModelSSold");
  }
  for (int rim = 0; rim < 6; ++rim) {
    // Rims are numbered from 0 in code but from 1 in the key, so rim 5 gives
    // "isRimSet6ModelSSold". The double S is the end of the stem ModelS and the start of Sold.
    EXPECT_EQ(RimSoldKey(24, rim), "isRimSet" + std::to_string(rim + 1) + "ModelSSold");
  }
}

TEST(SavedKeys, OutOfRangeArgumentsNameNoKey) {
  // Cars count from 1 while colours and rims count from 0, so 0 is bad for a car only. The colour
  // and rim passed here are valid, which leaves the car as the sole reason to refuse.
  for (int car : {0, -1, 27, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(car);
    EXPECT_EQ(CarSoldKey(car), "");
    EXPECT_EQ(ChosenColorKey(car), "");
    EXPECT_EQ(ChosenRimKey(car), "");
    EXPECT_EQ(ColorSoldKey(car, 0), "");
    EXPECT_EQ(RimSoldKey(car, 0), "");
  }
  // Valid colours are 0 to 7 and valid rims 0 to 5; -1 and the first number past the end test both
  // edges.
  for (int colour : {-1, 8, INT_MIN, INT_MAX}) EXPECT_EQ(ColorSoldKey(1, colour), "") << colour;
  for (int rim : {-1, 6, INT_MIN, INT_MAX}) EXPECT_EQ(RimSoldKey(1, rim), "") << rim;
}

// Builds the key from the stem alone, without ChosenColorKey(), so the expected order does not
// depend on the catalogue lookup.
std::string ChosenColour(std::string_view stem) { return "chosenColor" + std::string(stem); }

TEST(FirstStartDefaults, WritesInFirstStartOrder) {
  // clang-format off
  const std::vector<std::string_view> colourOrder{
      "Q7",      "EClass",  "S3",     "GLE",    "I8",        "ModelX",      "GTI",
      "Vito",    "GT63Amg", "AClass", "RS5",    "Huracan",   "R8",          "AMGGTR",
      "Urus",    "Macan",   "ModelS", "M8",     "X4",        "Abarth500",   "AudiRS62019",
      "DodgeChallenger", "X6M", "458Speciale", "FordMustangGT", "AudiQ8"};
  // clang-format on
  std::vector<DefaultWrite> expected{
      {"theLicensePlate", std::string("LX2740")},
      {"carSel", std::int32_t{1}},
      {"carSelect", std::int32_t{1}},
      {"graphicsSelected", std::int32_t{3}},
      {"sliderPedalsON", std::int32_t{1}},
      {"chosenColorAudi", std::int32_t{2}},
      {"chosenColorMerc", std::int32_t{2}},
  };
  // Adds 26 colour writes to the 7 fixed ones, 33 in all. Their order is not the catalogue's:
  // Abarth500 is car 1 but comes twentieth here.
  for (std::string_view stem : colourOrder) expected.push_back({ChosenColour(stem), std::int32_t{2}});

  const std::vector<DefaultWrite>& actual = FirstStartDefaults();
  // Must stop the test on a mismatch, since the loop uses the expected size to index the actual
  // list.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].key, expected[i].key) << "write " << i;
    EXPECT_EQ(actual[i].value, expected[i].value) << "write " << i << " " << expected[i].key;
  }
}

// The order list is its own data; every car must still get exactly one chosen colour from it.
TEST(FirstStartDefaults, GivesEveryCatalogueCarItsChosenColourOnce) {
  // A multiset keeps repeats, so a car listed twice counts 2 and fails, where a plain set would
  // hide it.
  std::multiset<std::string> written;
  for (const DefaultWrite& write : FirstStartDefaults()) written.insert(write.key);
  for (int car = 1; car <= kCarCount; ++car) {
    EXPECT_EQ(written.count(ChosenColorKey(car)), 1u) << ChosenColorKey(car);
  }
}

TEST(FirstStartDefaults, FreshStoreHoldsExactlyTheDefaults) {
  auto store = PrefStore::InMemory();
  WriteFirstStartDefaults(*store);

  // Equal counts mean that nothing outside the list was stored and that no key in the list
  // repeats.
  EXPECT_EQ(store->KeyCount(), FirstStartDefaults().size());
  EXPECT_EQ(store->GetString("theLicensePlate"), "LX2740");
  EXPECT_EQ(store->GetInt("carSel"), 1);
  EXPECT_EQ(store->GetInt("carSelect"), 1);
  EXPECT_EQ(store->GetInt("graphicsSelected"), 3);
  EXPECT_EQ(store->GetInt("sliderPedalsON"), 1);
  EXPECT_EQ(store->GetInt("chosenColorAudi"), 2);
  EXPECT_EQ(store->GetInt("chosenColorMerc"), 2);
  for (int car = 1; car <= kCarCount; ++car) EXPECT_EQ(store->GetInt(ChosenColorKey(car)), 2) << car;

  for (std::string_view untouched : {"MoneyAmount", "RubiesAmount", "carSelected", "isAbarth500Sold",
                                     "chosenRimAbarth500", "isRedAbarth500Sold", "isRimSet1Abarth500Sold"}) {
    EXPECT_FALSE(store->HasKey(untouched)) << untouched;
  }
  // Car 1 is no exception: a first start selects it through carSel but writes no sold key for it.
  for (int car = 1; car <= kCarCount; ++car) {
    EXPECT_FALSE(store->HasKey(CarSoldKey(car))) << car;
    EXPECT_FALSE(store->HasKey(ChosenRimKey(car))) << car;
  }
}

// The defaults are written again on every menu start until the tutorial prompt is answered.
TEST(FirstStartDefaults, RerunResetsChoicesButKeepsProgress) {
  // Ten keys are set beforehand. Three of them, chosenColorAudiQ8, carSel and theLicensePlate, are
  // among the defaults and get overwritten; the other seven have to survive.
  auto store = PrefStore::InMemory();
  store->SetInt("MoneyAmount", 15000);
  store->SetInt("RubiesAmount", 3);
  // carSelected is a different key from carSel and carSelect, which the defaults do write, so it
  // keeps its 8 while carSel goes back to 1.
  store->SetInt("carSelected", 8);
  store->SetInt("isAudiQ8Sold", 1);
  store->SetInt("isGrayAudiQ8Sold", 1);
  store->SetInt("isRimSet2AudiQ8Sold", 1);
  store->SetInt("chosenRimAudiQ8", 1);
  store->SetInt("chosenColorAudiQ8", 7);
  store->SetInt("carSel", 8);
  store->SetString("theLicensePlate", "MYCAR");

  WriteFirstStartDefaults(*store);
  // The second run shows that repeating the writes changes nothing further.
  WriteFirstStartDefaults(*store);

  EXPECT_EQ(store->GetInt("MoneyAmount"), 15000);
  EXPECT_EQ(store->GetInt("RubiesAmount"), 3);
  EXPECT_EQ(store->GetInt("carSelected"), 8);
  EXPECT_EQ(store->GetInt("isAudiQ8Sold"), 1);
  EXPECT_EQ(store->GetInt("isGrayAudiQ8Sold"), 1);
  EXPECT_EQ(store->GetInt("isRimSet2AudiQ8Sold"), 1);
  EXPECT_EQ(store->GetInt("chosenRimAudiQ8"), 1);
  EXPECT_EQ(store->GetInt("chosenColorAudiQ8"), 2);
  EXPECT_EQ(store->GetInt("carSel"), 1);
  EXPECT_EQ(store->GetString("theLicensePlate"), "LX2740");
  // The 33 defaults plus the seven untouched keys give 40. The three overwritten keys are already
  // counted among the defaults.
  EXPECT_EQ(store->KeyCount(), FirstStartDefaults().size() + 7);
}

}  // namespace
}  // namespace state
