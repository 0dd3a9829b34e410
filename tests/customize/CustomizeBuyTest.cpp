/*
 * Checks buying colours and rims with rubies. A test stores balances and ownership, opens the two
 * controllers, previews an item through the manager and then buys it through the other controller.
 * Results are read from three places: the saved keys, the price labels and the notice. Snapshots
 * of the whole key schema show that a purchase writes its own keys and no others.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>

#include "customize/CustomizeBuy.h"
#include "customize/CustomizeManager.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Text.h"
#include "state/SavedKeys.h"
#include "support/EngineFixture.h"

namespace {

using customize::CustomizeBuy;
using customize::CustomizeManager;

// Both controllers on one object, with stand-ins for the balance labels, the fourteen price labels
// and the not-enough-rubies notice.
class CustomizeBuyTest : public testsupport::EngineTest {
 protected:
  // The car must be stored before the controllers are made, and all labels wired before the frame
  // that starts them. Balances and ownership are also set by the tests before this call, so the
  // labels start from them.
  void Open(int carOnShow) {
    prefs().SetInt("carSelected", carOnShow);
    platform::SceneObject& holder = scene().CreateObject("CustomizeManager");
    manager = &holder.AddComponent<CustomizeManager>();
    // No reference between the two controllers is set here; they only share one object.
    buy = &holder.AddComponent<CustomizeBuy>();
    buy->moneyAmountText = scene().CreateObject("MoneyText").AddComponent<platform::ui::Text>();
    buy->rubiesAmountText = scene().CreateObject("RubiesText").AddComponent<platform::ui::Text>();
    auto& notice = scene().CreateObject("NotEnoughRubies").AddComponent<platform::anim::Animation>();
    notice.AddClip(platform::anim::AnimationClip("YouDontHaveEnoughRubiesAnim", 1.0f));
    buy->rubiesAnimObj = notice;
    // Colours take positions 0 to 7 and rim sets 8 to 13, in the order of their stored numbers.
    // Labels() and the purchase loop both index by this order.
    platform::Ref<platform::SceneObject>* fields[] = {
        &buy->blueCarPriceText,   &buy->greenCarPriceText,  &buy->redCarPriceText,    &buy->yellowCarPriceText,
        &buy->blackCarPriceText,  &buy->whiteCarPriceText,  &buy->orangeCarPriceText, &buy->grayCarPriceText,
        &buy->wheelSet1PriceText, &buy->wheelSet2PriceText, &buy->wheelSet3PriceText, &buy->wheelSet4PriceText,
        &buy->wheelSet5PriceText, &buy->wheelSet6PriceText};
    // The assignment runs from right to left: labels keeps the plain pointer and the controller's
    // field then refers to the same object.
    for (std::size_t i = 0; i < labels.size(); ++i) *fields[i] = labels[i] = &scene().CreateObject("PriceLabel");
    engine.RunFrames(1);
  }
  // '+' shown or '-' hidden for the eight colour labels, a space, then the six rim labels.
  std::string Labels() const {
    std::string out;
    for (std::size_t i = 0; i < labels.size(); ++i)
      out += std::string(i == 8 ? " " : "") + (labels[i]->activeSelf() ? '+' : '-');
    return out;
  }
  bool NoticePlays() const { return buy->rubiesAnimObj->IsPlaying("YouDontHaveEnoughRubiesAnim"); }
  std::string Rubies() const { return buy->rubiesAmountText->text; }

  // Every key of the schema that holds a value, with its value.
  std::map<std::string, std::int32_t> Saved() {
    std::map<std::string, std::int32_t> out;
    // Absent keys are left out and not recorded as 0, so a key newly written with the value 0
    // still counts as a change.
    for (const std::string& key : state::AllKeys())
      if (prefs().HasKey(key)) out[key] = prefs().GetInt(key);
    return out;
  }
  // What changed between two snapshots: key -> new value (-1 for a key that went).
  static std::map<std::string, std::int32_t> Changes(const std::map<std::string, std::int32_t>& before,
                                                     const std::map<std::string, std::int32_t>& after) {
    std::map<std::string, std::int32_t> out;
    for (const auto& [key, value] : after)
      if (auto it = before.find(key); it == before.end() || it->second != value) out[key] = value;
    for (const auto& [key, value] : before)
      if (!after.contains(key)) out[key] = -1;
    return out;
  }

  CustomizeManager* manager = nullptr;
  CustomizeBuy* buy = nullptr;
  std::array<platform::SceneObject*, 14> labels{};
};

TEST_F(CustomizeBuyTest, FiveRubiesBuyOneItemAndTheNextIsRefusedWithTheNotice) {
  prefs().SetInt("RubiesAmount", 5);
  Open(5);
  manager->Blue();
  buy->BuyBodyColor();
  EXPECT_EQ(prefs().GetInt("isBlueQ7Sold"), 1);
  EXPECT_EQ(prefs().GetInt("chosenColorQ7"), 0);
  EXPECT_EQ(prefs().GetInt("RubiesAmount"), 0);
  EXPECT_EQ(Rubies(), "0");
  EXPECT_FALSE(NoticePlays());

  manager->WheelSet03();
  buy->BuyRim();
  EXPECT_TRUE(NoticePlays());
  EXPECT_EQ(prefs().GetInt("isRimSet3Q7Sold"), 0);
  // GetInt gives 0 for a missing key, and 0 is also the number of the first rim set. Only HasKey
  // can show that no choice was written.
  EXPECT_FALSE(prefs().HasKey("chosenRimQ7"));
  EXPECT_EQ(prefs().GetInt("RubiesAmount"), 0);
  EXPECT_EQ(Labels(), "-+++++++ ++++++");
}

TEST_F(CustomizeBuyTest, FourRubiesBuyNothing) {
  prefs().SetInt("RubiesAmount", 4);
  Open(5);
  manager->Gray();
  // The snapshot is taken after the preview, so the comparison covers the purchase alone.
  const auto before = Saved();
  buy->BuyBodyColor();
  EXPECT_TRUE(NoticePlays());
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(buy->rubiesAmount, 4);
  EXPECT_EQ(Labels(), "++++++++ ++++++");
}

TEST_F(CustomizeBuyTest, NothingPreviewedOrNoCarOnShowOrOwnedBuysNothing) {
  // With 50 rubies the balance can never be the reason for a refusal here, which is why the notice
  // must stay silent to the end.
  prefs().SetInt("RubiesAmount", 50);
  prefs().SetInt("isRimSet2Q7Sold", 1);
  Open(5);
  const auto before = Saved();
  buy->BuyBodyColor();
  buy->BuyRim();
  manager->WheelSet02();  // owned: the preview makes it the choice, the purchase does nothing
  const auto afterPreview = Saved();
  buy->BuyRim();
  EXPECT_EQ(Saved(), afterPreview);
  EXPECT_EQ(Changes(before, afterPreview), (std::map<std::string, std::int32_t>{{"chosenRimQ7", 1}}));

  prefs().SetInt("carSelected", 0);
  // Each controller keeps its own car on show, so both have to be told after the key changes.
  buy->UpdateCarSelectedBuy();
  manager->UpdateCarSelected();
  const auto noCar = Saved();
  manager->Red();
  buy->BuyBodyColor();
  EXPECT_EQ(Saved(), noCar);
  EXPECT_FALSE(NoticePlays());
}

// Every item of every car, the default Red and rim set 1 included, costs 5 and writes its own
// ownership key and the car's chosen key, nothing else; a second press does nothing.
TEST_F(CustomizeBuyTest, EachItemOfEachCarWritesOnlyItsOwnKeys) {
  state::WriteFirstStartDefaults(prefs());
  // This is 1820, the exact price of all 364 items. A single charge too many or too few would
  // leave the final balance off zero or bring up the notice.
  prefs().SetInt("RubiesAmount", 26 * 14 * 5);
  Open(1);
  for (int car = 1; car <= 26; ++car) {
    prefs().SetInt("carSelected", car);
    manager->UpdateCarSelected();
    buy->UpdateCarSelectedBuy();
    // Ownership differs from car to car, and the colour and rim labels are refreshed by separate
    // calls, so both are needed before the labels are read.
    buy->UpdateCarPriceText();
    buy->UpdateWheelSetPrice();
    ASSERT_EQ(Labels(), "++++++++ ++++++") << "car " << car << " owns nothing yet";
    const std::function<void()> colours[] = {
        [&] { manager->Blue(); },  [&] { manager->Green(); }, [&] { manager->Red(); },    [&] { manager->Yellow(); },
        [&] { manager->Black(); }, [&] { manager->White(); }, [&] { manager->Orange(); }, [&] { manager->Gray(); }};
    const std::function<void()> rims[] = {[&] { manager->WheelSet01(); }, [&] { manager->WheelSet02(); },
                                          [&] { manager->WheelSet03(); }, [&] { manager->WheelSet04(); },
                                          [&] { manager->WheelSet05(); }, [&] { manager->WheelSet06(); }};
    for (int item = 0; item < 14; ++item) {
      const bool isColour = item < 8;
      // Rims count from 0 again: item 10 is rim number 2, which WheelSet03 previews.
      const int n = isColour ? item : item - 8;
      SCOPED_TRACE("car " + std::to_string(car) + (isColour ? " colour " : " rim number ") + std::to_string(n));
      if (isColour) {
        colours[n]();
      } else {
        rims[n]();
      }
      const auto before = Saved();
      const std::int32_t rubies = prefs().GetInt("RubiesAmount");
      const auto press = [&] { isColour ? buy->BuyBodyColor() : buy->BuyRim(); };
      press();
      const auto after = Saved();
      const std::string chosenKey = isColour ? state::ChosenColorKey(car) : state::ChosenRimKey(car);
      // For the first item, Blue on car 1, this is the sold key at 1 and the balance going from
      // 1820 to 1815.
      std::map<std::string, std::int32_t> expected{
          {isColour ? state::ColorSoldKey(car, n) : state::RimSoldKey(car, n), 1}, {"RubiesAmount", rubies - 5}};
      // Changes() reports only values that moved, so the chosen key is expected only if the
      // purchase alters it. Blue and Green are bought before Red, so the choice goes from 2 to 0,
      // to 1 and back to 2.
      if (!before.contains(chosenKey) || before.at(chosenKey) != n) expected[chosenKey] = n;  // Red was chosen
      EXPECT_EQ(Changes(before, after), expected);
      EXPECT_EQ(prefs().GetInt(chosenKey), n);
      EXPECT_FALSE(labels[static_cast<std::size_t>(item)]->activeSelf());
      // The item is still previewed and now owned, so this press must leave even the balance
      // alone.
      press();
      EXPECT_EQ(Saved(), after) << "a second press charges nothing";
    }
  }
  EXPECT_EQ(prefs().GetInt("RubiesAmount"), 0);
  EXPECT_FALSE(NoticePlays());
}

TEST_F(CustomizeBuyTest, RimSetSixStoresFiveAndHidesOnlyItsLabel) {
  // A five-digit and a seven-digit balance show the thousands separators, and the price of 5 gives
  // the round result 12,345.
  prefs().SetInt("RubiesAmount", 12350);
  prefs().SetInt("MoneyAmount", 1234567);
  prefs().SetInt("isYellowAudiQ8Sold", 1);
  Open(8);
  EXPECT_EQ(buy->moneyAmountText->text, "1,234,567");
  EXPECT_EQ(Rubies(), "12,350");
  EXPECT_EQ(Labels(), "+++-++++ ++++++") << "the rim labels wait for their refresh";
  manager->WheelSet06();
  buy->BuyRim();
  // The stored rim number counts from 0 while the name in the ownership key counts from 1, hence 5
  // here and 6 below.
  EXPECT_EQ(prefs().GetInt("chosenRimAudiQ8"), 5);
  EXPECT_EQ(prefs().GetInt("isRimSet6AudiQ8Sold"), 1);
  EXPECT_EQ(Labels(), "+++-++++ +++++-");
  EXPECT_EQ(Rubies(), "12,345");
  EXPECT_EQ(buy->moneyAmountText->text, "1,234,567") << "purchases leave the money label alone";
}

TEST_F(CustomizeBuyTest, LabelsFollowTheOwnershipOfTheCarOnShow) {
  prefs().SetInt("isBlueQ7Sold", 1);
  prefs().SetInt("isGrayQ7Sold", 1);
  prefs().SetInt("isRimSet2Q7Sold", 1);
  prefs().SetInt("isRed458SpecialeSold", 1);
  prefs().SetInt("isRimSet6458SpecialeSold", 1);
  Open(5);
  // Opening refreshes the colour labels only. Rim set 2 is owned, but its label goes only after
  // UpdateWheelSetPrice.
  EXPECT_EQ(Labels(), "-++++++- ++++++");
  buy->UpdateWheelSetPrice();
  EXPECT_EQ(Labels(), "-++++++- +-++++");

  prefs().SetInt("carSelected", 6);
  buy->UpdateCarSelectedBuy();
  buy->UpdateCarPriceText();
  buy->UpdateWheelSetPrice();
  EXPECT_EQ(Labels(), "++-+++++ +++++-");

  // The cars end at 26, so 27 stands for no car and the labels keep what car 6 left there.
  prefs().SetInt("carSelected", 27);
  buy->UpdateCarSelectedBuy();
  buy->UpdateCarPriceText();
  buy->UpdateWheelSetPrice();
  EXPECT_EQ(Labels(), "++-+++++ +++++-") << "no car on show: the labels stay";
}

TEST_F(CustomizeBuyTest, AfterAnEraseNothingIsOwnedAndNoBalanceGoesNegative) {
  prefs().SetInt("RubiesAmount", 20);
  prefs().SetInt("isGreenS3Sold", 1);
  prefs().SetInt("MoneyAmount", 9000);
  Open(10);
  // The purchase below has to go by the stored balance. The label still reads 20, which would be
  // enough for an item.
  buy->EraseSavedState();
  EXPECT_EQ(prefs().KeyCount(), 0u);
  manager->Black();
  buy->BuyBodyColor();
  EXPECT_TRUE(NoticePlays()) << "the balance the store holds is 0";
  EXPECT_EQ(prefs().GetInt("RubiesAmount"), 0);
  EXPECT_EQ(prefs().GetInt("isBlackS3Sold"), 0);
  EXPECT_EQ(Rubies(), "20") << "nothing on screen is refreshed by the erase";
}

}  // namespace
