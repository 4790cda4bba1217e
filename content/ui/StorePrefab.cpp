/*
 * Reads the store panel's layout, hangs an ObjectSelection on it and fills that component from the
 * catalogue. Each of the three item kinds is first reduced to a plain list, which then feeds the
 * price records, the scrolling row and, by matching catalogue order, the preview models. An item's
 * index is the shared key: the number a row button sends must point at the same item in the
 * prices, names, glow frames and models. Widgets missing from the layout leave null fields and are
 * reported together at the end; an unreadable layout or a missing panel ends the build early.
 */
#include "content/ui/StorePrefab.h"

#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/ContentData.h"
#include "content/ui/StorePreviews.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/ui/LookPanel.h"
#include "game/ui/MenuLook.h"
#include "game/ui/ObjectSelection.h"
#include "kits/ads/RewardedVideoAds.h"

namespace tc {
namespace {

// The pitch of the rows: the button itself is 84 high (96 less the 12 gap).
constexpr float kRowHeight = 96;  // canvas units per item button, a thumb's target and a gap
constexpr float kRowGap = 12;     // canvas units
// Only sizes the rounded face sprite; the button's real width comes from its anchors, 16 less than
// the content's, so the two agree when the content is 380 wide.
constexpr float kRowWidth = 364;  // canvas units: the row's width less its margins

// The common form of vehicles, guns and characters, so that one Row and one Fill serve all three.
struct Item {
  std::string name;
  int price = 0;
  int videos = 0;
};

RectTransform* RectOf(Component* c) { return c->gameObject()->GetComponent<RectTransform>(); }

// One tab's scrolling row: a button per item with its glow frame; a press highlights the item.
GameObject* Row(const char* rowName, const char* itemPrefix, Transform* rows, const std::vector<Item>& items,
                std::vector<Ref<GameObject>>& glow, ObjectSelection* selection,
                void (ObjectSelection::*select)(int), std::vector<Button*>& buttons) {
  const float height = static_cast<float>(items.size()) * kRowHeight;
  // The content is exactly as tall as its items: five items give 480 units.
  ScrollRect* view = UiFactory::CreateScrollView(rowName, rows, height);
  RectOf(view)->Stretch();
  // Must equal the pitch the buttons are placed at below, or the snapping would stop between
  // items.
  view->snapRowPitch = kRowHeight;
  Transform* content = view->content->transform();
  for (size_t i = 0; i < items.size(); ++i) {
    // Half the gap goes above each button and half below: item 0 starts at -6, item 1 at -102.
    const float top = -static_cast<float>(i) * kRowHeight - kRowGap * 0.5f;
    // The frame is made before its button, so it comes earlier among the content's children and
    // the button covers all but its edge.
    UiImage* frame = UiFactory::CreateImage(std::string(itemPrefix) + "Glow" + std::to_string(i), content,
                                            look::Color("accent"));
    frame->raycastTarget = false;
    RectTransform* f = RectOf(frame);
    f->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    f->pivot = Vector2(0.5f, 1);
    // Starting 4 higher and being 8 taller and 8 wider than the button, the frame shows a 4 unit
    // rim on each side.
    f->anchoredPosition = Vector2(0, top + 4);
    f->sizeDelta = Vector2(-8, kRowHeight - kRowGap + 8);
    frame->gameObject()->SetActive(false);
    // One entry per item, in item order, so the frame's index is the item's number.
    glow.emplace_back(frame->gameObject());

    const Item& item = items[i];
    Button* button = UiFactory::CreateButton(std::string(itemPrefix) + std::to_string(i), content, "");
    auto* face = button->gameObject()->GetComponent<UiImage>();
    face->color = look::Color("panelEdge");
    face->sprite = look::RoundedFace(Vector2(kRowWidth, kRowHeight - kRowGap));
    RectTransform* b = RectOf(button);
    b->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    b->pivot = Vector2(0.5f, 1);
    b->anchoredPosition = Vector2(0, top);
    b->sizeDelta = Vector2(-16, kRowHeight - kRowGap);
    Text* label = UiFactory::CreateText("Name", button->transform(), item.name, look::Size("body"));
    label->color = look::Color("text");
    label->alignment = TextAnchor::MiddleLeft;
    // The label and the price lie over the button; were they raycast targets, they could take the
    // press meant for it.
    label->raycastTarget = false;
    RectOf(label)->Stretch(16, 0, 0, 0);
    // Item 0 reads FREE whatever price the catalogue gives it; Fill still records that price.
    const std::string cost = i == 0 ? "FREE" : std::to_string(item.price);
    Text* price = UiFactory::CreateText("Price", button->transform(), cost, look::Size("caption"));
    price->alignment = TextAnchor::MiddleRight;
    price->color = look::Color("accentText");
    price->raycastTarget = false;
    RectOf(price)->Stretch(0, 0, 16, 0);
    // The zero-based index is what the select method receives.
    button->clickArgument = static_cast<int>(i);
    button->onClickInt.AddListener(selection, select);
    buttons.push_back(button);
  }
  // Each row is returned hidden, so showing a tab means switching its row on.
  view->gameObject()->SetActive(false);
  return view->gameObject();
}

template <class Source, class Name>
std::vector<Item> Items(const std::vector<Source>& list, Name name) {
  std::vector<Item> items;
  items.reserve(list.size());
  for (const Source& s : list) items.push_back({name(s), s.store.price, s.store.videos});
  return items;
}

// Appends, so it expects empty lists; the price list is passed apart because each record names
// that field differently.
template <class Record>
void Fill(const std::vector<Item>& items, Record& record, std::vector<int>& prices) {
  for (const Item& item : items) {
    prices.push_back(item.price);
    record.targetWatch.push_back(item.videos);
    record.names.push_back(item.name);
  }
}

void Models(const std::vector<GameObject*>& models, std::vector<Ref<GameObject>>& out) {
  for (GameObject* m : models) out.emplace_back(m);
}

}  // namespace

StoreView BuildObjectSelection(Transform* canvas, bool ownBackButton) {
  Engine& engine = Engine::Current();
  const DeferredActivationScope deferred(engine);
  StoreView view;
  const std::optional<std::string> text = ContentData::Read(kStoreLayoutFile);
  LoadResult<PanelLayout> read = LookPanel::Load(text.value_or(""), kStoreLayoutFile, canvas);
  // Checked before the parse result, so a file that could not be read is reported as such and not
  // as a parse error.
  if (!text) {
    view.error = std::string(kStoreLayoutFile) + ": cannot be read";
    return view;
  }
  if (!read) {
    view.error = read.error();
    Log::Error(view.error);
    return view;
  }
  PanelLayout& layout = read.value();
  view.panel = layout.Bind<GameObject>("StorePannel");
  // Without the panel there is nothing to carry the component, so this one missing widget stops
  // the build.
  if (!view.panel) {
    view.error = layout.bindError();
    Log::Error(view.error);
    return view;
  }
  // Hosted, the store opens and closes with its host's panel; on its own it starts closed.
  view.panel->SetActive(!ownBackButton);
  auto* store = view.panel->AddComponent<ObjectSelection>();
  view.selection = store;

  const Catalogue& catalogue = Catalogue::Get();
  const auto named = [](const auto& s) { return s.name; };
  const std::vector<Item> vehicles = Items(catalogue.playerCars, named);
  const std::vector<Item> guns = Items(catalogue.guns, named);
  const std::vector<Item> characters = Items(catalogue.characters, named);
  // The rows and previews below must use the same lists in the same order as these calls.
  Fill(vehicles, store->vehicle, store->vehicle.vehicl_Price);
  Fill(guns, store->guns, store->guns.gun_Price);
  Fill(characters, store->charaters, store->charaters.charater_Price);

  store->itemNameText = layout.Bind<Text>("ItemName");
  // Without the rows' parent the store is still built, only without item buttons and glow frames.
  if (GameObject* rowsObject = layout.Bind<GameObject>("Rows")) {
    Transform* rows = rowsObject->transform();
    std::vector<Button*>& b = view.buttons;
    store->vehicle.scrollView = Row("VehicleRow", "Vehicle", rows, vehicles, store->vehicle.Glow, store,
                                    &ObjectSelection::VehicleSelectBtn, b);
    store->guns.scrollView =
        Row("GunRow", "Gun", rows, guns, store->guns.Glow, store, &ObjectSelection::GunSelectBtn, b);
    store->charaters.scrollView = Row("CharacterRow", "Character", rows, characters, store->charaters.Glow,
                                      store, &ObjectSelection::CharaterSelectBtn, b);
  }
  // The three tabs share one handler, which tells them apart by the button's name.
  for (const char* tab : {"btnCar", "btnGuns", "btnCharacter"}) {
    if (Button* button = layout.Bind<Button>(tab))
      button->onClickName.AddListener(store, &ObjectSelection::BtnClick);
  }

  // The stand is a root object, not a child of the panel, and comes switched off; hiding the panel
  // does not by itself hide it.
  const StorePreviews previews = StorePreviews::Build(catalogue);
  view.stand = previews.stand;
  store->previewStand = previews.stand;
  Models(previews.vehicles, store->vehicle.vehicleMesh);
  Models(previews.guns, store->guns.gunsMesh);
  Models(previews.characters, store->charaters.charater_Mesh);

  // Pushed even when null, so a missing tab does not shift the others: car 0, guns 1, character 2.
  for (const char* tab : {"TabCarOn", "TabGunsOn", "TabCharacterOn"}) {
    store->spriteChanger.highlitedBgBtn.emplace_back(layout.Bind<GameObject>(tab));
  }
  store->errorPannel = layout.Bind<GameObject>("ErrorPannel");
  store->g_priceText = layout.Bind<Text>("Price");
  store->pricePannel = layout.Bind<GameObject>("PricePannel");
  store->buyPannel = layout.Bind<GameObject>("BuyPannel");
  // The same widget is bound again as a Button in the table below, here to be shown or hidden and
  // there for its press.
  store->equippedButton = layout.Bind<GameObject>("btnEquipped");
  store->moneyText = layout.Bind<Text>("Coins");

  const struct {
    const char* name;
    void (ObjectSelection::*run)();
  } actions[] = {
      {"btnBuy", &ObjectSelection::Buy},
      {"btnEquipped", &ObjectSelection::Equipped},
      {"btnWatchVideoItem", &ObjectSelection::WatchVideoBtn},
      {"btnWatchVideoCoins", &ObjectSelection::BtnWatchVideo},
      {"btnErrorOk", &ObjectSelection::CancelBtn},
      {kStoreBackButton, &ObjectSelection::Close},
  };
  for (const auto& action : actions) {
    if (Button* button = layout.Bind<Button>(action.name)) button->onClick.AddListener(store, action.run);
  }
  // Bound in both modes, so a hosted store's layout needs the button too.
  view.back = layout.Bind<Button>(kStoreBackButton);
  if (!ownBackButton && view.back) {
    view.back->gameObject()->SetActive(false);
    view.back = nullptr;
  }
  // The layout's own buttons follow the item buttons that Row has already added.
  for (Button* button : layout.buttons()) view.buttons.push_back(button);

  // An existing service is reused; a new one is made on a root object, outside the panel.
  view.ads = RewardedVideoAds::Instance();
  if (!view.ads) view.ads = GameObject::Create("RewardedVideoAds")->AddComponent<RewardedVideoAds>();
  // Read after the last Bind so that it covers them all; an error here still returns the built
  // store.
  view.error = layout.bindError();
  if (!view.error.empty()) Log::Error(view.error);
  return view;
}

}  // namespace tc
