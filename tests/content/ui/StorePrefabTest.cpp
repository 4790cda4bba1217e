// The store on its real panel and catalogue, clicked the way a player clicks it, with the offline video
// service playing its videos to the end, closed early or cut off by the network.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/ui/StorePrefab.h"
#include "content/vehicles/BikePrefab.h"
#include "content/vehicles/PlayerCar.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/render/MeshRenderer.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/Data.h"
#include "game/core/GlobalConstant.h"
#include "game/ui/ObjectSelection.h"
#include "kits/ads/RewardedVideoAds.h"
#include "tests/support/UiFixture.h"

namespace tc::test {
namespace {

// Catalogue figures the cases rely on (content/data/catalogue.json).
constexpr int kSaloonPrice = 1200;   // vehicle 1
constexpr int kShotgunPrice = 4000;  // gun 3
// Videos of vehicle 1 that must be watched to the end before it unlocks.
constexpr int kSaloonVideos = 3;

// Holds one store view for the whole test; cases swap the save underneath it and reopen the store.
// The destructor body detaches the save before the prefs member is freed, and lifts the network
// override, which is static and would reach later tests.
class StoreTest : public UiFixture {
 public:
  ~StoreTest() override {
    PlayerPrefs::Use(nullptr);
    Application::SetReachabilityOverride(std::nullopt);
    GlobalConstant::RestoreInitialValues();
  }

 protected:
  StoreTest() {
    PlayerPrefs::Use(prefs.get());
    GlobalConstant::RestoreInitialValues();
    // Fixes the network state, so the results do not depend on the machine running the tests.
    Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    Screen(1280, 720);
    Canvas* canvas = UiFactory::CreateCanvas("Screen");
    // The same as the screen size, so one canvas unit is one pixel.
    canvas->referenceResolution = {1280, 720};
    view = BuildObjectSelection(canvas->transform());
    EXPECT_EQ(view.error, "");
    ads = view.ads;
    // Short times keep the waits small: at 60 frames a second loading takes about 6 frames and a
    // video about 30. The frame counts in the tests below depend on these two values.
    ads->loadSeconds = 0.1f;
    ads->videoSeconds = 0.5f;
    Frames(1);
  }

  // A fresh installation holding coins.
  void FreshSave(int coins) {
    // Replaces the save but leaves the view alone, so call it before Open, which then shows the
    // new save. The coins are set after the switch so that they land in the new store.
    prefs = PrefsStore::OpenInMemory();
    PlayerPrefs::Use(prefs.get());
    Data::Instance().SetCoins(coins);
  }
  void Open() {
    view.selection->Open();
    Frames(1);
  }
  void Click(const std::string& name) {
    // The press is only queued here and takes effect in the frame that follows. A failed ASSERT
    // leaves this helper, not the test that called it.
    ASSERT_TRUE(ui.QueueClick(name)) << name << " is not there to press";
    Frames(1);
  }
  // The same line shows a price, kUnlocked or kSelected, so it tells the state of the highlighted
  // item.
  std::string PriceLine() const { return view.selection->g_priceText->text; }
  bool Shown(const Ref<GameObject>& o) const { return o && o->activeInHierarchy(); }
  // Exactly one entry counts as owned: {0, 1} owns item 1, but {0, 1, 1} does not, so an item
  // added twice fails the check.
  static bool Owns(const std::vector<int>& list, int item) {
    return std::count(list.begin(), list.end(), item) == 1;
  }
  // Starts the highlighted item's video once one is ready and lets it play to its end.
  void WatchItemVideo() {
    // Ten frames are about 0.17 s, longer than the 0.1 s a video takes to load.
    Frames(10);
    // An owned item has no video button; a video started before the unlock still ends after it.
    if (Shown(view.selection->buyPannel)) {
      Click("btnWatchVideoItem");
    } else {
      // Calls the button's handler directly, since there is nothing to press.
      view.selection->WatchVideoBtn();
    }
    ASSERT_TRUE(ads->isShowing());
    while (ads->isShowing()) Frames(1);
  }

  std::unique_ptr<PrefsStore> prefs = PrefsStore::OpenInMemory();
  StoreView view;
  RewardedVideoAds* ads = nullptr;
};

TEST_F(StoreTest, BuyingTakesThePriceAndAShortBalanceOnlyShowsTheError) {
  struct Case {
    const char* tab;
    const char* item;
    int number;
    int price;
    int coins;
    bool bought;
    int left;
  };
  // The rows sit on the edges of the price: 1200 coins for 1200 is enough, 1199 is refused and
  // stays 1199, and 4007 for 4000 leaves 7.
  const Case cases[] = {
      {"btnCar", "Vehicle1", 1, kSaloonPrice, kSaloonPrice, true, 0},
      {"btnCar", "Vehicle1", 1, kSaloonPrice, kSaloonPrice - 1, false, kSaloonPrice - 1},
      {"btnGuns", "Gun3", 3, kShotgunPrice, kShotgunPrice, true, 0},
      {"btnGuns", "Gun3", 3, kShotgunPrice, kShotgunPrice + 7, true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " with " + std::to_string(c.coins));
    FreshSave(c.coins);
    Open();
    Click(c.tab);
    Click(c.item);
    EXPECT_EQ(PriceLine(), std::to_string(c.price));
    Click("btnBuy");
    const Data& data = Data::Instance();
    // Compared as std::string, because two const char pointers would compare by address. Vehicles
    // and guns are stored in separate lists, so the tab decides which one to read.
    const std::vector<int> owned =
        std::string(c.tab) == "btnCar" ? data.GetPurchaseVehicleList() : data.GetPurchaseGunsList();
    EXPECT_EQ(data.GetCoins(), c.left);
    EXPECT_EQ(Shown(view.selection->errorPannel), !c.bought);
    EXPECT_EQ(Owns(owned, c.number), c.bought);
    EXPECT_EQ(Owns(owned, 0), true) << "the free item stays owned";
    if (c.bought) {
      EXPECT_EQ(GlobalConstant::money, c.left) << "the menu's copy follows, or the menu writes it back";
      EXPECT_EQ(PriceLine(), ObjectSelection::kUnlocked);
      EXPECT_TRUE(Shown(view.selection->equippedButton));
      EXPECT_FALSE(Shown(view.selection->buyPannel));
    } else {
      Click("btnErrorOk");
      EXPECT_FALSE(Shown(view.selection->errorPannel));
    }
    // Closed again so that the next row opens the store on its own fresh save.
    view.selection->Close();
  }
}

TEST_F(StoreTest, ReopeningTheStoreShowsUnlockedAndSelectedWhereTheyBelong) {
  FreshSave(5000);
  Open();
  EXPECT_EQ(PriceLine(), ObjectSelection::kSelected) << "a fresh installation has vehicle 0 on";
  Click("Vehicle1");
  EXPECT_EQ(PriceLine(), std::to_string(kSaloonPrice));
  Click("btnBuy");
  Click(kStoreBackButton);
  EXPECT_FALSE(view.selection->isOpen());

  Open();
  EXPECT_EQ(PriceLine(), ObjectSelection::kSelected) << "buying does not equip";
  // The highlight was on vehicle 1 when the store closed; on reopening it goes back to the
  // equipped vehicle, still 0.
  EXPECT_EQ(view.selection->buttonIndex, 0);
  Click("Vehicle1");
  EXPECT_EQ(PriceLine(), ObjectSelection::kUnlocked);
  Click("btnEquipped");
  EXPECT_EQ(PriceLine(), ObjectSelection::kSelected);
  EXPECT_EQ(Data::Instance().GetSelectedVehicle(), 1);
  Click("btnGuns");
  EXPECT_EQ(PriceLine(), ObjectSelection::kSelected);
  Click("Gun1");
  // The test owns vehicle 1 by now, so gun 1 would look bought if the tabs shared one list of
  // numbers.
  EXPECT_TRUE(Shown(view.selection->buyPannel)) << "a purchase in one tab owns nothing in another";
  Click(kStoreBackButton);

  Open();
  EXPECT_EQ(view.selection->buttonIndex, 1) << "the vehicles tab opens on the equipped vehicle";
  EXPECT_EQ(PriceLine(), ObjectSelection::kSelected);
  Click("Vehicle0");
  // Equipping vehicle 1 took the selection from vehicle 0 but not its ownership, so it can be
  // equipped again.
  EXPECT_EQ(PriceLine(), ObjectSelection::kUnlocked);
  EXPECT_TRUE(Shown(view.selection->equippedButton));
}

// The highlighted vehicle on the turning stand is the one the player gets, built by its own prefab: the
// same drawn parts, and nothing that would drive it, drop it, turn its wheels or make a sound.
TEST_F(StoreTest, TheVehiclePreviewIsTheCataloguesOwnModelAndStandsStillOnTheTurningStand) {
  struct Case {
    const char* name;
    const char* bikeModel;  // null: a car
  };
  const Case cases[] = {{"Hatchback", nullptr}, {"Sports car", nullptr}, {"Street bike", "street"}};
  const std::vector<CatalogueVehicle>& vehicles = Catalogue::Get().playerCars;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto entry = std::find_if(vehicles.begin(), vehicles.end(),
                                    [&](const CatalogueVehicle& v) { return v.name == c.name; });
    ASSERT_NE(entry, vehicles.end());
    // The position in the catalogue serves both as the number in the button's name and as the
    // index of the preview model.
    const auto number = static_cast<size_t>(entry - vehicles.begin());
    // No coins are needed: a vehicle is previewed without being bought.
    FreshSave(0);
    Open();
    Click("btnCar");
    Click("Vehicle" + std::to_string(number));
    const Ref<GameObject>& shown = view.selection->vehicle.vehicleMesh.at(number);
    ASSERT_TRUE(Shown(shown));

    GameObject* real = nullptr;
    if (c.bikeModel != nullptr) {
      BikeBuild build;
      // Built inactive, as it is needed just for its list of parts.
      build.active = false;
      real = BuildBike(c.bikeModel, nullptr, build);
    } else {
      real = BuildPlayerCarTemplate(c.name, nullptr, entry->shape);
    }
    const auto drawn = [](const GameObject* o) {
      std::vector<std::string> names;
      for (const MeshRenderer* r : o->GetComponentsInChildren<MeshRenderer>(true))
        names.push_back(r->gameObject()->name());
      // Sorted because the two hierarchies may list their parts in a different order. Repeated
      // names are kept, so a missing wheel still shows.
      std::sort(names.begin(), names.end());
      return names;
    };
    EXPECT_EQ(drawn(shown.Get()), drawn(real)) << "the model's own body and wheels";
    // The comparison model goes before any frame runs, leaving the preview alone on the scene for
    // the motion check.
    Destroy(real);
    EXPECT_TRUE(shown->GetComponentsInChildren<Rigidbody>(true).empty()) << "nothing to fall or drive";
    EXPECT_TRUE(shown->GetComponentsInChildren<Collider>(true).empty()) << "nothing to meet";
    EXPECT_TRUE(shown->GetComponentsInChildren<AudioSource>(true).empty()) << "no engine note";

    // Over three seconds the stand turns it, and nothing in it moves on its own.
    Transform* root = shown->transform();
    const Vector3 standing = root->position();
    const Quaternion facing = root->rotation();
    std::vector<std::pair<Transform*, Vector3>> parts;
    for (MeshRenderer* r : shown->GetComponentsInChildren<MeshRenderer>(true)) {
      // Stored relative to the root, so the turning of the stand cancels out and only a part's own
      // movement would show.
      parts.emplace_back(r->transform(), root->InverseTransformPoint(r->transform()->position()));
    }
    Frames(180);
    // The dot product of two rotations is the cosine of half the angle between them, so below 0.99
    // means a turn of more than about 16 degrees. The absolute value is needed because q and -q
    // are the same rotation.
    EXPECT_LT(std::abs(glm::dot(root->rotation(), facing)), 0.99f) << "the stand turns";
    EXPECT_LT(glm::length(root->position() - standing), 1e-3f) << "it stays on the stand";
    for (const auto& [part, at] : parts) {
      EXPECT_LT(glm::length(root->InverseTransformPoint(part->position()) - at), 1e-3f)
          << part->gameObject()->name();
    }
    view.selection->Close();
  }
}

TEST_F(StoreTest, TheVideoThatReachesTheTargetUnlocksAndLaterOnesOnlyCount) {
  FreshSave(0);
  Open();
  Click("Vehicle1");
  // One video more than the target: 1 and 2 only count, 3 unlocks, and 4 is started with the
  // vehicle already owned.
  for (int video = 1; video <= kSaloonVideos + 1; ++video) {
    SCOPED_TRACE(video);
    WatchItemVideo();
    const std::vector<int> owned = Data::Instance().GetPurchaseVehicleList();
    EXPECT_EQ(Data::Instance().GetTotalWatchVideoVehicle(1), video);
    EXPECT_EQ(Owns(owned, 1), video >= kSaloonVideos);
    // The list starts with the free vehicle alone, so it holds one entry before the unlock and
    // stays at two after it.
    EXPECT_EQ(owned.size(), video >= kSaloonVideos ? 2u : 1u) << "never appended twice";
  }
  EXPECT_EQ(Data::Instance().GetCoins(), 0) << "item videos pay no coins";
}

TEST_F(StoreTest, AVideoIsCreditedToTheItemItWasStartedForWhateverIsHighlightedWhenItEnds) {
  FreshSave(0);
  Open();
  Click("Vehicle2");
  Frames(10);
  Click("btnWatchVideoItem");
  ASSERT_TRUE(ads->isShowing());
  // The overlay covers the store; a pad or keyboard may still move it behind the video.
  view.selection->BtnClick("btnGuns");
  // Called on the selection itself, because clicks would land on the overlay. Gun 1 is now
  // highlighted while vehicle 2's video still plays.
  view.selection->GunSelectBtn(1);
  while (ads->isShowing()) Frames(1);
  const Data& data = Data::Instance();
  EXPECT_EQ(data.GetTotalWatchVideoVehicle(2), 1);
  EXPECT_EQ(data.GetTotalWatchVideoGuns(1), 0);
  // Vehicle 1 shares its number with the highlighted gun, so this catches a credit that mixes the
  // new number with the old tab.
  EXPECT_EQ(data.GetTotalWatchVideoVehicle(1), 0);
  EXPECT_TRUE(Shown(view.selection->buyPannel)) << "the gun on screen is still for sale";
}

TEST_F(StoreTest, OnlyAVideoWatchedToTheEndPays) {
  enum class End { Finished, Closed, NetworkLost };
  struct Case {
    End end;
    int itemVideos;
    int coins;
  };
  // Every row plays two videos, one for the item and one for coins. Finishing both gives one
  // counted item video and 50 coins, as the item video itself pays none.
  const Case cases[] = {{End::Finished, 1, 50}, {End::Closed, 0, 0}, {End::NetworkLost, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.end));
    FreshSave(0);
    Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    Open();
    Click("btnCharacter");
    Click("Character1");
    // The item video, then the coin gift from the not-enough-coins panel.
    for (const char* start : {"btnWatchVideoItem", "btnWatchVideoCoins"}) {
      Frames(10);
      if (std::string(start) == "btnWatchVideoCoins") {
        // The coin video is offered on the error panel, which a purchase without enough coins
        // brings up.
        Click("btnBuy");
        ASSERT_TRUE(Shown(view.selection->errorPannel));
      }
      Click(start);
      ASSERT_TRUE(ads->isShowing()) << start;
      // Five frames are about 0.08 s of a 0.5 s video, so the close or the network loss comes in
      // the middle of it.
      Frames(5);
      if (c.end == End::Closed) Click(RewardedVideoAds::kCloseButton);
      if (c.end == End::NetworkLost) Application::SetReachabilityOverride(NetworkReachability::NotReachable);
      // The limit of 60 frames is twice the video's length, so a video that never ends fails the
      // check below instead of hanging the test.
      for (int i = 0; i < 60 && ads->isShowing(); ++i) Frames(1);
      EXPECT_FALSE(ads->isShowing());
      // Back online before the second video, which has to load again.
      Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    EXPECT_EQ(Data::Instance().GetTotalWatchVideoCharacter(1), c.itemVideos);
    EXPECT_EQ(Data::Instance().GetCoins(), c.coins);
    // The first row leaves 50 in this static copy, so the zeros of the later rows also show that
    // it follows a new save.
    EXPECT_EQ(GlobalConstant::money, c.coins);
    view.selection->Close();
  }
}

TEST_F(StoreTest, WithoutANetworkAnItemVideoShowsTheErrorAndNothingPlays) {
  FreshSave(0);
  // Set before the store opens, so the network is missing from the start and not lost during a
  // video.
  Application::SetReachabilityOverride(NetworkReachability::NotReachable);
  Open();
  Click("btnGuns");
  Click("Gun2");
  Frames(10);
  Click("btnWatchVideoItem");
  // The same panel that reports a short balance also reports that no video can be shown.
  EXPECT_TRUE(Shown(view.selection->errorPannel));
  EXPECT_FALSE(ads->isShowing());
}

}  // namespace
}  // namespace tc::test
