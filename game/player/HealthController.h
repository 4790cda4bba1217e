#pragma once
// The hero's health and death. The health value itself is GlobalConstant::playerHealth (0..100), which
// blows, bullets and drowning lower; this component sets it to 100 when the hero is made and turns him into
// a dead body the first frame it finds it at 0 or below, which ends the level as lost (isGameOver; the HUD
// plays the lost-level sequence). It also takes the enemies' fists, picks up health bags and money, and
// says whether the hero stands at the gun shop's counter.
//
// The rope and flight controller switches it off while the hero flies or hangs on a wall, and the death
// check waits while the free-flight flag is up as well: damage taken up there kills him once he lands.
//
// Other hazards (drowning) lower health through TakeDamage, or playerHealth directly: both end in the same
// death check, once per level.
//
// A volume "enters" the hero when the first of his colliders (body, feet, fists) touches it and "leaves"
// when the last lets go, so an enemy's fist that meets the body and a fist at once costs one blow.
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class Animator;
class GameObject;
class SoundManger;
class ThirdPersonUserControl;
class Transform;

class HealthController : public Behaviour {
  TC_COMPONENT(HealthController)

 public:
  static constexpr float kFullHealth = 100;  // health points
  static constexpr float kEnemyBlow = 1;     // health points one enemy fist takes
  float HP = kFullHealth;                    // health points, the shared health as of this frame
  std::vector<int> coins{20, 30, 40};        // coins, the possible rewards of one money pick-up
  Ref<GameObject> bloodparticle;             // blood shown where an enemy fist lands (designer)
  Ref<Transform> particlePos;                // where the blood shows (designer)
  Ref<Animator> animator;
  Ref<ThirdPersonUserControl> controler;
  Ref<SoundManger> soundManager;
  bool isDead = false;

  // Lowers the hero's shared health; the next frame's death check does the rest.
  static void TakeDamage(float healthPoints);

  void PlayerDead();
  // For an animation event: switches the hero's body, motor and walking controller back on.
  void RecoverPlayer();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void Entered(Collider& other);
  void PickUpHealthBag(Collider& bag);
  void PickUpMoney(Collider& money);
  static void Consume(Collider& pickUp);

  std::unordered_map<int, int> touching_;  // by the other collider's instance id: how many of ours touch it
};

}  // namespace tc
