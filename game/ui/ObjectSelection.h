#pragma once
// The store the main menu opens: three tabs (vehicles, guns, characters), each a scrolling row of item
// buttons, a 3D preview of the highlighted item, a price line and the buy, equip and watch-video buttons.
// An item the player does not own shows its price and the buy panel; an owned one "Unlocked" and the equip
// button, or "Selected" when it is the equipped one. Ownership and the equipped item of each category live
// in the saved data (Data); the screen keeps only the open tab, the highlighted item and the item an item
// video was started for.
//
// Opening (each time the object becomes active) reads the balance and the owned lists and opens the
// vehicles tab on the equipped vehicle. An item video is credited to the item and tab it was started for,
// whatever the player highlights while it plays.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/ShowResult.h"

namespace tc {

class GameObject;
class Text;
class UiImage;

class ObjectSelection : public Behaviour {
  TC_COMPONENT(ObjectSelection)

 public:
  enum class Category { None = -1, Vehicle = 0, Gun = 1, Character = 2 };

  // Item i of a category is element i of every list; index 0 is the free starting item.
  struct Vehicle {
    std::vector<Ref<GameObject>> vehicleMesh;  // preview models; exactly the highlighted one is shown
    std::vector<int> vehicl_Price;             // coins
    Ref<GameObject> scrollView;                // the tab's row of item buttons
    std::vector<Ref<GameObject>> Glow;         // highlight frame of each item button
    std::vector<int> targetWatch;              // rewarded videos that unlock each item
    std::vector<std::string> names;            // shown in itemNameText
  };
  struct Guns {
    std::vector<Ref<GameObject>> gunsMesh;
    std::vector<int> gun_Price;  // coins
    Ref<GameObject> scrollView;
    std::vector<Ref<GameObject>> Glow;
    std::vector<int> targetWatch;
    std::vector<std::string> names;
  };
  struct Charaters {
    std::vector<Ref<GameObject>> charater_Mesh;
    std::vector<int> charater_Price;  // coins
    Ref<GameObject> scrollView;
    std::vector<Ref<GameObject>> Glow;
    std::vector<int> targetWatch;
    std::vector<std::string> names;
  };
  // The tab background images: 0 vehicles, 1 guns, 2 characters; the open tab's is shown.
  struct SpriteChnage {
    std::vector<Ref<GameObject>> highlitedBgBtn;
  };

  static constexpr const char* kUnlocked = "Unlocked";
  static constexpr const char* kSelected = "Selected";

  static inline Ref<ObjectSelection> Instance;

  SpriteChnage spriteChanger;
  Vehicle vehicle;
  Guns guns;
  Charaters charaters;
  Ref<GameObject> errorPannel;  // not enough coins / no internet; carries the coin-gift video button

  std::vector<int> purchasedVehicleList;
  std::vector<int> purchasedGunsList;
  std::vector<int> purchasedCharacterList;
  bool isVehiclePannel = false;
  bool isGunsPannel = false;
  bool isCharaterPannel = false;
  int buttonIndex = -1;                          // the highlighted item; -1 before any
  int id = 0;                                    // the item the last buy, equip or video unlock acted on
  int WatchVideoIndex = 0;                       // the item the last item video was started for
  Category watchVideoCategory = Category::None;  // and its tab
  int watchCountVehicle = 0;
  int watchCountGun = 0;
  int watchCountCharacter = 0;

  Ref<Text> g_priceText;   // the price, "Unlocked" or "Selected"
  Ref<Text> itemNameText;  // the highlighted item's name; may be unset
  Ref<GameObject> pricePannel;
  Ref<GameObject> buyPannel;  // the buy and watch-video buttons
  Ref<GameObject> equippedButton;
  Ref<Text> moneyText;
  int tempMoney = 0;  // the balance last written into moneyText
  // Shown while the store is open (the preview stand and its camera); may be unset.
  Ref<GameObject> previewStand;

  // Shows the store (the object this sits on); the opening steps run as it becomes active.
  void Open();
  // Hides it (the back button "BtnStoreback").
  void Close();
  bool isOpen() const;

  // Tab switch: "btnCar", "btnGuns", "btnCharacter"; other names do nothing.
  void BtnClick(const std::string& name);
  void VehicleSelectBtn(int index);
  void GunSelectBtn(int index);
  void CharaterSelectBtn(int index);
  void Buy();
  void Equipped();
  // A rewarded video toward unlocking the highlighted item.
  void WatchVideoBtn();
  // A rewarded video for the coin gift (the error panel's button).
  void BtnWatchVideo();
  void CancelBtn();
  void SelectBtn();
  static void HandleShowResult(ShowResult result);
  // One more video watched for the item the last item video was started for.
  void UnlockItem();

  Category openCategory() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  struct View;
  View ViewOf(Category category);
  void Highlight(Category category, int index);
  static void Click();
};

}  // namespace tc
