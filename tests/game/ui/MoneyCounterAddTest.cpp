// The success panel's reward counter pays into the stored balance, which stops at the top of int.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/save/PlayerPrefs.h"
#include "game/core/Data.h"
#include "game/core/GlobalConstant.h"
#include "game/ui/MoneyCounterAdd.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();

class MoneyCounterAddTest : public EngineTest {
 public:
  ~MoneyCounterAddTest() override {
    PlayerPrefs::Use(nullptr);
    GlobalConstant::RestoreInitialValues();
  }

 protected:
  MoneyCounterAddTest() {
    PlayerPrefs::Use(store.get());
    GlobalConstant::RestoreInitialValues();
    counter = GameObject::Create("Counter")->AddComponent<MoneyCounterAdd>();
    counter->numOfiteration = 4;
    counter->rate = 0.1f;
  }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  MoneyCounterAdd* counter = nullptr;
};

TEST_F(MoneyCounterAddTest, TheRewardGoesOnTopOfTheStoredBalanceAndStopsAtTheTop) {
  struct Case {
    int balance;   // stored
    int menuCopy;  // GlobalConstant::money, as the menu last set it
    int counted;   // tempMoney before the reward
    int reward;
    int shown;
    int paid;
  };
  const Case cases[] = {
      {40, 40, 0, 500, 500, 540},
      // Coins earned in the level since the menu (its copy is still 0) survive the win.
      {700, 0, 0, 500, 500, 1200},
      // Coins spent in the level are not refunded by the menu's older copy.
      {100, 900, 0, 500, 500, 600},
      {kMax, kMax, 0, 500, 500, kMax},
      {kMax - 100, 0, 0, 500, 500, kMax},
      // A counter that was never reset counts on screen from a total already near the top, and pays its
      // own reward.
      {0, 0, kMax - 2, 7, kMax, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    Data::Instance().SetCoins(c.balance);
    GlobalConstant::money = c.menuCopy;
    counter->tempMoney = c.counted;
    counter->AddCoins(c.reward);
    Frames(60);
    EXPECT_EQ(counter->tempMoney, c.shown);
    EXPECT_EQ(GlobalConstant::money, c.paid);
    EXPECT_EQ(Data::Instance().GetCoins(), c.paid);
  }
}

}  // namespace
}  // namespace tc::test
