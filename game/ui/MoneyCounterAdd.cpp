#include "game/ui/MoneyCounterAdd.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/SaturatingAdd.h"
#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/core/GlobalConstant.h"
#include "game/ui/GameUI.h"

namespace tc {

void MoneyCounterAdd::AddCoins(int moneyAdd) { StartCoroutine(Count(moneyAdd)); }

Routine MoneyCounterAdd::Count(int moneyAdd) {
  // A designer's zero would divide by zero; one step pays the whole reward at once.
  const int steps = numOfiteration > 0 ? numOfiteration : 1;
  const int step = moneyAdd / steps;
  const int remainder = moneyAdd % steps;
  if (coinsSource) coinsSource->Play();
  for (int i = 0; i < steps; ++i) {
    tempMoney = SaturatingAdd(tempMoney, step);
    if (rewradMoneyText) rewradMoneyText->text = std::to_string(tempMoney);
    if (moneyitem) {
      Transform* at = moneyItemPos ? moneyItemPos.Get() : transform();
      GameObject* coin = Instantiate(moneyitem.Get(), at->position(), Quat::Identity());
      if (moneyItemParent) coin->transform()->SetParent(moneyItemParent.Get());
      coin->SetActive(true);
    }
    co_await WaitForSeconds{rate};
  }
  tempMoney = SaturatingAdd(tempMoney, remainder);
  if (rewradMoneyText) rewradMoneyText->text = std::to_string(tempMoney);
  if (coinsSource) coinsSource->Stop();
  for (const Ref<GameObject>& b : button) {
    if (b) b->SetActive(true);
  }
  // The stored balance is the truth: GlobalConstant::money is only the menu's copy, and coins picked up or
  // spent in the level since the menu are in the store alone. The reward goes on top of them.
  Data& data = Data::Instance();
  data.SetCoins(SaturatingAdd(data.GetCoins(), moneyAdd));
  GlobalConstant::money = data.GetCoins();
  if (GameUI* hud = GameUI::Instance.Get(); hud && hud->panels.money) {
    hud->panels.money->text = std::to_string(GlobalConstant::money);
  }
}

}  // namespace tc
