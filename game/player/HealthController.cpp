#include "game/player/HealthController.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/SaturatingAdd.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "game/core/Data.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/core/SoundManger.h"
#include "game/economy/AchievementNames.h"
#include "game/economy/AchievementUpdater.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/ui/GameUI.h"
#include "game/ui/HudShow.h"
#include "kits/headlook/HeadLook.h"
#include "kits/motor/ThirdPersonCharacter.h"

namespace tc {

using G = GlobalConstant;

void HealthController::TakeDamage(float healthPoints) { G::playerHealth -= healthPoints; }

void HealthController::Awake() {
  // Every level starts at full health, before any other behaviour's first look at it.
  G::playerHealth = kFullHealth;
  G::isFastRunnig = false;
}

void HealthController::Start() {
  animator = GetComponent<Animator>();
  controler = GetComponent<ThirdPersonUserControl>();
  soundManager = SoundManger::Instance();
  HP = G::playerHealth;
}

void HealthController::Update() {
  HP = G::playerHealth;
  // In free flight he cannot fall down dead: he dies on landing.
  if (G::FlyingPos) return;
  if (G::playerHealth <= 0 && !isDead) {
    G::isGameOver = true;
    PlayerDead();
    isDead = true;
    if (auto* headLook = GetComponent<HeadLook>()) headLook->SetEnabled(false);
    if (controler) controler->SetEnabled(false);
  }
}

void HealthController::PlayerDead() {
  AchievementUpdater::Instance().Add(kAchievementDie10Time, 1);
  if (animator) animator->SetBool("isDead", true);
  if (controler) controler->SetEnabled(false);
}

void HealthController::RecoverPlayer() {
  if (animator) animator->SetEnabled(true);
  if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(true);
  if (auto* motor = GetComponent<ThirdPersonCharacter>()) motor->SetEnabled(true);
  if (controler) controler->SetEnabled(true);
}

void HealthController::OnTriggerEnter(Collider& other) {
  if (touching_[other.GetInstanceID()]++ == 0) Entered(other);
}

void HealthController::OnTriggerExit(Collider& other) {
  const auto it = touching_.find(other.GetInstanceID());
  if (it == touching_.end() || --it->second > 0) return;
  touching_.erase(it);
  // Any volume that lets go, not only the shop's: inside the shop's zone its own stay raises the flag
  // again the next step.
  G::isOnGunShopingPoint = false;
}

void HealthController::OnTriggerStay(Collider& other) {
  if (other.CompareTag(kTagGunShopingPoint)) G::isOnGunShopingPoint = true;
}

void HealthController::Entered(Collider& other) {
  if (other.CompareTag(kTagEnemyFightingOrgan)) {
    if (!G::isEnemyFight) return;
    if (SoundManger* sound = soundManager.Get()) sound->PlayerHitedSound();
    TakeDamage(kEnemyBlow);
    // The weapon kit's shared pool that shows the blood is not in the game yet: no blood until it is.
  } else if (other.CompareTag(kTagHealthBag)) {
    PickUpHealthBag(other);
  } else if (other.CompareTag(kTagMoney)) {
    PickUpMoney(other);
  }
}

void HealthController::PickUpHealthBag(Collider& bag) {
  // A bag touched at full health stays where it is for later.
  if (G::playerHealth >= kFullHealth) return;
  G::playerHealth = kFullHealth;
  Consume(bag);
}

void HealthController::PickUpMoney(Collider& money) {
  if (coins.empty()) return;
  const int reward = coins[static_cast<size_t>(Random::Range(0, static_cast<int>(coins.size())))];
  Data& data = Data::Instance();
  data.SetCoins(SaturatingAdd(data.GetCoins(), reward));
  if (GameUI* ui = GameUI::Instance.Get()) hud::Show(ui->panels.money, std::to_string(data.GetCoins()));
  Consume(money);
}

void HealthController::Consume(Collider& pickUp) {
  // Gone at once, so no second collider of the hero can take it again before the end of the frame.
  GameObject* object = pickUp.gameObject();
  object->SetActive(false);
  Destroy(object);
}

}  // namespace tc
