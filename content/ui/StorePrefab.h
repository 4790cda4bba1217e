#pragma once
// The store (ObjectSelection) as one object tree under a scene's canvas: the panel read from
// content/data/ui/store.json, a scrolling row of item buttons per tab built from the catalogue
// (content/data/catalogue.json: prices, video targets, names), the preview stand with its camera
// (StorePreviews) and, when the scene has none yet, the rewarded-video service the store's video buttons use.
//
// On its own the store starts closed: ObjectSelection::Open shows it and its back button "BtnStoreback"
// closes it (a screen may add its own listener to that button). Hosted in a screen's panel that has its own
// "BtnStoreback" (the main menu's store panel), it opens and closes with that panel and shows no back
// button of its own. The panel file is in the front end's shared look (LookPanel).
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
  Button* back = nullptr;  // "BtnStoreback"; null when hosted
  GameObject* stand = nullptr;
  RewardedVideoAds* ads = nullptr;
  std::vector<Button*> buttons;  // every button of the store
  std::string error;             // the layout's error line; empty when it was read and bound whole
};

inline constexpr const char* kStoreLayoutFile = "ui/store.json";
inline constexpr const char* kStoreBackButton = "BtnStoreback";

// Builds the store under canvas (a canvas's transform or a panel of one).
StoreView BuildObjectSelection(Transform* canvas, bool ownBackButton = true);

}  // namespace tc
