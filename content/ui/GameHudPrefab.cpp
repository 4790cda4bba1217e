#include "content/ui/GameHudPrefab.h"

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentData.h"
#include "content/ui/VideoStorePrefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelLayout.h"
#include "engine/ui/PressControl.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/ads/WatchVideoStore.h"
#include "game/core/GameControl.h"
#include "game/core/GameLayers.h"
#include "game/core/SoundManger.h"
#include "game/ui/ControlModeChoice.h"
#include "game/ui/GameUI.h"
#include "game/ui/HudInstruments.h"
#include "game/ui/MapViewportFrame.h"
#include "game/ui/MoneyCounterAdd.h"
#include "game/ui/MoveMap.h"
#include "game/ui/PauseKey.h"
#include "kits/ads/RewardedVideoAds.h"
#include "kits/touch/TouchControls.h"

namespace tc {
namespace {

// The sound manager is looked up at each press, so the listeners hold no pointer to it, and
// without one the press is merely silent.
void Click() {
  if (SoundManger* sound = SoundManger::Instance()) sound->BtnClickSound();
}

constexpr int kDialSize = 128;  // px of the dial picture

// The tachometer's face, made here since no picture files are shipped: a disc with a bright rim, tinted by
// the image colour.
std::shared_ptr<Texture2D> DialFace() {
  // The picture is drawn on the first call and kept for the rest of the run, so a HUD built later
  // shares it.
  static std::shared_ptr<Texture2D> face = [] {
    auto texture = std::make_shared<Texture2D>();
    texture->image = Image(kDialSize, kDialSize);
    const float r = kDialSize * 0.5f;
    for (int y = 0; y < kDialSize; ++y) {
      for (int x = 0; x < kDialSize; ++x) {
        // Distance is measured from the middle of the pixel, hence the added 0.5. With r = 64, the
        // pixel at x = 0, y = 64 lies 63.5 from the centre, which gives it a coverage of about 0.5
        // and so a soft outer edge.
        const float d =
            glm::length(Vector2(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r));
        const float coverage = std::clamp(r - d, 0.0f, 1.0f);
        // The rim is the outermost 5 pixels, white and opaque, and the disc inside is dark grey at
        // alpha 200. The corners count as rim too, but their coverage of 0 leaves them
        // transparent.
        const bool rim = d > r - 5;
        const uint8_t grey = rim ? 255 : 70;
        texture->image.Set(x, y,
                           {grey, grey, grey, static_cast<uint8_t>(coverage * (rim ? 255.0f : 200.0f))});
      }
    }
    return texture;
  }();
  return face;
}

// Relies on the text child being called "Label", and gives null when the button has none.
Text* LabelOf(Button* button) {
  Transform* label = button->transform()->Find("Label");
  return label ? label->gameObject()->GetComponent<Text>() : nullptr;
}

// A listener that calls the HUD while it lives.
template <class F>
std::function<void()> OnHud(GameUI* hud, F call) {
  // The listener holds a Ref instead of the bare pointer and asks it again at each press, so a
  // press that comes after the HUD is gone does nothing. The call itself receives a reference and
  // needs no null check.
  return [ref = Ref<GameUI>(hud), call] {
    if (GameUI* ui = ref.Get()) call(*ui);
  };
}

// Puts the map plane, the player marker and both map cameras under the HUD root and enters them in
// ui.mapUI. The mini map's frame and the big map's drag surface pick up the cameras from there, so
// this has to run before the panels are built.
void BuildCameras(GameHud& hud, GameUI& ui) {
  Transform* root = hud.root->transform();
  GameObject* plane = GameObject::Create("MapPlane", root);
  ui.mapUI.mapPlane = plane->transform();

  // A flat marker in its own XY plane, like a sprite: the map update lays it down with its 90 degree pitch.
  GameObject* icon = GameObject::Create("PlayerIcon", root);
  icon->SetLayer(kLayerUi);
  icon->AddComponent<MeshRenderer>(MeshFactory::Box({5, 8, 0.5f}),
                                   Material::Create(Color{1, 0.85f, 0.1f, 1}));
  ui.mapUI.playerIcon = icon;

  GameObject* mini = GameObject::Create("MiniMapCamera", root);
  // A pitch of 90 degrees points the camera straight down, and the half turn in yaw decides which
  // way is up in the picture. The big map's camera has no such turn.
  mini->transform()->SetPositionAndRotation({0, 10, 0}, Quat::Euler(90, 180, 0));
  Camera* miniView = mini->AddComponent<Camera>();
  miniView->orthographic = true;
  miniView->orthographicSize = 35;
  miniView->depth = 5;
  // Clearing to a plain colour gives the map a background of its own wherever no geometry is
  // drawn.
  miniView->clearFlags = CameraClear::SolidColor;
  miniView->backgroundColor = {0.16f, 0.22f, 0.18f, 1};
  miniView->farClipPlane = 400;
  ui.mapUI.miniMapView = miniView;
  hud.miniMapCamera = miniView;

  GameObject* big = GameObject::Create("BigMapCamera", root);
  // From a height of 300 with a far plane of 1000, the view reaches down to y = -700, so the
  // ground stays in range with room to spare.
  big->transform()->SetPositionAndRotation({0, 300, 0}, Quat::Euler(90, 0, 0));
  Camera* bigView = big->AddComponent<Camera>();
  bigView->orthographic = true;
  bigView->orthographicSize = -400;
  bigView->depth = 6;
  bigView->clearFlags = CameraClear::SolidColor;
  bigView->backgroundColor = {0.12f, 0.16f, 0.14f, 1};
  bigView->farClipPlane = 1000;
  ui.mapUI.bigMapView = bigView;
  ui.mapUI.bigMapViewCamera = big;
  hud.bigMapCamera = bigView;
  // The object starts inactive, so the city view does not cover the game before the map is opened.
  big->SetActive(false);
}

// The HUD's buttons that btnClick does not answer, and what each does. clicks: the action plays the click
// itself, so the button gets no click of its own.
struct OwnButton {
  const char* name;
  bool clicks;
  void (*bind)(Button& button, GameHud& hud, PanelLayout& layout);
};

void ShowObject(Button& button, GameObject* object, bool shown) {
  button.onClick.AddListener([ref = Ref<GameObject>(object), shown] {
    if (ref) ref->SetActive(shown);
  });
}

const OwnButton kOwnButtons[] = {
    {"btnBigMap", false,
     [](Button& b, GameHud& hud, PanelLayout&) {
       b.onClick.AddListener(OnHud(hud.ui, [](GameUI& h) { h.ShowBigMap(true); }));
     }},
    {"CloseBigMap", false,
     [](Button& b, GameHud& hud, PanelLayout&) {
       b.onClick.AddListener(OnHud(hud.ui, [](GameUI& h) { h.ShowBigMap(false); }));
     }},
    {"ZoomIn", false,
     [](Button& b, GameHud& hud, PanelLayout&) {
       b.onClick.AddListener(OnHud(hud.ui, [](GameUI& h) { h.MapSize(GameHudPrefab::kMapZoomStep); }));
     }},
    {"ZoomOut", false,
     [](Button& b, GameHud& hud, PanelLayout&) {
       b.onClick.AddListener(OnHud(hud.ui, [](GameUI& h) { h.MapSize(-GameHudPrefab::kMapZoomStep); }));
     }},
    // The gun shop's own close comes with the store; until then it goes straight back to the game.
    {"CloseGunShop", false,
     [](Button& b, GameHud& hud, PanelLayout&) {
       b.onClick.AddListener(OnHud(hud.ui, [](GameUI& h) {
         if (h.panels.GunShopPannel) h.panels.GunShopPannel->SetActive(false);
         if (h.panels.mainPannel) h.panels.mainPannel->SetActive(true);
       }));
     }},
    // The video offers open from inside the store.
    {"OpenVideoStore", false,
     [](Button& b, GameHud&, PanelLayout& layout) {
       ShowObject(b, layout.Bind<GameObject>("VideoStore"), true);
     }},
    {"CloseVideoStore", false,
     [](Button& b, GameHud&, PanelLayout& layout) {
       ShowObject(b, layout.Bind<GameObject>("VideoStore"), false);
     }},
    // Shown by the hero's vehicle logic while he stands at a door.
    {"GetIn", false,
     [](Button& b, GameHud& hud, PanelLayout&) {
       b.onClick.AddListener(hud.control, &GameControl::GetInVehicle);
       hud.control->getInVehicle = b.gameObject();
     }},
    {"GetOut", false,
     [](Button& b, GameHud& hud, PanelLayout&) {
       b.onClick.AddListener(hud.control, &GameControl::GetOutVehicle);
     }},
    {"CameraSwitch", false,
     [](Button& b, GameHud& hud, PanelLayout&) {
       b.onClick.AddListener(hud.control, &GameControl::CameraSwitch);
     }},
    {"Horn", false,
     [](Button& b, GameHud& hud, PanelLayout&) {
       b.onClick.AddListener(hud.control, &GameControl::VehicleHorn);
     }},
    // The choice plays its own click.
    {"ControlMode", true,
     [](Button& b, GameHud&, PanelLayout&) {
       auto* chooser = b.gameObject()->AddComponent<ControlModeChoice>();
       chooser->label = LabelOf(&b);
       b.onClick.AddListener(chooser, &ControlModeChoice::Toggle);
     }},
};

const OwnButton* FindOwnButton(std::string_view name) {
  for (const OwnButton& own : kOwnButtons) {
    if (name == own.name) return &own;
  }
  return nullptr;
}

// Every button goes to the dispatcher or to its own action, and clicks exactly once.
std::string BindButtons(GameHud& hud, PanelLayout& layout) {
  std::string error;
  for (Button* b : layout.buttons()) {
    const std::string& name = b->gameObject()->name();
    hud.buttons.push_back(b);
    bool clicks = false;
    if (GameUI::HandlesButton(name)) {
      b->onClickName.AddListener(hud.ui, &GameUI::btnClick);
      clicks = GameUI::ButtonPlaysClick(name);
    } else if (const OwnButton* own = FindOwnButton(name)) {
      own->bind(*b, hud, layout);
      clicks = own->clicks;
    } else if (WatchVideoStore::HandlesButton(name) && hud.videoStore) {
      b->onClickName.AddListener(hud.videoStore, &WatchVideoStore::BtnClick);
      clicks = true;
    } else if (error.empty()) {
      error = layout.source() + ": widget " + name + ": a button nothing answers";
    }
    if (!clicks) b->onClick.AddListener([] { Click(); });
  }
  return error;
}

void BindVehicleControls(GameHud& hud, GameUI& ui, PanelLayout& layout) {
  GameControl* control = hud.control;
  for (const char* steer : {"SteerLeft", "SteerRight"}) {
    if (auto* p = layout.Bind<PressControl>(steer))
      p->onValueChanged.AddListener(control, &GameControl::VehicleSteer);
  }
  if (auto* p = layout.Bind<PressControl>("Accel"))
    p->onValueChanged.AddListener(control, &GameControl::VehicleAccelForward);
  if (auto* p = layout.Bind<PressControl>("Brake"))
    p->onValueChanged.AddListener(control, &GameControl::VehicleAccelBack);
  if (auto* p = layout.Bind<PressControl>("HandBrake"))
    p->onHeldChanged.AddListener(control, &GameControl::VehicleHandBrake);
  if (auto* p = layout.Bind<PressControl>("Boost"))
    p->onHeldChanged.AddListener(control, &GameControl::VehicleShift);
  ui.panels.vehicleControl = layout.Bind<GameObject>("VehicleControl");

  ui.vehicleUI.musicPannel = layout.Bind<GameObject>("MusicPannel");
  ui.vehicleUI.musicOnbtn = layout.Bind<GameObject>("btnChangeMusic");
  ui.vehicleUI.musicOffbtn = layout.Bind<GameObject>("btnChangeMusicOff");

  ui.panels.tachometer = layout.Bind<GameObject>("Tachometer");
  if (UiImage* dial = layout.Bind<UiImage>("Tachometer/Dial")) dial->sprite = DialFace();
  ui.vehicleUI.tachometerNeedle = layout.Bind<UiImage>("Tachometer/Dial/Needle");
  ui.vehicleUI.speedText = layout.Bind<Text>("Tachometer/Dial/Speed");
  ui.vehicleUI.gearText = layout.Bind<Text>("Tachometer/Dial/Gear");
  ui.vehicleUI.barShiftGUI = layout.Bind<UiImage>("Tachometer/PowerShift/Bar");
}

void BindMainPanel(GameUI& ui, PanelLayout& layout) {
  ui.panels.mainPannel = layout.Bind<GameObject>("MainPannel");
  ui.healthBar = layout.Bind<Slider>("MainPannel/HealthBar");
  ui.panels.Staminapannel = layout.Bind<GameObject>("MainPannel/Staminapannel");
  ui.staminaBar = layout.Bind<Slider>("MainPannel/Staminapannel/StaminaBar");
  ui.panels.money = layout.Bind<Text>("MainPannel/Coins");
  ui.panels.AmmoText = layout.Bind<Text>("MainPannel/Ammo");
  ui.totalKill = layout.Bind<Text>("MainPannel/Kills");
  ui.targetKill = layout.Bind<Text>("MainPannel/TargetKill");

  // The mini map camera renders into its frame; a press on the frame opens the big map.
  if (GameObject* frame = layout.Bind<GameObject>("MainPannel/MiniMap")) {
    frame->AddComponent<MapViewportFrame>()->view = ui.mapUI.miniMapView;
    ui.panels.miniMap = frame;
  }
  // The rank sits in the race group, which the racing set-up shows once the mode is settled: the menu's
  // mode, read while the scene is built, is not the one that plays.
  ui.RankText = layout.Bind<Text>("MainPannel/RaceHUD/RankText");
  ui.panels.wrongWayPannel = layout.Bind<GameObject>("MainPannel/WrongWay");
  ui.panels.ShopButton = layout.Bind<GameObject>("MainPannel/btnGunShop");  // shown at a gun shop
}

void BindPanels(GameHud& hud, GameUI& ui, PanelLayout& layout) {
  ui.panels.pausePannel = layout.Bind<GameObject>("PausePannel");
  ui.panels.helpPannel = layout.Bind<GameObject>("HelpPannel");
  ui.panels.gameOver = layout.Bind<GameObject>("GameOver");
  ui.panels.gameSuccess = layout.Bind<GameObject>("GameSuccess");
  ui.panels.playerPosition = layout.Bind<Text>("GameSuccess/Card/Position");
  // The success buttons wait, hidden, for the counted reward.
  Text* reward = layout.Bind<Text>("GameSuccess/Card/Reward");
  GameObject* next = layout.Bind<GameObject>("GameSuccess/Card/btnNext");
  GameObject* leave = layout.Bind<GameObject>("GameSuccess/Card/btnMainMenu");
  auto* counter = hud.root->AddComponent<MoneyCounterAdd>();
  counter->rewradMoneyText = reward;
  counter->button = {next, leave};
  ui.moneyCounter = counter;
  hud.moneyCounter = counter;

  ui.panels.AmmoOutPannel = layout.Bind<GameObject>("AmmoOutPannel");
  // The stores and achievements exist and open and close; their contents arrive with the economy.
  ui.panels.gameplayStore = layout.Bind<GameObject>("GameplayStore");
  ui.panels.shopModelOn = layout.Bind<GameObject>("GameplayStore/Card/ShopModel");
  ui.panels.GunShopPannel = layout.Bind<GameObject>("GunShopPannel");
  ui.panels.AchivementPannel = layout.Bind<GameObject>("AchivementPannel");

  // The big map: a drag surface over the full-screen map camera.
  if (GameObject* big = layout.Bind<GameObject>("BigMap")) {
    big->AddComponent<MoveMap>()->bigMapView = ui.mapUI.bigMapView;
    ui.panels.bigMap = big;
  }
  ui.panels.LoadingBar = layout.Bind<GameObject>("LoadingBar");
  ui.panels.loadingPannel = ui.panels.LoadingBar;
  ui.toturailImg = layout.Bind<GameObject>("ToturailImg");  // the first-play picture, dismissed for good
}

}  // namespace

GameHud GameHudPrefab::Build(Transform* parent) {
  return BuildWithLayout(ContentData::Read(kLayoutFile), parent);
}

GameHud GameHudPrefab::BuildWithLayout(const std::optional<std::string>& layoutText, Transform* parent) {
  Engine& engine = Engine::Current();
  const DeferredActivationScope deferred(engine);
  GameHud hud;
  Canvas* canvas = UiFactory::CreateCanvas("GameHud", parent);
  canvas->sortOrder = kSortOrder;
  canvas->referenceResolution = {1280, 720};
  hud.canvas = canvas;
  hud.root = canvas->gameObject();
  hud.control = hud.root->AddComponent<GameControl>();
  hud.ui = hud.root->AddComponent<GameUI>();
  hud.instruments = hud.root->AddComponent<HudInstruments>();
  hud.root->AddComponent<PauseKey>();
  hud.instruments->hud = hud.ui;
  GameUI& ui = *hud.ui;
  Transform* c = canvas->transform();

  BuildCameras(hud, ui);
  hud.ads = hud.root->AddComponent<RewardedVideoAds>();

  // The on-foot touch controls sit under the HUD root, outside the main panel: the HUD shows and hides
  // them by the active camera, apart from the panel.
  std::string error;
  if (std::optional<std::string> touchLayout = ContentData::Read(kTouchLayoutFile)) {
    GameObject* touch = GameObject::Create("PlayerControl", c);
    auto* controls = touch->AddComponent<TouchControls>();
    if (controls->LoadLayoutText(*touchLayout, error)) {
      hud.touch = controls;
      ui.touchControl = controls;
      ui.panels.playerControl = touch;
    } else {
      Log::Error(kTouchLayoutFile, ": ", error);
      engine.Destroy(touch);
    }
  }

  // A layout that cannot be read leaves a HUD without panels, which GameUI runs without. (A missing file
  // has had its error line from ContentData already.)
  LoadResult<PanelLayout> layout = PanelLayout::Load(layoutText.value_or(""), kLayoutFile, c);
  if (!layoutText) {
    hud.error = std::string(kLayoutFile) + ": cannot be read";
  } else if (!layout) {
    hud.error = layout.error();
    Log::Error(hud.error);
  } else {
    BindMainPanel(ui, layout.value());
    BindVehicleControls(hud, ui, layout.value());
    BindPanels(hud, ui, layout.value());
    hud.videoStore = BindVideoStore(hud.root, layout.value());
    const std::string unanswered = BindButtons(hud, layout.value());
    hud.error = !layout->bindError().empty() ? layout->bindError() : unanswered;
    if (!hud.error.empty()) Log::Error(hud.error);
  }
  return hud;
}

}  // namespace tc
