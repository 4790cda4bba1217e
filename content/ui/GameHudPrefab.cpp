#include "content/ui/GameHudPrefab.h"

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "content/ContentData.h"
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
#include "engine/ui/PressControl.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/core/GameControl.h"
#include "game/core/GameLayers.h"
#include "game/core/GlobalConstant.h"
#include "game/core/SoundManger.h"
#include "game/ui/ControlModeChoice.h"
#include "game/ui/GameUI.h"
#include "game/ui/HudInstruments.h"
#include "game/ui/MapViewportFrame.h"
#include "game/ui/MoneyCounterAdd.h"
#include "game/ui/MoveMap.h"
#include "game/ui/PauseKey.h"
#include "kits/touch/TouchControls.h"

namespace tc {
namespace {

constexpr Vector4 kButtonColor{0.95f, 0.95f, 0.98f, 0.92f};
constexpr Vector4 kAccentColor{1.0f, 0.78f, 0.2f, 0.95f};
constexpr Vector4 kDimColor{0, 0, 0, 0.65f};
constexpr Vector4 kCardColor{0.1f, 0.12f, 0.18f, 0.94f};
constexpr Vector4 kBarBack{0, 0, 0, 0.55f};
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopRight{1, 1};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kBottom{0.5f, 0};
constexpr Vector2 kBottomLeft{0, 0};
constexpr Vector2 kBottomRight{1, 0};

// The dispatcher rows that play the click themselves; every other HUD button gets it from a listener of
// its own, so that each button clicks exactly once.
const std::set<std::string>& SelfClicking() {
  static const std::set<std::string> names = {"btnInGamePannel", "btnCloseStore", "btnAchivementBtn",
                                              "btnAchivementClose", "btnNext"};
  return names;
}

void Click() {
  if (SoundManger* sound = SoundManger::Instance()) sound->BtnClickSound();
}

constexpr int kDialSize = 128;  // px of the dial picture

// The tachometer's face, made here since no picture files are shipped: a disc with a bright rim, tinted by
// the image colour.
std::shared_ptr<Texture2D> DialFace() {
  static std::shared_ptr<Texture2D> face = [] {
    auto texture = std::make_shared<Texture2D>();
    texture->image = Image(kDialSize, kDialSize);
    const float r = kDialSize * 0.5f;
    for (int y = 0; y < kDialSize; ++y) {
      for (int x = 0; x < kDialSize; ++x) {
        const float d =
            glm::length(Vector2(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r));
        const float coverage = std::clamp(r - d, 0.0f, 1.0f);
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

RectTransform* RectOf(Component* c) { return c->gameObject()->GetComponent<RectTransform>(); }

Text* LabelOf(Button* button) {
  Transform* label = button->transform()->Find("Label");
  return label ? label->gameObject()->GetComponent<Text>() : nullptr;
}

// A listener that calls the HUD while it lives.
template <class F>
std::function<void()> OnHud(GameUI* hud, F call) {
  return [ref = Ref<GameUI>(hud), call] {
    if (GameUI* ui = ref.Get()) call(*ui);
  };
}

class Builder {
 public:
  explicit Builder(GameHud& hud) : hud_(hud) {}

  GameObject* Group(const std::string& name, Transform* parent) {
    RectTransform* r = UiFactory::CreateRect(name, parent);
    r->Stretch();
    return r->gameObject();
  }

  // A full-screen panel: a dim layer that keeps presses from what lies behind, and a centred card.
  GameObject* Panel(const std::string& name, Transform* parent, Vector2 cardSize, const std::string& title,
                    Transform** card) {
    UiImage* dim = UiFactory::CreateImage(name, parent, kDimColor);
    RectOf(dim)->Stretch();
    UiImage* body = UiFactory::CreateImage("Card", dim->transform(), kCardColor);
    RectOf(body)->Place(kCentre, {0, 0}, cardSize);
    Text* heading = Label("Title", body->transform(), title, 40, kTopLeft, {0, -20}, {cardSize.x, 56});
    RectTransform* hr = RectOf(heading);
    hr->pivot = {0, 1};
    heading->alignment = TextAnchor::MiddleCenter;
    heading->fontStyle = FontStyle::Bold;
    heading->color = kAccentColor;
    *card = body->transform();
    dim->gameObject()->SetActive(false);
    return dim->gameObject();
  }

  Text* Label(const std::string& name, Transform* parent, const std::string& text, float size, Vector2 anchor,
              Vector2 position, Vector2 box, TextAnchor alignment = TextAnchor::MiddleLeft) {
    Text* t = UiFactory::CreateText(name, parent, text, size);
    RectTransform* r = RectOf(t);
    r->Place(anchor, position, box);
    r->pivot = anchor;
    t->alignment = alignment;
    t->wrap = false;
    return t;
  }

  // A button named for the dispatcher (dispatch) or bound by the caller.
  Button* MakeButton(const std::string& name, Transform* parent, const std::string& label, Vector2 anchor,
                     Vector2 position, Vector2 size, bool dispatch, const Vector4& color = kButtonColor) {
    Button* b = UiFactory::CreateButton(name, parent, label);
    RectTransform* r = RectOf(b);
    r->Place(anchor, position, size);
    r->pivot = anchor;
    b->GetComponent<UiImage>()->color = color;
    if (Text* text = LabelOf(b)) {
      text->fontSize = size.y >= 64 ? 28 : 22;
      text->fontStyle = FontStyle::Bold;
      text->wrap = false;
    }
    if (dispatch) b->onClickName.AddListener(hud_.ui, &GameUI::btnClick);
    if (!dispatch || !SelfClicking().contains(name)) b->onClick.AddListener([] { Click(); });
    hud_.buttons.push_back(b);
    return b;
  }

  // A bar that code sets (health, stamina): not interactable, 0..100.
  Slider* Bar(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
              const Vector4& fill) {
    Slider* s = UiFactory::CreateSlider(name, parent);
    RectTransform* r = RectOf(s);
    r->Place(kTopLeft, position, size);
    r->pivot = kTopLeft;
    s->interactable = false;
    s->disabledTint = UiColor::White();  // a bar set by code is not a greyed-out control
    s->minValue = 0;
    s->maxValue = 100;
    s->SetValueWithoutNotify(100);
    s->GetComponent<UiImage>()->color = kBarBack;
    if (Transform* f = s->transform()->Find("Fill Area/Fill"))
      f->gameObject()->GetComponent<UiImage>()->color = fill;
    return s;
  }

  GameHud& hud_;
};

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
  mini->transform()->SetPositionAndRotation({0, 10, 0}, Quat::Euler(90, 180, 0));
  Camera* miniView = mini->AddComponent<Camera>();
  miniView->orthographic = true;
  miniView->orthographicSize = 35;
  miniView->depth = 5;
  miniView->clearFlags = CameraClear::SolidColor;
  miniView->backgroundColor = {0.16f, 0.22f, 0.18f, 1};
  miniView->farClipPlane = 400;
  ui.mapUI.miniMapView = miniView;
  hud.miniMapCamera = miniView;

  GameObject* big = GameObject::Create("BigMapCamera", root);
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
  big->SetActive(false);
}

void BuildMainPanel(Builder& b, GameHud& hud, GameUI& ui, Transform* canvas) {
  GameObject* main = b.Group("MainPannel", canvas);
  ui.panels.mainPannel = main;
  Transform* m = main->transform();

  // Status block, top left, on a backing that keeps it readable over the sky.
  UiImage* backing = UiFactory::CreateImage("StatusBack", m, {0, 0, 0, 0.35f});
  RectOf(backing)->Place(kTopLeft, {12, -12}, {376, 196});
  RectOf(backing)->pivot = kTopLeft;
  backing->raycastTarget = false;
  b.Label("HealthIcon", m, "HP", 22, kTopLeft, {24, -20}, {48, 30});
  ui.healthBar = b.Bar("HealthBar", m, {76, -24}, {300, 24}, {0.9f, 0.2f, 0.2f, 1});
  GameObject* stamina = b.Group("Staminapannel", m);
  b.Label("StaminaIcon", stamina->transform(), "SP", 22, kTopLeft, {24, -54}, {48, 30});
  ui.staminaBar = b.Bar("StaminaBar", stamina->transform(), {76, -60}, {300, 18}, {0.3f, 0.85f, 1, 1});
  ui.panels.Staminapannel = stamina;

  b.Label("CoinIcon", m, "COINS", 20, kTopLeft, {24, -92}, {90, 32})->color = kAccentColor;
  ui.panels.money = b.Label("Coins", m, "0", 28, kTopLeft, {116, -90}, {200, 36});
  b.Label("AmmoIcon", m, "AMMO", 20, kTopLeft, {24, -130}, {90, 32})->color = kAccentColor;
  ui.panels.AmmoText = b.Label("Ammo", m, "0", 28, kTopLeft, {116, -128}, {200, 36});
  b.Label("KillIcon", m, "KILLS", 20, kTopLeft, {24, -168}, {90, 32})->color = kAccentColor;
  ui.totalKill = b.Label("Kills", m, "0", 28, kTopLeft, {116, -166}, {56, 36});
  b.Label("TargetIcon", m, "/", 28, kTopLeft, {172, -166}, {20, 36});
  ui.targetKill = b.Label("TargetKill", m, "0", 28, kTopLeft, {194, -166}, {110, 36});

  // Game buttons, top right.
  b.MakeButton("btnPause", m, "II", kTopRight, {-24, -20}, {72, 72}, true);
  b.MakeButton("btnHelp", m, "?", kTopRight, {-108, -20}, {72, 72}, true);
  b.MakeButton("btnInGamePannel", m, "STORE", kTopRight, {-192, -20}, {112, 72}, true, kAccentColor);
  b.MakeButton("btnAchivementBtn", m, "GOALS", kTopRight, {-316, -20}, {112, 72}, true);

  // Mini map frame under the buttons: the camera renders into it; a press opens the big map.
  RectTransform* frame = UiFactory::CreateRect("MiniMap", m);
  frame->Place(kTopRight, {-24, -108}, {240, 180});
  frame->pivot = kTopRight;
  frame->gameObject()->AddComponent<MapViewportFrame>()->view = ui.mapUI.miniMapView;
  for (auto [name, anchorMin, anchorMax, size] :
       {std::tuple{"Top", Vector2{0, 1}, Vector2{1, 1}, Vector2{0, 4}},
        {"Bottom", {0, 0}, {1, 0}, {0, 4}},
        {"Left", {0, 0}, {0, 1}, {4, 0}},
        {"Right", {1, 0}, {1, 1}, {4, 0}}}) {
    UiImage* edge = UiFactory::CreateImage(name, frame->transform(), kAccentColor);
    RectTransform* r = RectOf(edge);
    r->SetAnchors(anchorMin, anchorMax);
    r->sizeDelta = size;
    r->anchoredPosition = {0, 0};
    edge->raycastTarget = false;
  }
  Button* open =
      b.MakeButton("btnBigMap", frame->transform(), "", kCentre, {0, 0}, {240, 180}, false, UiColor::Clear());
  open->onClick.AddListener(OnHud(hud.ui, [](GameUI& h) { h.ShowBigMap(true); }));
  ui.panels.miniMap = frame->gameObject();

  // Racing.
  Text* rank = b.Label("RankText", m, "1st", 60, {0.5f, 1}, {0, -16}, {220, 76}, TextAnchor::MiddleCenter);
  rank->fontStyle = FontStyle::Bold;
  ui.RankText = rank;
  rank->gameObject()->SetActive(GlobalConstant::Mode == 4);
  UiImage* wrong = UiFactory::CreateImage("WrongWay", m, {0.85f, 0.1f, 0.1f, 0.85f});
  RectOf(wrong)->Place(kCentre, {0, 140}, {440, 96});
  wrong->raycastTarget = false;
  b.Label("Text", wrong->transform(), "WRONG WAY", 48, kCentre, {0, 0}, {440, 96}, TextAnchor::MiddleCenter)
      ->fontStyle = FontStyle::Bold;
  wrong->gameObject()->SetActive(false);
  ui.panels.wrongWayPannel = wrong->gameObject();

  // The gun shop's entry, shown while the hero stands at a shop.
  Button* shop = b.MakeButton("btnGunShop", m, "GUN SHOP", kBottom, {0, 230}, {240, 80}, true, kAccentColor);
  shop->gameObject()->SetActive(false);
  ui.panels.ShopButton = shop->gameObject();
}

void BuildVehicleControls(Builder& b, GameHud& hud, GameUI& ui, Transform* canvas) {
  GameObject* group = b.Group("VehicleControl", canvas);
  Transform* g = group->transform();
  GameControl* control = hud.control;
  auto pedal = [&](const char* name, const char* label, Vector2 anchor, Vector2 at, Vector2 size,
                   float pressed) {
    PressControl* p = UiFactory::CreatePressControl(name, g);
    RectTransform* r = RectOf(p);
    r->Place(anchor, at, size);
    r->pivot = anchor;
    p->pressedValue = pressed;
    p->GetComponent<UiImage>()->color = {1, 1, 1, 0.45f};
    b.Label("Label", p->transform(), label, 24, kCentre, {0, 0}, size, TextAnchor::MiddleCenter)->color =
        UiColor::Black();
    return p;
  };
  pedal("SteerLeft", "<", kBottomLeft, {40, 40}, {140, 140}, -1)
      ->onValueChanged.AddListener(control, &GameControl::VehicleSteer);
  pedal("SteerRight", ">", kBottomLeft, {200, 40}, {140, 140}, 1)
      ->onValueChanged.AddListener(control, &GameControl::VehicleSteer);
  pedal("Accel", "GAS", kBottomRight, {-40, 40}, {130, 170}, 1)
      ->onValueChanged.AddListener(control, &GameControl::VehicleAccelForward);
  pedal("Brake", "BRAKE", kBottomRight, {-190, 40}, {130, 130}, 1)
      ->onValueChanged.AddListener(control, &GameControl::VehicleAccelBack);
  pedal("HandBrake", "HAND", kBottomRight, {-340, 40}, {110, 110}, 1)
      ->onHeldChanged.AddListener(control, &GameControl::VehicleHandBrake);
  pedal("Boost", "BOOST", kBottomRight, {-40, 230}, {110, 110}, 1)
      ->onHeldChanged.AddListener(control, &GameControl::VehicleShift);
  b.MakeButton("GetOut", g, "EXIT", kBottomRight, {-190, 190}, {120, 72}, false)
      ->onClick.AddListener(control, &GameControl::GetOutVehicle);
  b.MakeButton("CameraSwitch", g, "VIEW", kTopRight, {-440, -20}, {100, 72}, false)
      ->onClick.AddListener(control, &GameControl::CameraSwitch);
  group->SetActive(false);
  ui.panels.vehicleControl = group;

  // Radio.
  GameObject* radio = b.Group("MusicPannel", canvas);
  ui.vehicleUI.musicOnbtn =
      b.MakeButton("btnChangeMusic", radio->transform(), "RADIO", kTopLeft, {24, -214}, {120, 64}, true)
          ->gameObject();
  ui.vehicleUI.musicOffbtn =
      b.MakeButton("btnChangeMusicOff", radio->transform(), "OFF", kTopLeft, {156, -214}, {96, 64}, true)
          ->gameObject();
  radio->SetActive(false);
  ui.vehicleUI.musicPannel = radio;

  // Tachometer, bottom centre: a dial, a needle turning about its foot, speed and gear, the boost bar.
  RectTransform* tacho = UiFactory::CreateRect("Tachometer", canvas);
  tacho->Place(kBottom, {0, 16}, {260, 230});
  tacho->pivot = kBottom;
  UiImage* dial = UiFactory::CreateImage("Dial", tacho->transform(), {0.6f, 0.65f, 0.75f, 1});
  RectOf(dial)->Place({0.5f, 1}, {0, -110}, {200, 200});
  dial->sprite = DialFace();
  dial->raycastTarget = false;
  UiImage* needle = UiFactory::CreateImage("Needle", dial->transform(), {1, 0.3f, 0.2f, 1});
  RectTransform* nr = RectOf(needle);
  nr->Place(kCentre, {0, 0}, {6, 88});
  nr->pivot = {0.5f, 0};
  needle->raycastTarget = false;
  ui.vehicleUI.tachometerNeedle = needle;
  ui.vehicleUI.speedText =
      b.Label("Speed", dial->transform(), "0", 40, kCentre, {0, -28}, {140, 48}, TextAnchor::MiddleCenter);
  ui.vehicleUI.speedText->fontStyle = FontStyle::Bold;
  ui.vehicleUI.gearText =
      b.Label("Gear", dial->transform(), "N", 26, kCentre, {0, -70}, {60, 32}, TextAnchor::MiddleCenter);
  UiImage* shiftBack = UiFactory::CreateImage("PowerShift", tacho->transform(), kBarBack);
  RectOf(shiftBack)->Place(kBottom, {0, 6}, {200, 14});
  UiImage* shift = UiFactory::CreateImage("Bar", shiftBack->transform(), {0.3f, 0.85f, 1, 1});
  RectTransform* sr = RectOf(shift);
  sr->Stretch();
  sr->pivot = {0, 0.5f};  // scaled from its left end
  ui.vehicleUI.barShiftGUI = shift;
  tacho->gameObject()->SetActive(false);
  ui.panels.tachometer = tacho->gameObject();
}

void BuildPanels(Builder& b, GameHud& hud, GameUI& ui, Transform* canvas) {
  Transform* card = nullptr;
  const Vector2 wide{340, 76};
  auto stack = [&](int row) { return Vector2{0, -100.0f - row * 92.0f}; };
  const Vector2 top{0.5f, 1};

  ui.panels.pausePannel = b.Panel("PausePannel", canvas, {460, 500}, "PAUSED", &card);
  b.MakeButton("btnResume", card, "RESUME", top, stack(0), wide, true, kAccentColor);
  b.MakeButton("btnRestart", card, "RESTART", top, stack(1), wide, true);
  b.MakeButton("btnMainMenu", card, "MAIN MENU", top, stack(2), wide, true);
  Button* choice = b.MakeButton("ControlMode", card, "CONTROLS", top, stack(3), wide, false);
  choice->onClick.RemoveAllListeners();  // the choice plays its own click
  auto* chooser = choice->gameObject()->AddComponent<ControlModeChoice>();
  chooser->label = LabelOf(choice);
  choice->onClick.AddListener(chooser, &ControlModeChoice::Toggle);

  ui.panels.helpPannel = b.Panel("HelpPannel", canvas, {700, 520}, "HOW TO PLAY", &card);
  Text* help = b.Label("Body", card, "", 24, top, {0, -90}, {620, 300}, TextAnchor::UpperLeft);
  help->wrap = true;
  help->text =
      "Left stick: move. Drag on the right half: look around.\n"
      "RUN sprints while stamina lasts; JUMP, PUNCH and KICK fight.\n"
      "AIM takes out your gun, FIRE shoots, GUN switches, FISTS puts it away.\n"
      "ROPE swings you to the wall you look at.\n"
      "Tap the mini map for the city map.";
  b.MakeButton("btnGotIt", card, "GOT IT", {0.5f, 0}, {0, 30}, wide, true, kAccentColor);

  ui.panels.gameOver = b.Panel("GameOver", canvas, {520, 360}, "MISSION FAILED", &card);
  b.MakeButton("btnRestart", card, "RETRY", top, stack(0), wide, true, kAccentColor);
  b.MakeButton("btnMainMenu", card, "MAIN MENU", top, stack(1), wide, true);

  ui.panels.gameSuccess = b.Panel("GameSuccess", canvas, {560, 480}, "MISSION COMPLETE", &card);
  b.Label("RewardIcon", card, "REWARD", 26, top, {-80, -100}, {140, 60}, TextAnchor::MiddleCenter);
  Text* reward = b.Label("Reward", card, "0", 48, top, {80, -100}, {160, 60}, TextAnchor::MiddleCenter);
  reward->color = kAccentColor;
  reward->fontStyle = FontStyle::Bold;
  ui.panels.playerPosition =
      b.Label("Position", card, "", 30, top, {0, -176}, {300, 40}, TextAnchor::MiddleCenter);
  Button* next = b.MakeButton("btnNext", card, "NEXT", top, stack(2), wide, true, kAccentColor);
  Button* leave = b.MakeButton("btnMainMenu", card, "MAIN MENU", top, stack(3), wide, true);
  auto* counter = hud.root->AddComponent<MoneyCounterAdd>();
  counter->rewradMoneyText = reward;
  counter->button = {next->gameObject(), leave->gameObject()};
  next->gameObject()->SetActive(false);
  leave->gameObject()->SetActive(false);
  ui.moneyCounter = counter;
  hud.moneyCounter = counter;

  ui.panels.AmmoOutPannel = b.Panel("AmmoOutPannel", canvas, {520, 380}, "OUT OF AMMO", &card);
  b.Label("Body", card, "Watch a video for more ammunition.", 24, top, {0, -90}, {460, 40},
          TextAnchor::MiddleCenter);
  b.MakeButton("btnWatchVideo", card, "WATCH VIDEO", top, stack(1), wide, true, kAccentColor);
  b.MakeButton("btnCancel", card, "CANCEL", top, stack(2), wide, true);

  // The stores and achievements exist and open and close; their contents arrive with the economy.
  ui.panels.gameplayStore = b.Panel("GameplayStore", canvas, {900, 560}, "STORE", &card);
  b.Label("Body", card, "Characters, outfits and items", 26, top, {0, -110}, {700, 40},
          TextAnchor::MiddleCenter);
  GameObject* model = b.Group("ShopModel", card);
  model->SetActive(false);
  ui.panels.shopModelOn = model;
  GameObject* videos = nullptr;
  {
    Transform* videoCard = nullptr;
    videos = b.Panel("VideoStore", canvas, {700, 440}, "FREE WITH VIDEOS", &videoCard);
    b.Label("Body", videoCard, "Watch videos to unlock offers", 26, top, {0, -110}, {600, 40},
            TextAnchor::MiddleCenter);
    GameObject* shown = videos;
    b.MakeButton("CloseVideoStore", videoCard, "CLOSE", {0.5f, 0}, {0, 30}, wide, false)
        ->onClick.AddListener([shown = Ref<GameObject>(shown)] {
          if (shown) shown->SetActive(false);
        });
  }
  b.MakeButton("OpenVideoStore", card, "VIDEOS", {0.5f, 0}, {-190, 30}, wide, false)
      ->onClick.AddListener([shown = Ref<GameObject>(videos)] {
        if (shown) shown->SetActive(true);
      });
  b.MakeButton("btnCloseStore", card, "CLOSE", {0.5f, 0}, {190, 30}, wide, true, kAccentColor);

  ui.panels.GunShopPannel = b.Panel("GunShopPannel", canvas, {900, 560}, "GUN SHOP", &card);
  b.Label("Body", card, "Guns and ammunition", 26, top, {0, -110}, {700, 40}, TextAnchor::MiddleCenter);
  // The gun shop's own close comes with the store; until then it goes straight back to the game.
  b.MakeButton("CloseGunShop", card, "CLOSE", {0.5f, 0}, {0, 30}, wide, false, kAccentColor)
      ->onClick.AddListener(OnHud(hud.ui, [](GameUI& h) {
        if (h.panels.GunShopPannel) h.panels.GunShopPannel->SetActive(false);
        if (h.panels.mainPannel) h.panels.mainPannel->SetActive(true);
      }));

  ui.panels.AchivementPannel = b.Panel("AchivementPannel", canvas, {900, 560}, "ACHIEVEMENTS", &card);
  b.Label("Body", card, "Your goals and rewards", 26, top, {0, -110}, {700, 40}, TextAnchor::MiddleCenter);
  b.MakeButton("btnAchivementClose", card, "CLOSE", {0.5f, 0}, {0, 30}, wide, true, kAccentColor);

  // Big map: a drag surface over the full-screen map camera, with close and zoom.
  RectTransform* big = UiFactory::CreateRect("BigMap", canvas);
  big->Stretch();
  auto* drag = big->gameObject()->AddComponent<MoveMap>();
  drag->bigMapView = ui.mapUI.bigMapView;
  b.MakeButton("CloseBigMap", big->transform(), "CLOSE", kTopRight, {-24, -20}, {140, 72}, false,
               kAccentColor)
      ->onClick.AddListener(OnHud(hud.ui, [](GameUI& h) { h.ShowBigMap(false); }));
  b.MakeButton("ZoomIn", big->transform(), "+", kBottomRight, {-24, 120}, {80, 80}, false)
      ->onClick.AddListener(OnHud(hud.ui, [](GameUI& h) { h.MapSize(GameHudPrefab::kMapZoomStep); }));
  b.MakeButton("ZoomOut", big->transform(), "-", kBottomRight, {-24, 24}, {80, 80}, false)
      ->onClick.AddListener(OnHud(hud.ui, [](GameUI& h) { h.MapSize(-GameHudPrefab::kMapZoomStep); }));
  big->gameObject()->SetActive(false);
  ui.panels.bigMap = big->gameObject();

  // Loading screen.
  UiImage* loading = UiFactory::CreateImage("LoadingBar", canvas, {0.02f, 0.02f, 0.05f, 1});
  RectOf(loading)->Stretch();
  b.Label("Text", loading->transform(), "LOADING...", 40, kCentre, {0, 40}, {400, 60},
          TextAnchor::MiddleCenter);
  UiImage* track = UiFactory::CreateImage("Track", loading->transform(), kBarBack);
  RectOf(track)->Place(kCentre, {0, -30}, {600, 20});
  UiImage* fill = UiFactory::CreateImage("Fill", track->transform(), kAccentColor);
  RectOf(fill)->Stretch();
  fill->type = ImageType::Filled;
  fill->fillAmount = 0.6f;
  loading->gameObject()->SetActive(false);
  ui.panels.LoadingBar = loading->gameObject();
  ui.panels.loadingPannel = loading->gameObject();

  // First-play picture, dismissed once for good.
  UiImage* tutorial = UiFactory::CreateImage("ToturailImg", canvas, {0.05f, 0.08f, 0.14f, 0.96f});
  RectOf(tutorial)->Stretch();
  b.Label("Title", tutorial->transform(), "WELCOME TO TITAN CITY", 48, top, {0, -60}, {900, 70},
          TextAnchor::MiddleCenter)
      ->color = kAccentColor;
  Text* how =
      b.Label("Body", tutorial->transform(), "", 28, top, {0, -170}, {900, 300}, TextAnchor::UpperCenter);
  how->wrap = true;
  how->text =
      "Move with the stick on the left, look by dragging on the right.\n"
      "Fight with PUNCH and KICK, sprint with RUN, swing with ROPE.\n"
      "Follow the guide to earn coins.";
  b.MakeButton("btnToturail", tutorial->transform(), "PLAY", {0.5f, 0}, {0, 60}, wide, true, kAccentColor);
  ui.toturailImg = tutorial->gameObject();
}

}  // namespace

GameHud GameHudPrefab::Build(Transform* parent) {
  Engine& engine = Engine::Current();
  engine.BeginDeferredActivation();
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
  Builder b(hud);

  BuildCameras(hud, ui);

  // The on-foot touch controls sit under the HUD root, outside the main panel: the HUD shows and hides
  // them by the active camera, apart from the panel.
  std::string error;
  if (std::optional<std::string> layout = ContentData::Read(kTouchLayoutFile)) {
    GameObject* touch = GameObject::Create("PlayerControl", c);
    auto* controls = touch->AddComponent<TouchControls>();
    if (controls->LoadLayoutText(*layout, error)) {
      hud.touch = controls;
      ui.touchControl = controls;
      ui.panels.playerControl = touch;
    } else {
      Log::Error(kTouchLayoutFile, ": ", error);
      engine.Destroy(touch);
    }
  }

  BuildMainPanel(b, hud, ui, c);
  BuildVehicleControls(b, hud, ui, c);
  BuildPanels(b, hud, ui, c);
  engine.EndDeferredActivation();
  return hud;
}

}  // namespace tc
