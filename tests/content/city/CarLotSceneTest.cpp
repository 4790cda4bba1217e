// The car lot of the player's own cars in the real game-play scene: the whole lot appears 4 s after the
// start; a car the player owns can be entered, any other shows only its buy marker until it is bought and
// the lot is shown again.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/core/Data.h"
#include "game/npc/AIVehicle.h"
#include "game/vehicles/CarActivationController.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/CarEntryMoves.h"
#include "game/vehicles/DriveVehicle.h"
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

TEST_F(CarLotSceneTest, TheHeroGetsIntoHisOwnLotCarButNotIntoOneForSale) {
  Load();
  Frames(240);
  auto* drive = hero->GetComponent<DriveVehicle>();
  const auto seated = [&] { return drive->gettingOnCar && drive->playerCarStatus == PlayerCarStatus::Sit; };
  // Lot car numbers: 1 is for sale, 0 is his.
  for (const int number : {1, 0}) {
    SCOPED_TRACE(number);
    GameObject* car = lot->triggerHandler[static_cast<size_t>(number)]->transform()->parent()->gameObject();
    auto* parts = car->GetComponent<CarComponents>();
    hero->transform()->SetPosition(CarEntryMoves::EntryFloor(*parts->handleTrigger));
    Frames(3);
    Play("0.0 key down F\n0.1 key up F\n");
    int frames = 0;
    for (; frames < 600 && !seated(); ++frames) Frames(1);
    if (number != 0) {
      EXPECT_FALSE(drive->gettingOnCar) << "a car for sale cannot be entered";
      continue;
    }
    ASSERT_LT(frames, 600) << "seated in the lot's car";
    Frames(2);
    EXPECT_EQ(drive->carComponents.Get(), parts);
    EXPECT_EQ(car->GetComponent<AIVehicle>()->vehicleStatus, VehicleStatus::Player);
  }
}

}  // namespace
}  // namespace tc::test
