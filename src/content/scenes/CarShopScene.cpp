#include "content/scenes/CarShopScene.h"

#include "content/scenes/AdOffers.h"
#include "content/scenes/CarShopUi.h"
#include "content/scenes/LoadingScreen.h"
#include "content/scenes/Showroom.h"
#include "garage/CarSelector.h"
#include "garage/ShopShowroom.h"
#include "menus/LevelLoader.h"
#include "platform/core/Call.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace content {

void BuildCarShop(platform::SceneStages& stages, bool debugControls) {
  stages.Add([debugControls](platform::Scene& scene) {
    const Showroom showroom = BuildShowroom(scene);
    // In the shop every car is shown, owned or not: a step moves the index by one and the showroom
    // shows that car at once.
    platform::Ref<garage::CarSelector> selector = *showroom.carSelector;
    const CarShopUi ui = BuildCarShopUi(scene,
                                        {.index = garage::ShopShowroom::Of(*showroom.carSelector),
                                         .showShownCar =
                                             [selector] {
                                               if (selector) selector->OnClickInvoke();
                                             }},
                                        {.debugControls = debugControls});
    // The showroom settles on the chosen car when it starts, after the screen was written: the name
    // follows the shown car from the first frame (the shop's own steps write the rest).
    if (ui.carName != nullptr) {
      ShowroomLabels labels;
      labels.name = *ui.carName;
      FollowShownCar(*showroom.carSelector, labels);
    }

    // The rewarded videos: the free bonus with its pop-up, and the test drive, which leaves for the
    // city behind the loading screen.
    menus::AdManager& ads = AddAdManager(scene);
    menus::LevelLoader& loader = AddLevelLoader(scene);
    ads.watchedAdBonusUI = ui.watchedAdPopUp;
    ads.testDriveUI = ui.testDriveUI;
    if (garage::TestDriveManager* testDrive = ui.testDrive.get()) {
      testDrive->levelLoader = loader.object();
      testDrive->loadLevel = [loaderRef = platform::Ref<menus::LevelLoader>(loader)](int index) {
        if (loaderRef) loaderRef->LoadLevel(index);
      };
      ads.testDriveManagerObj = testDrive->object();
      ads.testDriveButton = platform::Call(ui.testDrive, &garage::TestDriveManager::TestDriveButton);
    }
    BindVideoButton(*ui.freeBonusButton, ads, &menus::AdManager::rewardedVideoAd,
                    &menus::AdManager::PlayRewardedVideoAd);
    BindVideoButton(*ui.testDriveButton, ads, &menus::AdManager::rewardedVideoTestDrive,
                    &menus::AdManager::PlayRewardedVideoAdTestDrive);
  });
}

}  // namespace content
