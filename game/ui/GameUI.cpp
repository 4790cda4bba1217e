#include "game/ui/GameUI.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/core/GameControl.h"
#include "game/core/GameModes.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/core/SoundManger.h"
#include "game/npc/AIContoller.h"
#include "game/player/CharaterUpgradeController.h"
#include "game/ui/HudShow.h"
#include "game/ui/MoneyCounterAdd.h"
#include "game/ui/RankSuffix.h"

namespace tc {
using hud::SetShown;
using hud::Show;

GameUI::GameUI() {
  // Invoke and InvokeRepeating below ask for methods by these same strings, so a renamed method
  // needs its name changed in both places.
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
  // A new scene's HUD may already have taken Instance in its Awake before the old one is
  // destroyed; clearing it without this check would lose the new one.
  if (Instance.Get() == this) Instance.Reset();
}

void GameUI::Start() {
  Data& data = Data::Instance();
  tempKill = GlobalConstant::totalKill;
  Show(totalKill, std::to_string(tempKill));
  Show(panels.money, std::to_string(data.GetCoins()));
  if (data.GetToutial() > 0) SetShown(toturailImg, false);

  if (GlobalConstant::Mode == kModeShooting) {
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
  // Unless the scene set them, the hero is the object tagged kTagPlayer and the camera placement is the
  // player camera component's own object (PlayerCamera does not name its target here).
  AIContoller* traffic = AIContoller::manager.Get();
  if (!camera && traffic && traffic->playerCamera) {
    if (auto* c = static_cast<Component*>(traffic->playerCamera.GetObject())) camera = c->transform();
  }
  if (!player) {
    if (GameObject* hero = GameObject::FindWithTag(kTagPlayer)) player = hero->transform();
  }
  if (!updateCharacter && player)
    updateCharacter = player->gameObject()->GetComponent<CharaterUpgradeController>();

  if (GlobalConstant::Mode != kModeShooting) GlobalConstant::isShootControlOn = false;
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
  if (GlobalConstant::Mode == kModeRacing) {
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
    Invoke("GameOverFunction", GlobalConstant::Mode == kModeShooting ? 1.0f : 3.0f);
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
    if (GlobalConstant::Mode == kModeRacing) {
      SetShown(raceTrackColliderColliders, false);
      if (RankText) RankText->gameObject()->SetActive(false);
      if (GlobalConstant::playerRank == 1) SetShown(RaceEndParticle, true);
      Show(panels.playerPosition, RankWithSuffix(GlobalConstant::playerRank));
    }
  }

  // 6: bars.
  if (healthBar) healthBar->SetValue(GlobalConstant::playerHealth);
  if (staminaBar) GlobalConstant::playerStamina = staminaBar->value();

  // 7: sprinting drains the stamina bar.
  DrainStamina();

  // 8-9.
  SetShown(panels.ShopButton, GlobalConstant::isOnGunShopingPoint);
  if (GlobalConstant::isAmmoOut) {
    GlobalConstant::isAmmoOut = false;
    GlobalConstant::isPause = true;
    SetShown(panels.AmmoOutPannel, true);
    Time::SetTimeScale(0);
  }

  // 10: the big map owns the screen while it is open.
  if (UpdateBigMap()) return;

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

void GameUI::GameOverFunction() {
  SetShown(panels.mainPannel, false);
  SetShown(panels.gameOver, true);
}

void GameUI::GameSuccessFunction() {
  SetShown(panels.gameSuccess, true);
  if (MoneyCounterAdd* counter = moneyCounter.Get()) counter->AddCoins(kSuccessReward);
  SetShown(missionSuccesParticle, true);
  switch (GlobalConstant::Mode) {
    case kModeChase:
      RaiseUnlock(&Data::GetUnlockLevelModeChase, &Data::SetUnlockLevelModeChase, getCurretLevelUnlock1);
      break;
    case kModeShooting:
      RaiseUnlock(&Data::GetUnlockLevelModeShoot, &Data::SetUnlockLevelModeShoot, getCurretLevelUnlock3);
      break;
    case kModeFight:
      RaiseUnlock(&Data::GetUnlockLevelModeFight, &Data::SetUnlockLevelModeFight, getCurretLevelUnlock5);
      break;
    case kModeStunt:
      RaiseUnlock(&Data::GetUnlockLevelModeStunt, &Data::SetUnlockLevelModeStunt, getCurretLevelUnlock7);
      break;
    default:  // mega ramp, racing and open world have no level unlock
      break;
  }
}

// The getter and setter passed in select the mode's own progress value, so one rule serves four
// modes. With level 4 as the highest open one, winning level 4 stores 5, while winning level 2
// leaves 4. The value is read back at the end so that lastRead holds what the store now reports.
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
  // The pause button sets the listener's volume to 0, and leaving through the menu button does not
  // restore it, so it is done here.
  AudioListener::SetVolume(1);
}

GameControl* GameUI::hudControl() const { return gameObject()->GetComponent<GameControl>(); }

void GameUI::ZeroDriveInputs() {
  // These inputs are static and keep their last value, so a pedal held at the end of a level would
  // go on driving the vehicle behind the result screen.
  GameControl::accelFwd = 0;
  GameControl::accelBack = 0;
  GameControl::steerAmount = 0;
}

}  // namespace tc
