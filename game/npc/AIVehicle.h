#pragma once
// The traffic controller of every car and bike.
//
// Its first part is the status and driving-request record: who drives the vehicle, the pedals the traffic
// logic hands to the vehicle physics (read while the status is AI or ChasePlayer), and the speed and gearbox
// mirrors the HUD's instruments read.
//
// Its second part is the traffic logic, in three files of this class:
//   AIVehicle.cpp        creation, the frame's order (damage for every status, then the route while
//   AIActive). AIVehicleDamage.cpp  smoke, fire, explosion with the burnt model, the hero's-car game over,
//   the contacts
//                        (coins, the stunt finish, kicks, the hero's car hitting buildings and vehicles).
//   AIVehicleRoute.cpp   the obstacle rays, backing up, the pedals and steering, the way-point route and the
//                        junction choice.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "game/npc/StatusInGame.h"
#include "game/npc/VehicleStatus.h"

namespace tc {

class Node;
class Transform;
class WaysControl;

// Vehicle code measures speed in these units: the body's speed in m/s times this.
inline constexpr float kSpeedUnitsPerMetrePerSecond = 2.7f;

// Which way along a lane a car drives: Right towards each node's nextNode, Left towards its previousNode.
enum class WayMove { Center = 1, Right = 2, Left = 3 };

class AIVehicle : public Behaviour {
  TC_COMPONENT(AIVehicle)

 public:
  // --- status and driving request ---
  // A placed car the designer left alone counts as the hero's car until something says otherwise.
  VehicleStatus vehicleStatus = VehicleStatus::Player;
  Ref<StatusInGame> status;         // the vehicle's health, taken from its own object on creation
  bool AIActive = true;             // the traffic logic runs
  float AIAccel = 0;                // traffic pedal, -1..1
  float AISteer = 0;                // traffic steering, -1..1
  bool AIBrake = false;             // traffic hand brake
  float vehicleSpeed = 0;           // body speed in m/s x 2.7, written by the vehicle physics each step
  std::shared_ptr<AudioClip> horn;  // handed over by the vehicle physics at set-up

  // Gearbox mirrors, copied from the vehicle physics while the hero drives.
  bool automaticGear = true;
  bool neutralGear = false;
  int currentGear = 0;   // 0 is reverse
  float motorRPM = 0;    // revolutions per minute
  float powerShift = 0;  // boost reserve, 0..100

  bool isBike = false;  // a bike: no smoke or fire

  // --- traffic logic (D = designer-set) ---
  float forwardSpeed = 1;       // cruising pedal, a scale of AIAccel
  float steerSpeed = 1;         // steering response
  float nextNodeDistance = 10;  // m from the ray point at which the next way point counts as reached
  float rayCastLentgh = 1;      // scale of the forward rays
  float rayCastBackLentgh = 1;  // scale of the rear ray
  float rayCastAngle = 1;       // scale of the rays' sideways spread
  Ref<Transform> raycastPoint;  // D: origin and frame of the rays (the car's front)
  unsigned layerMask = ~0u;     // D: layers the rays hit

  Ref<GameObject> explosion;        // D: explosion effect template
  Ref<GameObject> explosionCarObj;  // D: the burnt car, shown and detached on the explosion
  Ref<GameObject> carBody;          // D: the intact body, hidden on the explosion
  Ref<GameObject> fire;             // D: fire effect
  Ref<GameObject> Smoke;            // D: smoke effect
  Ref<GameObject> LastCamera;       // D: the camera shown when this car explodes as the hero's

  bool trafficStop = false;                         // stopped by a red or amber light this frame
  Ref<GameObject> currentNode, lastNode, nextNode;  // route state: way points or junctions
  WayMove wayMove = WayMove::Center;
  std::string myStatue;  // "NextPoint" or "PreviousPoint", matched against Node::nodeState
  bool oneWay = false;   // on a one-way road: may use the whole width
  float widthDistance = 0, minWidthDistance = 0, maxWidthDistance = 0;  // m, sideways lane offset and bounds
  float waitingTime = 0;                                                // s of pause left before backing up
  float raycastSteer = 0;        // degrees, the rays' steering correction
  float currentFwdSpeed = 0;     // this frame's pedal
  float stopTimer = 0;           // s, backing-up progress, 0..3
  float targetAngle = 0;         // degrees, steering target
  int randomWays = 0;            // last exit chosen
  bool wayActive = false;        // a junction choice is in progress
  bool waysActive = false;       // the choice for the current junction is made
  bool RearGear = false;         // backing up
  Ref<Transform> player;         // AIContoller::manager->player, unless isAutoCar
  Ref<Node> nodeComponenet;      // the current node's Node
  bool isAutoCar = false;        // D
  float hittingTimer = 0;        // s without obstacles while backing up
  bool isExplosion = false;      // one-shot: exploded
  bool isSmoke = false;          // one-shot: smoking
  Ref<Transform> playerObj;      // the hero's placement
  Vector3 relativeTarget{};      // next way point in the car's space, m
  Ref<WaysControl> waysControl;  // the junction being left

  // Our own tuning over the rules above, so a car drives like city traffic: it holds a cruising speed
  // instead of flooring the pedal, slows for junctions and for a red light ahead so it stops near the line,
  // and keeps its distance to a car ahead (seen up to kLookAhead m along the centre ray) instead of
  // running up to blocking range.
  float cruiseSpeed = 30;    // speed units on an open lane (about 40 km/h)
  float turnSpeed = 16;      // speed units through a junction
  float followDistance = 6;  // m from the ray point to a car ahead at which the car stands
  // m: a plain way point counts as reached once it is this little ahead of the ray point along the car
  // (or passed), wherever it lies to the side; junctions and the hero are reached at nextNodeDistance.
  // A car thus waits at a light with its nose at the lane's last way point, by the stop line.
  float wayPointReach = 10;
  float wayPointWidth = 3;    // m to either side of the ray point within which a plain way point is passed
  float raySteerWeight = 50;  // degrees of steering per metre of the rays' corrections

  int honks = 0;  // times the horn has sounded

  // Longest stretch (s) this car has stood still while driven by the traffic logic, for the state dump.
  float stuckSeconds = 0;
  // Game time (s) of the last blow (fist or kick) and of the last crash of the hero's car that cost health:
  // one blow per attack and one crash per impact, however many of the car's colliders take part.
  float lastBlowTime = -1e9f;
  float lastCrashTime = -1e9f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

  // One route step: reaching way points, the junction choice, stopping at lights.
  void AIControl();
  // The exit chosen at a junction (never the way the car came, unless it is the only one); the current
  // nextNode when the junction has one exit.
  GameObject* RandomWay(GameObject* next, int ways);
  // A new sideways offset within the node's road.
  void widthDistanceRefrash(const Node& node);
  // Sets a car down on a lane at the way point node, the way the spawner does: facing along the lane (or
  // towards the hero for a chase car), its route state from there, shifted sideways by its lane offset.
  // The car's status must be set first.
  void PlaceOnNode(GameObject* node);
  void StuntComplete();
  void FireTimeOut();  // hp to 0
  void GameOverCall();

 private:
  void DamageStep();   // AIVehicleDamage.cpp
  void TrafficStep();  // AIVehicleRoute.cpp: everything after the damage while AIActive
  void TrackStanding();
  // AIVehicleRoute.cpp
  struct RayResult {
    float left = 0, right = 0;  // the corrections, m
    bool anyHit = false;
    bool blocked = false;
    float carAhead = -1;  // m to the nearest car straight ahead, -1 for none
  };
  RayResult CastRays();
  float TargetSpeed(float carAhead) const;  // speed units
  bool Reached(const GameObject& target) const;
  float ForwardSpeed() const;         // speed units along the car's nose, negative backing
  float CruisePedal(float carAhead);  // the pedal (scale of forwardSpeed) holding the target speed
  void SoundHorn();
  Transform* RayOrigin() const;

  float standingSeconds_ = 0;  // s of the current stand
  float lastCarAhead_ = -1;    // m, last frame's car ahead
  float pushingSeconds_ = 0;   // s on the pedal without moving
  bool wedged_ = false;        // blocked by pushing without moving: backs up whatever the rays see
  float standingBlocked_ = 0;  // s left standing, still blocked, before backing again
};

}  // namespace tc
