/*
 * Assembles the menu scene: sound manager, backdrop, camera, canvas, the MainMenu controller, the
 * panels read from JSON, and the store. Build runs in dependency order, because the camera needs
 * the backdrop's placements, the level screens need the loaded layout, and MainMenuViews copies
 * panel pointers that MainMenu must already hold. Button clicks can take two routes: by name into
 * MainMenu::BtnClick, and through the kWiring table, which shows and hides panels directly.
 */
#include "content/scenes/MenuScene.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentData.h"
#include "content/scenes/FlowScenes.h"
#include "content/scenes/MenuBackdrop.h"
#include "content/scenes/MenuLevelScreens.h"
#include "content/scenes/SceneSoundManager.h"
#include "content/ui/StorePrefab.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/camera/LookAtHead.h"
#include "game/camera/MainMenuCamera.h"
#include "game/core/GameTags.h"
#include "game/ui/LookPanel.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainMenuViews.h"
#include "game/ui/ObjectSelection.h"
#include "kits/headlook/HeadLook.h"

namespace tc {
namespace {

// What a button opens and closes beside what the menu's dispatcher does: the scene's own wiring of the
// mode selection and the level screens.
struct PanelWiring {
  // Compared with the button's object name exactly, including case.
  std::string_view button;
  // Unused slots in show and hide stay empty and are skipped by Wire.
  std::array<std::string_view, 2> show;
  std::array<std::string_view, 6> hide;
};

constexpr PanelWiring kWiring[] = {
    {"btnPlay", {"ModeSelection"}, {}},
    {"BtnbackMode", {}, {"ModeSelection"}},
    {"BtnChaseMode", {"ChaseLevels"}, {"ModeSelection"}},
    {"BtnDriveMode", {"MegaRampScreen"}, {"ModeSelection"}},
    {"BtnShootMode", {"ShootLevels"}, {"ModeSelection"}},
    {"BtnRaceMode", {"RaceLevels"}, {"ModeSelection"}},
    {"BtFightMode", {"FightLevels"}, {"ModeSelection"}},
    {"BtnStuntMode", {"StuntLevels"}, {"ModeSelection"}},
    {"BtnHome",
     {"ModeSelection"},
     {"ChaseLevels", "MegaRampScreen", "ShootLevels", "RaceLevels", "FightLevels", "StuntLevels"}},
};

// Gives the button a listener for its row in kWiring; a button without a row is left alone. Panels
// are looked up here, once, so they must exist in the layout before this is called.
void Wire(Button& button, PanelLayout& layout) {
  for (const PanelWiring& w : kWiring) {
    if (w.button != button.gameObject()->name()) continue;
    // Shows are stored before hides and applied in that order. BtnHome, for example, opens
    // ModeSelection and then closes all six level screens, so it need not know which one was open.
    std::vector<std::pair<Ref<GameObject>, bool>> changes;
    for (std::string_view name : w.show) {
      if (!name.empty()) changes.emplace_back(layout.Find(name), true);
    }
    for (std::string_view name : w.hide) {
      if (!name.empty()) changes.emplace_back(layout.Find(name), false);
    }
    // Copies the list, since the local one is gone by the time of a click, and skips a panel that
    // was not found.
    button.onClick.AddListener([changes] {
      for (const auto& [object, shown] : changes) {
        if (object) object->SetActive(shown);
      }
    });
  }
}

// Starts the camera exactly at the main menu placement, which is also its first target, so it has
// no distance to travel when the scene opens.
Camera* BuildCamera(const MenuBackdrop& backdrop) {
  GameObject* o = GameObject::Create("Main Camera");
  o->SetTag(kTagMainCamera);
  o->transform()->SetPositionAndRotation(backdrop.mainView->position(), backdrop.mainView->rotation());
  auto* camera = o->AddComponent<Camera>();
  camera->fieldOfView = 50;
  camera->farClipPlane = 300;
  o->AddComponent<AudioListener>();
  o->AddComponent<MainMenuCamera>()->target = backdrop.mainView;
  return camera;
}

// Connects MainMenu's fields to objects in the layout by path. The paths must follow the nesting
// in the panel file, so renaming or moving an object there means changing it here too.
void BindMenu(MainMenu& menu, PanelLayout& layout, const MenuBackdrop& backdrop) {
  menu.mainMenu = layout.Bind<GameObject>("MainMenu");
  menu.menuStart = layout.Bind<GameObject>("MainMenu/MenuStart");
  menu.settingPannel = layout.Bind<GameObject>("SettingPannel");
  menu.storePannel = layout.Bind<GameObject>("StorePannel");
  menu.soundBar = layout.Bind<Slider>("SettingPannel/Card/SoundBar");
  menu.selectionPannel = layout.Bind<GameObject>("ModeSelection");
  menu.lostDataPannel = layout.Bind<GameObject>("LostDataPannel");
  menu.achivement = layout.Bind<GameObject>("AchivementPannel");
  menu.moneyText = layout.Bind<Text>("MainMenu/CoinsCard/Coins");
  // Order matters to whoever indexes this list: low, middle, high quality.
  menu.checkBoxImage = {layout.Bind<GameObject>("SettingPannel/Card/LowQuality/Tick"),
                        layout.Bind<GameObject>("SettingPannel/Card/MidQuality/Tick"),
                        layout.Bind<GameObject>("SettingPannel/Card/HighQuality/Tick")};
  menu.Envo = backdrop.envo;
}

}  // namespace

MenuScene MenuScene::Build() {
  MenuScene built;
  BuildSceneSoundManager();
  const MenuBackdrop backdrop = MenuBackdrop::Build();
  Camera* camera = BuildCamera(backdrop);
  // Both the security camera and the hero's head follow the camera's transform, so the camera has
  // to be built before them.
  backdrop.watcher->gameObject()->AddComponent<LookAtHead>()->target = camera->transform();
  auto* look = backdrop.hero->gameObject()->AddComponent<HeadLook>();
  look->head = backdrop.heroHead;
  look->target = camera->transform();

  built.canvas = UiFactory::CreateCanvas("MenuCanvas");
  GameObject* controller = GameObject::Create("MainMenuController");
  built.menu = controller->AddComponent<MainMenu>();

  const std::optional<std::string> text = ContentData::Read("ui/main_menu.json");
  // From here a failure returns early with the backdrop, canvas and a MainMenu whose panels are
  // not bound, and with an empty layout; menu and canvas are still set for the caller.
  if (!text) return built;
  LoadResult<PanelLayout> layout = LookPanel::Load(*text, "ui/main_menu.json", built.canvas->transform());
  if (!layout) {
    Log::Error(layout.error());
    return built;
  }
  built.layout = std::move(layout.value());
  // The layout is moved into the result before anything is bound. The listeners capture object
  // references rather than this alias, so the result can be returned by value.
  PanelLayout& panels = built.layout;
  BindMenu(*built.menu, panels, backdrop);
  BuildMenuLevelScreens(panels, *built.menu);

  // The store draws over every menu screen: it is built after them.
  const StoreView store = BuildObjectSelection(built.canvas->transform());
  if (!store.error.empty()) Log::Error(store.error);
  // Replaces the panel BindMenu took from the layout. It has to happen before the views are filled
  // below, as they copy this pointer.
  built.menu->storePannel = store.panel;
  built.menu->selection = store.selection;
  // Store buttons join the layout's own, so both kinds go through the same name dispatch and
  // wiring.
  std::vector<Button*> buttons = panels.buttons();
  buttons.insert(buttons.end(), store.buttons.begin(), store.buttons.end());

  for (Button* button : buttons) {
    const std::string name = button->gameObject()->name();
    // Only names MainMenu recognises are forwarded to it. Wire runs regardless, so one button may
    // have both kinds of listener.
    if (MainMenu::HandlesButton(name)) {
      button->onClickName.AddListener([menu = Ref<MainMenu>(built.menu)](const std::string& clicked) {
        if (menu) menu->BtnClick(clicked);
      });
    }
    Wire(*button, panels);
  }

  auto* views = controller->AddComponent<MainMenuViews>();
  views->camera = camera->GetComponent<MainMenuCamera>();
  views->mainMenu = built.menu->mainMenu;
  views->storePannel = built.menu->storePannel;
  views->settingPannel = built.menu->settingPannel;
  views->achivement = built.menu->achivement;
  views->lostDataPannel = built.menu->lostDataPannel;
  views->mainView = backdrop.mainView;
  views->modeView = backdrop.modeView;
  views->settingsView = backdrop.settingsView;
  views->storeView = backdrop.storeView;
  // Read last, after BindMenu and the level screens have made their Bind calls, so that one log
  // line can cover them.
  if (!panels.bindError().empty()) Log::Error(panels.bindError());
  return built;
}

// The returned handles are dropped, as the scene needs only the objects that were built.
void BuildMenuScene(Scene&) { MenuScene::Build(); }

}  // namespace tc
