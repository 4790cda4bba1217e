#include "game/ui/GameUI.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/Data.h"
#include "game/core/GameControl.h"
#include "game/core/GlobalConstant.h"
#include "game/core/SoundManger.h"
#include "game/missions/LevelSelection.h"
#include "game/npc/AIContoller.h"
#include "game/npc/AIVehicle.h"
#include "game/ui/MoneyCounterAdd.h"
#include "game/ui/RankSuffix.h"
#include "game/vehicles/VehicleCamera.h"

namespace tc {
namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

bool IsShown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

void Show(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

constexpr Vector4 kGreen{0, 1, 0, 1};
constexpr Vector4 kRed{1, 0, 0, 1};
constexpr Vector4 kWhite{1, 1, 1, 1};

}  // namespace

GameUI::GameUI() {
  RegisterMethod("GameOverFunction", &GameUI::GameOverFunction);
  RegisterMethod("GameSuccessFunction", &GameUI::GameSuccessFunction);
  RegisterMethod("LoadMainmenu", &GameUI::LoadMainmenu);
  RegisterMethod("StaminaRecover", &GameUI::StaminaRecover);
  RegisterMethod("GameEndStuntMode", &GameUI::GameEndStuntMode);
}

void GameUI::Awake() {
  Instance = this;
  instPlayerIcon = mapUI.playerIcon;
  // A new launch has not read the store yet: its live count is only the starting value, and writing it
  // would throw away the ammunition the player carried out of the last session.
  if (ammoLoaded_ || !PlayerPrefs::HasKey("Ammo")) Data::Instance().SetAmmo(GlobalConstant::ammoCount);
}

void GameUI::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void GameUI::Start() {
  Data& data = Data::Instance();
  tempKill = GlobalConstant::totalKill;
  Show(totalKill, std::to_string(tempKill));
  Show(panels.money, std::to_string(data.GetCoins()));
  if (data.GetToutial() > 0) SetShown(toturailImg, false);

  if (GlobalConstant::Mode == 3) {
    GlobalConstant::ammoCount = GlobalConstant::totalBulletSM;
  } else {
    GlobalConstant::ammoCount = data.getAmmo();
    ammoLoaded_ = true;
  }
  tempAmmo = GlobalConstant::ammoCount;
  Show(panels.AmmoText, std::to_string(tempAmmo));
  // The store keeps the live count for the whole level (see the header), not 0.
  data.SetAmmo(GlobalConstant::ammoCount);

  soundManager = SoundManger::Instance();
  GlobalConstant::isGameOver = false;

  if (mapUI.bigMapView) curPosBigMap = mapUI.bigMapView->transform()->position();
  // Unless the scene set them, the hero is the object tagged "Player" and the camera placement is the
  // player camera component's own object (PlayerCamera does not name its target here).
  AIContoller* traffic = AIContoller::manager.Get();
  if (!camera && traffic && traffic->playerCamera) {
    if (auto* c = static_cast<Component*>(traffic->playerCamera.GetObject())) camera = c->transform();
  }
  if (!player) {
    if (GameObject* hero = GameObject::FindWithTag("Player")) player = hero->transform();
  }
  // updateCharacter: the outfit controller does not exist yet, so it stays unset.

  if (GlobalConstant::Mode != 3) GlobalConstant::isShootControlOn = false;
  InvokeRepeating("StaminaRecover", kStaminaRecoverPeriod, kStaminaRecoverPeriod);
}

void GameUI::Update() {
  // 1-2: counters.
  if (GlobalConstant::totalKill != tempKill) {
    tempKill = GlobalConstant::totalKill;
    Show(totalKill, std::to_string(tempKill));
  }
  if (GlobalConstant::ammoCount != tempAmmo) {
    tempAmmo = GlobalConstant::ammoCount;
    Show(panels.AmmoText, std::to_string(tempAmmo));
    Data::Instance().SetAmmo(tempAmmo);
  }

  // 3: racing.
  if (GlobalConstant::Mode == 4) {
    SetShown(panels.wrongWayPannel, GlobalConstant::isWorngWay);
    if (GlobalConstant::playerRank != tempRank) {
      tempRank = GlobalConstant::playerRank;
      Show(RankText, RankWithSuffix(tempRank));
    }
  }

  // 4: game over, checked first so that it wins over a success raised in the same frame.
  if (GlobalConstant::isGameOver && !isRun) {
    isRun = true;
    ZeroDriveInputs();
    Invoke("GameOverFunction", GlobalConstant::Mode == 3 ? 1.0f : 3.0f);
    if (SoundManger* sound = soundManager.Get()) sound->GameOverSoundPlay();
    SetShown(panels.playerControl, false);
    SetShown(panels.vehicleControl, false);
    Data::Instance().SetAmmo(GlobalConstant::ammoCount);
  }

  // 5: success.
  if (GlobalConstant::isGameSuccess && !isRun) {
    ZeroDriveInputs();
    isRun = true;
    SetShown(panels.mainPannel, false);
    Invoke("GameSuccessFunction", 3.0f);
    if (GlobalConstant::Mode == 4) {
      SetShown(raceTrackColliderColliders, false);
      if (RankText) RankText->gameObject()->SetActive(false);
      if (GlobalConstant::playerRank == 1) SetShown(RaceEndParticle, true);
      Show(panels.playerPosition, RankWithSuffix(GlobalConstant::playerRank));
    }
  }

  // 6: bars.
  if (healthBar) healthBar->SetValue(GlobalConstant::playerHealth);
  if (staminaBar) GlobalConstant::playerStamina = staminaBar->value();

  // 7: sprinting drains a fixed amount per frame, as the bar was tuned for.
  if (GlobalConstant::isFastRunnig && staminaBar) {
    if (staminaBar->value() >= 0) staminaBar->SetValue(staminaBar->value() - kSprintDrain);
    if (staminaBar->value() < 50 && isRecover) {
      isRecover = false;
      if (SoundManger* sound = soundManager.Get()) sound->BreathingSoundPlay();
    }
  }

  // 8-9.
  SetShown(panels.ShopButton, GlobalConstant::isOnGunShopingPoint);
  if (GlobalConstant::isAmmoOut) {
    GlobalConstant::isAmmoOut = false;
    GlobalConstant::isPause = true;
    SetShown(panels.AmmoOutPannel, true);
    Time::SetTimeScale(0);
  }

  // 10: the big map owns the screen while it is open.
  if (IsShown(panels.bigMap)) {
    if (Camera* map = mapUI.bigMapView.Get()) {
      map->orthographicSize = Mathf::Clamp(map->orthographicSize, kBigMapSizeMin, kBigMapSizeMax);
    }
    return;
  }

  // 11: controls by the active camera.
  if (VehicleCameraEnabled()) {
    if (GlobalConstant::isGameOver) return;
    if (GlobalConstant::inCar) SetShown(vehicleUI.musicPannel, true);
    SetShown(panels.vehicleControl, true);
    SetShown(panels.playerControl, false);
  } else {
    if (GlobalConstant::isGameOver || GlobalConstant::isOnGunShopingPoint) return;
    SetShown(panels.tachometer, false);
    SetShown(panels.vehicleControl, false);
    const GameControl* control = hudControl();
    SetShown(panels.playerControl, !(control && control->isvehiclecontrolclick));
  }
}

void GameUI::StaminaRecover() {
  Slider* bar = staminaBar.Get();
  if (!bar || GlobalConstant::isFastRunnig || bar->value() >= 100) return;
  bar->SetValue(bar->value() + kStaminaRecoverStep);
  SoundManger* sound = soundManager.Get();
  AudioSource* breathing = sound ? sound->BreathingSource.Get() : nullptr;
  if (bar->value() > 50 && breathing && breathing->volume() > 0) {
    breathing->SetVolume(breathing->volume() - kBreathFade);
  }
}

void GameUI::GameOverFunction() {
  SetShown(panels.mainPannel, false);
  SetShown(panels.gameOver, true);
}

void GameUI::GameSuccessFunction() {
  SetShown(panels.gameSuccess, true);
  if (MoneyCounterAdd* counter = moneyCounter.Get()) counter->AddCoins(kSuccessReward);
  SetShown(missionSuccesParticle, true);
  switch (GlobalConstant::Mode) {
    case 1:
      RaiseUnlock(&Data::GetUnlockLevelModeChase, &Data::SetUnlockLevelModeChase, getCurretLevelUnlock1);
      break;
    case 3:
      RaiseUnlock(&Data::GetUnlockLevelModeShoot, &Data::SetUnlockLevelModeShoot, getCurretLevelUnlock3);
      break;
    case 5:
      RaiseUnlock(&Data::GetUnlockLevelModeFight, &Data::SetUnlockLevelModeFight, getCurretLevelUnlock5);
      break;
    case 7:
      RaiseUnlock(&Data::GetUnlockLevelModeStunt, &Data::SetUnlockLevelModeStunt, getCurretLevelUnlock7);
      break;
    default:  // mega ramp, racing and open world have no level unlock
      break;
  }
}

void GameUI::RaiseUnlock(int (Data::*get)() const, void (Data::*set)(int), int& lastRead) {
  Data& data = Data::Instance();
  lastRead = (data.*get)();
  // Only winning the highest open level opens the next one; replaying an older level opens nothing.
  if (lastRead == GlobalConstant::currentLevel) (data.*set)(lastRead + 1);
  lastRead = (data.*get)();
  Log::Info("unlocked level ", lastRead);
}

void GameUI::LoadMainmenu() {
  SceneManager::LoadScene("Menu");
  AudioListener::SetVolume(1);
}

void GameUI::ClickSound() {
  if (SoundManger* sound = SoundManger::Instance()) sound->BtnClickSound();
}

void GameUI::btnClick(const std::string& btnName) {
  Data& data = Data::Instance();
  if (btnName == "btnRestart") {
    Time::SetTimeScale(1);
    GlobalConstant::isPause = false;
    SetShown(panels.LoadingBar, true);
    SceneManager::ReloadActiveScene();
    AudioListener::SetVolume(1);
  } else if (btnName == "btnPause") {
    // Online, the game keeps running behind the pause panel.
    if (Application::internetReachability() == NetworkReachability::NotReachable) Time::SetTimeScale(0);
    GlobalConstant::isPause = true;
    SetShown(panels.mainPannel, false);
    SetShown(panels.pausePannel, true);
    data.SetAmmo(GlobalConstant::ammoCount);
    AudioListener::SetVolume(0);
  } else if (btnName == "btnResume") {
    Time::SetTimeScale(1);
    GlobalConstant::isPause = false;
    SetShown(panels.pausePannel, false);
    SetShown(panels.mainPannel, true);
    AudioListener::SetVolume(1);
  } else if (btnName == "btnMainMenu") {
    Time::SetTimeScale(1);
    GlobalConstant::isPause = false;
    data.SetAmmo(GlobalConstant::ammoCount);
    SetShown(panels.pausePannel, false);
    SetShown(panels.LoadingBar, true);
    Invoke("LoadMainmenu", 5);
  } else if (btnName == "btnGunShop") {
    SetShown(panels.GunShopPannel, true);
    SetShown(panels.mainPannel, false);
    // Store::GunsResetPostion: the gun shop's behaviour does not exist yet.
  } else if (btnName == "btnCancel") {
    SetShown(panels.AmmoOutPannel, false);
    Time::SetTimeScale(1);
    GlobalConstant::isPause = false;
  } else if (btnName == "btnWatchVideo") {
    GlobalConstant::watchVideo = 6;
    ShowRewardedAd();
  } else if (btnName == "btnChangeMusic") {
    if (SoundManger* sound = soundManager.Get()) sound->MusicChange();
  } else if (btnName == "btnChangeMusicOff") {
    if (SoundManger* sound = soundManager.Get()) sound->MusicOff();
  } else if (btnName == "btnToturail") {
    data.SetToutial(1);
    SetShown(toturailImg, false);
  } else if (btnName == "btnHelp") {
    SetShown(panels.helpPannel, true);
    SetShown(panels.mainPannel, false);
    GlobalConstant::isPause = true;
  } else if (btnName == "btnGotIt") {
    SetShown(panels.helpPannel, false);
    SetShown(panels.mainPannel, true);
    GlobalConstant::isPause = false;
  } else if (btnName == "btnInGamePannel") {
    Time::SetTimeScale(0);
    GlobalConstant::isPause = true;
    SetShown(panels.gameplayStore, true);
    SetShown(panels.mainPannel, false);
    ClickSound();
  } else if (btnName == "btnCloseStore") {
    Time::SetTimeScale(1);
    GlobalConstant::isPause = false;
    SetShown(panels.gameplayStore, false);
    SetShown(panels.mainPannel, true);
    SetShown(panels.mainCamera, true);
    SetShown(panels.shopModelOn, false);
    // CharaterUpgradeController::UpdateCloth: the outfit controller does not exist yet.
    ClickSound();
  } else if (btnName == "btnAchivementBtn") {
    Time::SetTimeScale(0);
    GlobalConstant::isPause = true;
    SetShown(panels.mainPannel, false);
    SetShown(panels.AchivementPannel, true);
    ClickSound();
  } else if (btnName == "btnAchivementClose") {
    Time::SetTimeScale(1);
    GlobalConstant::isPause = false;
    SetShown(panels.mainPannel, true);
    SetShown(panels.AchivementPannel, false);
    ClickSound();
  } else if (btnName == "btnNext") {
    Time::SetTimeScale(1);
    GlobalConstant::isPause = false;
    const int mode = GlobalConstant::Mode;
    if (mode == 1 || mode == 3 || mode == 7) {
      const int last = mode == 1   ? LevelSelection::totalChaseLevel
                       : mode == 3 ? LevelSelection::totalShootingLevel
                                   : LevelSelection::totalStuntLevel;
      if (GlobalConstant::currentLevel < last) {
        GlobalConstant::currentLevel += 1;
        SceneManager::ReloadActiveScene();
      } else {
        SceneManager::LoadScene("Menu");
      }
    }
    AudioListener::SetVolume(1);
    ClickSound();
  }
}

void GameUI::ShowRewardedAd() {
  // Neither ad network is wired in yet, so no video is ever ready and nothing happens, as when a video
  // is not ready.
}

void GameUI::HandleShowResult(ShowResult result) {
  if (result != ShowResult::Finished) return;
  // AdRewards::StoreRewardedAdWathced (when GlobalConstant::isStoreWatch) or AdRewards::RewardedAdWatched
  // pays here once the reward handler exists.
}

void GameUI::ShowVehicleUI() {
  AIContoller* traffic = AIContoller::manager.Get();
  VehicleCamera* follow = traffic ? traffic->vehicleCamera.Get() : nullptr;
  Transform* target = follow ? follow->target.Get() : nullptr;
  AIVehicleComponent = target ? target->gameObject()->GetComponent<AIVehicle>() : nullptr;
  AIVehicle* vehicle = AIVehicleComponent.Get();
  if (!vehicle) return;
  if (!IsShown(panels.tachometer)) SetShown(panels.tachometer, true);
  gearst = vehicle->currentGear;
  const float speed = vehicle->vehicleSpeed;
  Show(vehicleUI.speedText, std::to_string(static_cast<int>(speed)));

  std::string gear = "N";
  Vector4 color = kWhite;
  const bool forward =
      vehicle->automaticGear ? gearst >= 1 && speed > 1 : !vehicle->neutralGear && gearst != 0;
  const bool reverse = vehicle->automaticGear ? !forward && speed > 1 : !vehicle->neutralGear && gearst == 0;
  if (forward) {
    gear = std::to_string(gearst);
    color = kGreen;
  } else if (reverse) {
    gear = "R";
    color = kRed;
  }
  if (Text* text = vehicleUI.gearText.Get()) {
    text->text = gear;
    text->color = color;
  }

  thisAngle = Mathf::Clamp(vehicle->motorRPM / 20 - 175, -180, 90);
  if (UiImage* needle = vehicleUI.tachometerNeedle.Get()) {
    needle->transform()->SetLocalRotation(Quat::Euler(0, 0, -thisAngle));
  }
  if (UiImage* bar = vehicleUI.barShiftGUI.Get()) {
    bar->transform()->SetLocalScale({vehicle->powerShift / 100, 1, 1});
  }
}

void GameUI::ShowMiniMapUI() {
  if (!player || !mapUI.mapPlane) return;
  const Vector3 at = player->position();
  const float ground = mapUI.mapPlane->position().y;
  if (mapUI.playerIcon) {
    Transform* icon = mapUI.playerIcon->transform();
    icon->SetRotation(Quat::Euler(90, Quat::EulerAngles(player->rotation()).y, 0));
    icon->SetPosition({at.x, ground + 5, at.z});
  }
  if (Camera* view = mapUI.miniMapView.Get()) {
    const float yaw = camera ? Quat::EulerAngles(camera->rotation()).y : 0;
    view->transform()->SetRotation(Quat::Euler(90, yaw + 180, 0));
    view->transform()->SetPosition({at.x, ground + 10, at.z});
  }
}

void GameUI::ShowBigMap(bool active) {
  GlobalConstant::isPause = active;
  if (Camera* map = mapUI.bigMapView.Get()) map->transform()->SetPosition(curPosBigMap);
  SetShown(mapUI.bigMapViewCamera, active);
  SetShown(panels.bigMap, active);
  SetShown(panels.miniMap, !active);
  SetShown(panels.tachometer, !active);
  SetShown(panels.playerControl, !active);
  SetShown(panels.vehicleControl, !active);
  SetShown(panels.Staminapannel, !active);
}

void GameUI::MapSize(float value) {
  if (Camera* map = mapUI.bigMapView.Get()) map->orthographicSize += value;
}

GameControl* GameUI::hudControl() const { return gameObject()->GetComponent<GameControl>(); }

bool GameUI::VehicleCameraEnabled() const {
  AIContoller* traffic = AIContoller::manager.Get();
  VehicleCamera* follow = traffic ? traffic->vehicleCamera.Get() : nullptr;
  return follow && follow->isActiveAndEnabled();
}

void GameUI::ZeroDriveInputs() {
  GameControl::accelFwd = 0;
  GameControl::accelBack = 0;
  GameControl::steerAmount = 0;
}

}  // namespace tc
