#pragma once
// The store (ObjectSelection) as one object tree under a scene's canvas: the panel read from
// content/data/ui/store.json, a scrolling row of item buttons per tab built from the catalogue
// (content/data/catalogue.json: prices, video targets, names), the preview stand with its camera
// (StorePreviews) and, when the scene has none yet, the rewarded-video service the store's video buttons use.
//
// The store starts closed. ObjectSelection::Open shows it; the back button "BtnStoreback" closes it, and a
// screen that opens the store may add its own listener to that button (the menu shows its panel again).
// Item buttons are named "Vehicle<i>", "Gun<i>" and "Character<i>" by item number; the tab buttons are
// "btnCar", "btnGuns" and "btnCharacter"; buy "btnBuy", equip "btnEquipped", the item video
// "btnWatchVideoItem", and on the not-enough-coins panel "btnWatchVideoCoins" and "btnErrorOk".
#include <string>
#include <vector>

namespace tc {

class Button;
class Canvas;
class GameObject;
class ObjectSelection;
class RewardedVideoAds;
class Transform;

struct StoreView {
  GameObject* panel = nullptr;  // "StorePannel": the object ObjectSelection sits on
  ObjectSelection* selection = nullptr;
  Button* back = nullptr;  // "BtnStoreback"
  GameObject* stand = nullptr;
  RewardedVideoAds* ads = nullptr;
  std::vector<Button*> buttons;  // every button of the store
  std::string error;             // the layout's error line; empty when it was read and bound whole
};

inline constexpr const char* kStoreLayoutFile = "ui/store.json";
inline constexpr const char* kStoreBackButton = "BtnStoreback";

// Builds the store under canvas (its transform), closed.
StoreView BuildObjectSelection(Transform* canvas);

}  // namespace tc
