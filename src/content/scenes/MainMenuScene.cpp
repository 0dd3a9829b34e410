#include "content/scenes/MainMenuScene.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"
#include "state/AdCurrencyTextUpdated.h"
#include "state/GameControlScript.h"
#include "state/MoneyManagerScript.h"

namespace content {

void BuildMainMenu(platform::SceneStages& stages) {
  stages.Add([](platform::Scene& scene) {
    using platform::ui::Text;
    auto& canvas = scene.CreateObject("Canvas");
    auto& money = scene.CreateObject("MoneyText", &canvas).AddComponent<Text>("0");
    auto& rubies = scene.CreateObject("RubiesText", &canvas).AddComponent<Text>("0");

    auto& wallet = scene.CreateObject("MoneyManager").AddComponent<state::MoneyManagerScript>();
    wallet.moneyText = money;
    wallet.rubiesText = rubies;

    auto& refresh = scene.CreateObject("AdCurrencyText").AddComponent<state::AdCurrencyTextUpdated>();
    refresh.moneyText = money;
    refresh.rubiesText = rubies;

    scene.CreateObject("GameControl").AddComponent<state::GameControlScript>();
  });
}

}  // namespace content
