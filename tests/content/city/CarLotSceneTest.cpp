// The car lot of the player's own cars in the real game-play scene: the whole lot appears 4 s after the
// start; a car the player owns can be entered, any other shows only its buy marker until it is bought and
// the lot is shown again.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/core/Data.h"
#include "game/vehicles/CarActivationController.h"
#include "tests/content/scenes/GamePlaySceneTest.h"

namespace tc::test {
namespace {

class CarLotSceneTest : public GamePlaySceneTest {
 protected:
  void Load() {
    LoadGamePlay();  // half a second in
    lot = Engine::Current().FindObjectOfType<CarActivationController>();
    ASSERT_NE(lot, nullptr);
    ASSERT_GE(lot->AllCars.size(), 4u);
  }
  int ActiveCars() const {
    int n = 0;
    for (const Ref<GameObject>& car : lot->AllCars) n += car && car->activeSelf() ? 1 : 0;
    return n;
  }
  // The lot car numbers whose entry point is open, and those showing the buy marker.
  std::vector<int> Open() const { return Numbers(lot->triggerHandler); }
  std::vector<int> ForSale() const { return Numbers(lot->ParticleBuy); }
  static std::vector<int> Numbers(const std::vector<Ref<GameObject>>& list) {
    std::vector<int> numbers;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i] && list[i]->activeInHierarchy()) numbers.push_back(static_cast<int>(i));
    }
    return numbers;
  }

  CarActivationController* lot = nullptr;
};

TEST_F(CarLotSceneTest, TheLotAppearsAtFourSecondsWithOnlyTheOwnedCarsOpen) {
  PlayerPrefs::Use(store.get());
  Data::Instance().SetPurchasedCarList({3});  // from the showroom stand
  Load();
  Frames(200);  // 3.8 s
  EXPECT_EQ(ActiveCars(), 0);
  Frames(20);  // 4.2 s
  EXPECT_EQ(ActiveCars(), static_cast<int>(lot->AllCars.size()));
  EXPECT_EQ(Open(), (std::vector<int>{0, 3})) << "car 0 is everyone's; car 3 was bought";
  const std::vector<int> forSale = ForSale();
  EXPECT_EQ(forSale.size() + 2, lot->AllCars.size());
  for (int number : forSale) {
    EXPECT_NE(number, 0);
    EXPECT_NE(number, 3);
    // Neither side of a car for sale lets the hero in.
    for (const Transform* zone :
         {lot->triggerHandler[static_cast<size_t>(number)]->transform()->GetChild(0),
          lot->triggerHandler[static_cast<size_t>(number)]->transform()->GetChild(1)}) {
      EXPECT_FALSE(zone->gameObject()->activeInHierarchy()) << zone->gameObject()->name();
    }
  }
}

TEST_F(CarLotSceneTest, ACarBoughtInTheStoreOpensWhenTheLotIsShownAgain) {
  Load();
  Frames(240);
  ASSERT_EQ(Open(), (std::vector<int>{0}));
  const int bought = ForSale().back();
  Data::Instance().SetPurchaseVehicleList({0, bought});  // the store's vehicles tab
  Frames(10);
  EXPECT_EQ(Open(), (std::vector<int>{0})) << "the lot reacts only when shown again";
  lot->ShowBuyPoint();
  EXPECT_EQ(Open(), (std::vector<int>{0, bought}));
  const std::vector<int> forSale = ForSale();
  EXPECT_EQ(std::count(forSale.begin(), forSale.end(), bought), 0);
}

}  // namespace
}  // namespace tc::test
