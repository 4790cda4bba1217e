/*
 * Runs the three store tabs through one set of steps: ViewOf bundles a category's lists, widgets
 * and Data accessors into a View, and Highlight, Buy, Equipped and UnlockItem work through it. Tab
 * and item buttons lead to Highlight, which records buttonIndex; buying and equipping then act on
 * that index in the open tab. An item video keeps its own index and tab for UnlockItem. Data holds
 * the balance and ownership, while GlobalConstant::money carries balance changes to Update, which
 * rewrites the label.
 */
#include "game/ui/ObjectSelection.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/ads/AdRewards.h"
#include "game/core/Data.h"
#include "game/core/GlobalConstant.h"
#include "game/core/SoundManger.h"
#include "game/ui/HudShow.h"

namespace tc {

// One tab's catalogue and saved keys, so that every step is written once for the three tabs.
struct ObjectSelection::View {
  // Null only in the empty view that ViewOf gives for Category::None. The pointers refer to
  // members of the screen, so a View must not outlive it.
  std::vector<Ref<GameObject>>* meshes = nullptr;
  std::vector<int>* prices = nullptr;
  Ref<GameObject>* scrollView = nullptr;
  std::vector<Ref<GameObject>>* glow = nullptr;
  std::vector<int>* targetWatch = nullptr;
  std::vector<std::string>* names = nullptr;
  std::vector<int>* owned = nullptr;  // the screen's copy of the owned list
  int* watchCount = nullptr;
  // Called as (data.*v.getOwned)(). The list comes back by value, so a change means copying it,
  // editing the copy and passing that to setOwned.
  std::vector<int> (Data::*getOwned)() const = nullptr;
  void (Data::*setOwned)(const std::vector<int>&) = nullptr;
  int (Data::*getSelected)() const = nullptr;
  void (Data::*setSelected)(int) = nullptr;
  int (Data::*getVideos)(int) const = nullptr;
  void (Data::*setVideos)(int, int) = nullptr;

  explicit operator bool() const { return meshes != nullptr; }
  // An index outside the list costs 0: with prices {0, 500}, Price(1) is 500, while Price(2) and
  // Price(-1) are 0.
  int Price(int index) const {
    return index >= 0 && static_cast<size_t>(index) < prices->size() ? (*prices)[static_cast<size_t>(index)]
                                                                     : 0;
  }
};

namespace {

// The list holds item indices, not flags: {0, 3} means that items 0 and 3 are owned.
bool Owns(const std::vector<int>& list, int index) {
  return std::find(list.begin(), list.end(), index) != list.end();
}

// An index that matches no element hides them all, which is what BtnClick wants when it passes -1.
void ShowOnly(std::vector<Ref<GameObject>>& objects, int index) {
  for (size_t i = 0; i < objects.size(); ++i) hud::SetShown(objects[i], static_cast<int>(i) == index);
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

bool Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }

}  // namespace

// The initialisers are positional and must follow the order of View's fields. Prices, targetWatch
// and owned share a type, so swapping two of them would still compile.
ObjectSelection::View ObjectSelection::ViewOf(Category category) {
  View v;
  switch (category) {
    case Category::Vehicle:
      v = {&vehicle.vehicleMesh,
           &vehicle.vehicl_Price,
           &vehicle.scrollView,
           &vehicle.Glow,
           &vehicle.targetWatch,
           &vehicle.names,
           &purchasedVehicleList,
           &watchCountVehicle,
           &Data::GetPurchaseVehicleList,
           &Data::SetPurchaseVehicleList,
           &Data::GetSelectedVehicle,
           &Data::SetSelectedVehicle,
           &Data::GetTotalWatchVideoVehicle,
           &Data::SetTotalWatchVideoVehicle};
      break;
    case Category::Gun:
      v = {&guns.gunsMesh,
           &guns.gun_Price,
           &guns.scrollView,
           &guns.Glow,
           &guns.targetWatch,
           &guns.names,
           &purchasedGunsList,
           &watchCountGun,
           &Data::GetPurchaseGunsList,
           &Data::SetPurchaseGunsList,
           &Data::GetSelectedGun,
           &Data::SetSelectedGun,
           &Data::GetTotalWatchVideoGuns,
           &Data::SetTotalWatchVideoGuns};
      break;
    case Category::Character:
      v = {&charaters.charater_Mesh,
           &charaters.charater_Price,
           &charaters.scrollView,
           &charaters.Glow,
           &charaters.targetWatch,
           &charaters.names,
           &purchasedCharacterList,
           &watchCountCharacter,
           &Data::GetPurchaseCharacterList,
           &Data::SetPurchaseCharacterList,
           &Data::GetSelectedCharacter,
           &Data::SetSelectedCharacter,
           &Data::GetTotalWatchVideoCharacter,
           &Data::SetTotalWatchVideoCharacter};
      break;
    case Category::None:
      break;
  }
  return v;
}

// BtnClick leaves one flag set at most; before the first tab opens the answer is None, and Buy and
// Equipped then do nothing.
ObjectSelection::Category ObjectSelection::openCategory() const {
  if (isVehiclePannel) return Category::Vehicle;
  if (isGunsPannel) return Category::Gun;
  if (isCharaterPannel) return Category::Character;
  return Category::None;
}

void ObjectSelection::Click() {
  if (SoundManger* sound = SoundManger::Instance()) sound->BtnClickSound();
}

void ObjectSelection::Awake() { Instance = this; }

void ObjectSelection::OnDestroy() {
  // Cleared only if it still points here, so a screen that has since taken over Instance stays
  // registered.
  if (Instance.Get() == this) Instance = nullptr;
}

void ObjectSelection::Open() { gameObject()->SetActive(true); }

void ObjectSelection::Close() { gameObject()->SetActive(false); }

bool ObjectSelection::isOpen() const { return gameObject()->activeInHierarchy(); }

void ObjectSelection::OnEnable() {
  Data& data = Data::Instance();
  tempMoney = data.GetCoins();
  GlobalConstant::money = tempMoney;
  SetText(moneyText, std::to_string(tempMoney));
  purchasedVehicleList = data.GetPurchaseVehicleList();
  purchasedGunsList = data.GetPurchaseGunsList();
  purchasedCharacterList = data.GetPurchaseCharacterList();
  // Drops a flag left by an earlier item video; WatchVideoBtn sets it again when needed.
  GlobalConstant::isStoreWatch = false;
  hud::SetShown(previewStand, true);
  // Going through the tab handler sets the flags, rows and highlight together.
  BtnClick("btnCar");
}

void ObjectSelection::OnDisable() {
  hud::SetShown(previewStand, false);
  hud::SetShown(errorPannel, false);
}

void ObjectSelection::Update() {
  // Buy writes only GlobalConstant::money, so the difference shows up here and the label follows.
  // The comparison also saves building the string each frame.
  if (GlobalConstant::money != tempMoney) {
    tempMoney = GlobalConstant::money;
    SetText(moneyText, std::to_string(tempMoney));
  }
}

void ObjectSelection::BtnClick(const std::string& name) {
  Category chosen = Category::None;
  if (name == "btnCar") chosen = Category::Vehicle;
  if (name == "btnGuns") chosen = Category::Gun;
  if (name == "btnCharacter") chosen = Category::Character;
  if (chosen == Category::None) return;
  // The enum values double as indices of the background images: "btnGuns" gives 1 and shows image
  // 1.
  const int tab = static_cast<int>(chosen);
  ShowOnly(spriteChanger.highlitedBgBtn, tab);
  for (const Category c : {Category::Vehicle, Category::Gun, Category::Character}) {
    View v = ViewOf(c);
    hud::SetShown(*v.scrollView, c == chosen);
    // Highlight touches only the chosen tab's models, so without this the last vehicle would stay
    // on view beside a gun.
    if (c != chosen) ShowOnly(*v.meshes, -1);
  }
  isVehiclePannel = chosen == Category::Vehicle;
  isGunsPannel = chosen == Category::Gun;
  isCharaterPannel = chosen == Category::Character;
  View v = ViewOf(chosen);
  Highlight(chosen, (Data::Instance().*v.getSelected)());
  hud::SetShown(pricePannel, true);
}

// These handlers do not switch tabs. Buy and Equipped pair buttonIndex with openCategory(), so
// each handler must be called only while its own tab is open.
void ObjectSelection::VehicleSelectBtn(int index) { Highlight(Category::Vehicle, index); }
void ObjectSelection::GunSelectBtn(int index) { Highlight(Category::Gun, index); }
void ObjectSelection::CharaterSelectBtn(int index) { Highlight(Category::Character, index); }

// Reads ownership afresh from Data, then sets one of three states: not owned, owned, or owned and
// equipped. The price line, buy panel and equip button must change together.
void ObjectSelection::Highlight(Category category, int index) {
  View v = ViewOf(category);
  if (!v) return;
  Data& data = Data::Instance();
  buttonIndex = index;
  *v.owned = (data.*v.getOwned)();
  if (!Owns(*v.owned, index)) {
    SetText(g_priceText, std::to_string(v.Price(index)));
    hud::SetShown(buyPannel, true);
    hud::SetShown(equippedButton, false);
  } else {
    const bool equipped = index == (data.*v.getSelected)();
    SetText(g_priceText, equipped ? kSelected : kUnlocked);
    hud::SetShown(equippedButton, !equipped);
    hud::SetShown(buyPannel, false);
  }
  // The names list may be shorter than the others; the previous name then stays.
  if (index >= 0 && static_cast<size_t>(index) < v.names->size()) {
    SetText(itemNameText, (*v.names)[static_cast<size_t>(index)]);
  }
  ShowOnly(*v.glow, index);
  ShowOnly(*v.meshes, index);
  Click();
}

void ObjectSelection::Buy() {
  View v = ViewOf(openCategory());
  if (!v) return;
  id = buttonIndex;
  Log::Info(id, "buyId");
  Data& data = Data::Instance();
  const int price = v.Price(id);
  const int coins = data.GetCoins();
  // A balance equal to the price is enough: 500 coins buy a 500-coin item and leave 0. A refusal
  // returns before anything is saved.
  if (coins < price) {
    hud::SetShown(errorPannel, true);
    Click();
    return;
  }
  data.SetCoins(coins - price);
  GlobalConstant::money = coins - price;
  hud::SetShown(buyPannel, false);
  // This is a local copy; the purchase counts only once setOwned has stored it.
  std::vector<int> list = (data.*v.getOwned)();
  list.push_back(id);
  (data.*v.setOwned)(list);
  *v.owned = (data.*v.getOwned)();
  SetText(g_priceText, kUnlocked);
  hud::SetShown(equippedButton, true);
  Click();
}

// Expects an owned item, since Highlight shows the equip button for no other.
void ObjectSelection::Equipped() {
  View v = ViewOf(openCategory());
  if (!v) return;
  id = buttonIndex;
  Data& data = Data::Instance();
  (data.*v.setSelected)(id);
  // A character is the hero in an outfit of his own: wearing one dresses him in its skin, shirt and
  // trousers.
  if (openCategory() == Category::Character) {
    // One index serves all three parts: character 2 stores skin 2, shirt 2 and trousers 2.
    data.SetSelectedSkin(id);
    data.SetSelectedShirts(id);
    data.SetSelectedPents(id);
  }
  SetText(g_priceText, kSelected);
  hud::SetShown(equippedButton, false);
}

void ObjectSelection::WatchVideoBtn() {
  WatchVideoIndex = buttonIndex;
  watchVideoCategory = openCategory();
  Log::Info(WatchVideoIndex, "WatchVideoIndex");
  if (!Online()) {
    hud::SetShown(errorPannel, true);
  } else {
    // Must be set before the video starts, because HandleShowResult reads it to choose the reward.
    GlobalConstant::isStoreWatch = true;
    AdRewards::ShowRewardedAd(&ObjectSelection::HandleShowResult);
  }
  Click();
}

void ObjectSelection::BtnWatchVideo() {
  GlobalConstant::watchVideo = AdRewards::kCoinGiftVideo;
  GlobalConstant::isStoreWatch = false;
  AdRewards::ShowRewardedAd(&ObjectSelection::HandleShowResult);
  hud::SetShown(errorPannel, false);
}

void ObjectSelection::CancelBtn() {
  hud::SetShown(errorPannel, false);
  Click();
}

void ObjectSelection::SelectBtn() { Click(); }

// Static, so it has no screen to ask and relies on the global flag to tell an item video from a
// coin gift. A video that did not finish earns nothing.
void ObjectSelection::HandleShowResult(ShowResult result) {
  if (result != ShowResult::Finished) return;
  if (GlobalConstant::isStoreWatch) {
    AdRewards::StoreRewardedAdWathced();
  } else {
    AdRewards::RewardedAdWatched();
  }
}

// Adds one video to the saved count and grants the item when the count reaches its target. With a
// target of 3, the first two calls only count and the third adds the item to the owned list,
// without touching coins.
void ObjectSelection::UnlockItem() {
  View v = ViewOf(watchVideoCategory);
  if (!v) return;
  id = WatchVideoIndex;
  Data& data = Data::Instance();
  const int count = (data.*v.getVideos)(id) + 1;
  (data.*v.setVideos)(id, count);
  *v.watchCount = (data.*v.getVideos)(id);
  const int target = id >= 0 && static_cast<size_t>(id) < v.targetWatch->size()
                         ? (*v.targetWatch)[static_cast<size_t>(id)]
                         : 0;
  // Equality rather than "at least" grants the item at one count only, so videos beyond the target
  // do not add it to the list again.
  if (*v.watchCount != target) return;
  // The buy panel belongs to whatever is highlighted now: it goes only when that is the unlocked item.
  if (watchVideoCategory == openCategory() && buttonIndex == id) hud::SetShown(buyPannel, false);
  std::vector<int> list = (data.*v.getOwned)();
  list.push_back(id);
  (data.*v.setOwned)(list);
  *v.owned = (data.*v.getOwned)();
}

}  // namespace tc
