#pragma once
// AdManager: the game's side of the rewarded videos. It registers with the engine's advertisement
// service and initialises it with the game identifier of the target store when it starts, shows one
// of three placements from the buttons that offer them (only when a video is ready), and pays for a
// video watched to the end: "rewardedVideo" +3500 money and a ruby, "rewardedVideoTestDrive" a step
// towards a test drive, "rewardedVideoDoubleUP" the parking reward (+5000, a ruby) a second time.
// A skipped or failed video, or one of a placement it does not know, pays nothing.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/services/AdService.h"
#include "platform/services/Links.h"

namespace menus {

class AdManager : public platform::Behaviour, public platform::services::AdListener {
 public:
  std::string playStoreID{platform::services::PlayStoreGameId()};
  std::string appStoreID{platform::services::AppStoreGameId()};
  std::string rewardedVideoAd = "rewardedVideo";
  std::string rewardedVideoTestDrive = "rewardedVideoTestDrive";
  std::string rewardedVideoDoubleUP = "rewardedVideoDoubleUP";
  bool isTargetPlayStore = true;
  bool isTestAd = false;
  platform::Ref<platform::SceneObject> watchedAdBonusUI;
  platform::Ref<platform::SceneObject> testDriveUI;  // declared for the scenes; nothing reads it
  platform::Ref<platform::SceneObject> testDriveManagerObj;
  platform::Ref<platform::SceneObject> adBonusUI;
  std::int32_t moneyAmount = 0;
  std::int32_t rubiesAmount = 0;

  // Counts one finished test-drive video on the test-drive manager of `testDriveManagerObj`; the
  // car-shop scene sets it to that manager's TestDriveButton.
  std::function<void()> testDriveButton;

  void InitializeAdvertisement();
  void PlayRewardedVideoAd();
  void PlayRewardedVideoAdTestDrive();
  void PlayRewardedVideoAdDoubleUP();

  void OnAdReady() override {}
  void OnAdError(std::string_view /*message*/) override {}
  void OnAdStart(std::string_view /*placement*/) override {}
  void OnAdFinish(std::string_view placement, platform::services::ShowResult result) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowIfReady(const std::string& placement);
  void PayBonus(platform::Ref<platform::SceneObject>& panel, std::string_view panelName, std::int64_t money,
                std::int64_t rubies);

  platform::services::AdService* service_ = nullptr;  // the one it registered with
};

}  // namespace menus
