#pragma once
// The success panel's reward counter: counts a reward up on screen in numOfiteration steps, a flying coin
// per step, then pays it into the balance and only then shows the panel's buttons, so the player cannot
// leave before the coins are in. The reward is added to the stored balance, and GlobalConstant::money
// follows it. tempMoney is never reset: a second run in the same scene counts on from the first run's total
// on screen, and pays its own reward.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class AudioSource;
class GameObject;
class Text;
class Transform;

class MoneyCounterAdd : public Behaviour {
  TC_COMPONENT(MoneyCounterAdd)

 public:
  int numOfiteration = 10;       // counting steps, positive
  float rate = 0.05f;            // s between steps, game time
  Ref<AudioSource> coinsSource;  // the counting sound
  Ref<Text> rewradMoneyText;     // the reward shown
  int tempMoney = 0;             // coins counted so far
  Ref<GameObject> moneyitem;     // template of a flying coin
  Ref<Transform> moneyItemPos;   // where coins appear
  Ref<Transform> moneyItemParent;
  std::vector<Ref<GameObject>> button;  // the success panel's buttons, shown at the end

  // Starts the counting routine.
  void AddCoins(int moneyAdd);

 private:
  Routine Count(int moneyAdd);
};

}  // namespace tc
