#pragma once
// The hero's input controller. Once per physics step it reads the movement axes and buttons of the live
// control mode (keyboard through the engine's input, or the touch layer), turns them into a camera-relative
// move and hands it to the character motor. Around that it decides fast running against stamina, switches
// between fight control and shoot control (the touch zones of each), shows the model of the gun in hand,
// drives the aiming animation and the muzzle flash, starts and stops dancing and leaves gym exercises.
//
// Other components switch the whole controller off while they own the hero (rope and flight, death,
// driving); while off it reads nothing and never calls the motor.
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class Animator;
class Camera;
class GameObject;
class ThirdPersonCharacter;
class TouchControls;
class Transform;

class ThirdPersonUserControl : public Behaviour {
  TC_COMPONENT(ThirdPersonUserControl)

 public:
  // Muzzle flash and rate of fire of one gun.
  struct FireMuzzulle {
    Ref<GameObject> firMuzzul;  // shown for one physics step at each shot
    float fireRate = 0.1f;      // s between shots
  };

  Ref<ThirdPersonCharacter> m_Character;
  Ref<Transform> m_Cam;   // the main camera's placement; may be absent
  Ref<Camera> TPSCamera;  // its yaw is the aiming direction
  Ref<Animator> animator;
  Ref<TouchControls> touchControl;
  std::vector<Ref<GameObject>> GunsObjects;   // one model per gun number (designer)
  std::vector<FireMuzzulle> firMuzzules;      // one per gun number (designer)
  std::vector<Ref<GameObject>> gymEquipment;  // 0, 1: biceps exercise; 2: weight exercise (designer)
  Ref<GameObject> swimingSoundSource;         // on while swimming forward or right (designer)
  float normalSpeed = 1;                      // × gait speed, the motor's multiplier while not fast running
  float fastSpeed = 1;                        // × gait speed while fast running

  float h = 0;  // -1..1, horizontal move input
  float v = 0;  // -1..1, vertical move input
  Vector3 m_CamForward{0, 0, 1};
  Vector3 m_Move{0, 0, 0};  // world, the move last given to the motor
  bool m_Jump = false;      // latched by a frame, consumed by the next physics step
  float nextFireTime = 0;   // s of game time, the last shot

  void ShootControl();
  void GunHide();
  void GunShow();
  void HideAllGuns();
  // Turns the hero toward the camera's aim (a little right of it, at the crosshair) by one step's share.
  void AimTurn();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  // Every gun model hidden, then gun `gun` shown.
  void ShowOnlyGun(int gun);
  // Enters shoot control with the first purchased gun; false (and nothing changed) when the save lists none.
  bool TakeFirstPurchasedGun();
  void SetZones(std::span<const int> zones, bool shown);
  void SetMuzzle(bool on);
  void LeaveExercise();
  // Returns false when the rest of the physics step is skipped.
  bool Firing();
  void SwitchToShootControl();
  void SwitchToFightControl();

  bool warnedNoGuns_ = false;
};

}  // namespace tc
