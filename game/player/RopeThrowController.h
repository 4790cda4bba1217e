#pragma once
// The hero's rope, wall and flight moves, and his magic. Each frame it reads the move stick and the power
// buttons, casts the aim ray through the centre of the aiming camera, then runs whichever of its states is
// on, in this order: the rope (a flight along it toward a surface, or a pull of a human or a vehicle), the
// wall (clinging, aligning, climbing, sideways moves, climbing over the top) and free flight (probes ahead
// and below, climbing, descending, turning, the city's limits).
//
// States and their flags:
//   rope flight   isRopeThrow && isFly    the hero zips toward hitPoint, the rope line drawn from his hand
//   on a wall     isOnWall                probes keep him square to the wall; the stick climbs and strafes
//   pulling       isRopeThrow && isPullObject   2 s: the rope is drawn to the target, then it is flung
//   free flight   isStartFly              the stick climbs, descends and turns
// While he flies or hangs on a wall the walking controller, the health controller and gravity are off
// (EnableDisableScrips); landing, climbing over the top and the end of a pull bring them back. A pull
// leaves the walking controller on: he can walk while the rope pulls.
//
// Timed steps are delayed calls by name, cancellable by name: "RopeThrowCheck", "StartRopeDrawPulling",
// "StartPulling", "StopPulling", "AtOnce", "ActiveWheelCollider", "GetRotation", "JumpToGround", and the
// magic's "SpawningDelayBall" and "SpawningDelayArea".
//
// On a wall the approach moves the hero toward the wall along the wall's normal (from the forward probe's
// hit), whichever way the wall faces, and the alignment turns him about his up axis at a fixed rate, so his
// rotation stays a rotation.
//
// The magic casts live in RopeThrowControllerMagic.cpp: LaserOrBallThrow, AreaMagicThrow and their delayed
// spawns SpawningDelayBall, SpawningDelayArea. Update calls the two casts on their inputs.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class Animator;
class AudioClip;
class AudioSource;
class Camera;
class Collider;
class GameObject;
class LineRenderer;
class Rigidbody;
struct RaycastHit;
class TouchButtonZone;
class Transform;

class RopeThrowController : public Behaviour {
  TC_COMPONENT(RopeThrowController)

 public:
  RopeThrowController();

  // --- designer-set: the rope, the wall and the flight ---
  Ref<Transform> throwPoint;                // where the rope leaves the hero's hand
  Ref<Transform> wallDistaneChecker;        // its forward ray finds walls, its downward ray the ground
  Ref<Transform> leftRaycaster;             // left of the hero, looking into the wall
  Ref<Transform> rightRaycaster;            // right of the hero, looking into the wall
  Ref<Camera> cam;                          // whose screen centre aims the rope; null: the main camera
  Ref<LineRenderer> lineRender;             // the visible rope; its texture tiles along it
  uint32_t layer = 0;                       // what the aim ray, the wall probes and the flight probes hit
  float deltaTimeMultiplier = 0.5f;         // m/s, rope-flight speed between 0.6 and 50 m from the wall
  std::shared_ptr<AudioClip> RopeThrowSnd;  // once on a successful throw
  Ref<TouchButtonZone> RayCasterBtn;        // starts free flight
  Ref<TouchButtonZone> jumpToGroundBtn;     // lands
  Ref<GameObject> Trails;                   // flight trails, shown while flying
  Ref<GameObject> hitObjTemplate;           // marker attached to a pulled target where the rope hit it
  Ref<GameObject> hitParticle;              // shown when free flight hits a wall
  float speed = 1;                          // free-flight speed factor, m/s per unit (see FlyStep)

  // --- designer-set: the magic ---
  std::vector<Ref<GameObject>> magicParticleEffects;  // 0 ball, 1 laser, 2 area attack 1, 3 area attack 2
  std::vector<Ref<Transform>> particlesSpawnPoints;   // where the effect of the same index appears
  Ref<Transform> lookAtPoint;                         // in front of the hero: he and the effects face it
  Ref<TouchButtonZone> areaMagicBtn;                  // the area cast
  Ref<TouchButtonZone> laserMAgicBtn;                 // the thrown cast (ball or laser)

  // --- working state ---
  Ref<Animator> anim;
  Ref<AudioSource> asource;
  float x = 0;  // -1..1, horizontal move input this frame
  float y = 0;  // -1..1, vertical move input this frame
  bool ableToThrow = false;
  Vector3 hitPoint{0, 0, 0};  // m, world: where the last aim ray hit
  Ref<Transform> currentTransform;
  bool isRopeThrow = false;
  bool isFly = false;
  bool isOnWall = false;
  bool isPullObject = false;
  bool startPulling = false;
  bool atOnce = true;
  Ref<GameObject> hittedObject;
  Ref<GameObject> hitPointObject;
  std::vector<Ref<GameObject>> wColliders;  // the pulled vehicle's wheel objects, off during the pull
  float distance = 0;                       // m, hero to hitPoint this frame
  float hitPointDistance = 0;               // m, forward probe
  float groundDistance = 0;                 // m, ground probe
  float leftDistance = 0;                   // m, left probe
  float rightDistance = 0;                  // m, right probe
  bool isGetRotation = false;
  bool isRayDrawen = false;
  bool isLeft = false;
  bool isRight = false;
  bool isStartFly = false;
  bool getHitOnWall = false;
  bool isTopLimitExceed = false;
  bool isSideLimitExceed = false;

  // --- operations ---
  void ThrowRope();
  void StartFly();
  void JumpToGround();
  void MoveUp();
  void PutOffIsOnWall();
  void EnableDisableScrips(bool isEnable);
  void GetHit();
  // Magic (RopeThrowControllerMagic.cpp).
  void LaserOrBallThrow();
  void AreaMagicThrow();
  void SpawningDelayBall();
  void SpawningDelayArea();

  // Delayed steps, run by name.
  void RopeThrowCheck();
  void StartRopeDrawPulling();
  void StartPulling();
  void StopPulling();
  void AtOnce();
  void ActiveWheelCollider();
  void GetRotation();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void ReadInput();
  // The ray through the centre of the aiming camera against `layer`; false without a camera or a hit.
  bool AimRay(RaycastHit& hit) const;
  void RopeStep();
  void PullStep();
  void WallStep();
  void FlyStep();
  void ClimbOverTop();
  void LevelHero();
  void LookAtPoint(const Vector3& point);
  void HideRope();
  void DrawRope(const Vector3& to);
  void SetTrails(bool shown);
  Rigidbody* Body();
};

}  // namespace tc
