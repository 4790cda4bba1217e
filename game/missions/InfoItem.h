#pragma once
// A car's race record, on the player's car and on every computer racer.
//
// Each frame it publishes the rank PositionManager gave it (the player's into GlobalConstant::playerRank, a
// computer car's as "1st", "2nd", ... over the car) and measures the straight distance to the checkpoint the
// car heads for, which breaks ties in the ranking.
//
// Checkpoints are trigger volumes tagged tagNode carrying a NodeCounter. A count only moves forward, by at
// most kMaxCheckPointStep at a time: for the player, touching an earlier checkpoint or skipping more than
// that raises the wrong-way flag and leaves the count, and the next checkpoint in order clears it; a
// computer car's count just stays. A "Node" without a NodeCounter (a lane's way point of the city's
// traffic) is not a checkpoint and changes nothing.
//
// The finish line is a trigger volume tagged tagFinishPoint, and a crossing counts only past checkpoint
// kFinishAfterCheckPoint (the grid stands just beyond the line, and a car backing off it must not finish).
// A computer car stops racing there for good: its label goes, its driver stops steering and it rolls to a
// stop. The player's crossing counts only when not driving the wrong way; then the level is won.
//
// Outside racing mode the record switches itself off at start and ignores every volume it meets.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class AIVehicle;
class NodeCounter;
class Rigidbody;
class Text;
class Transform;
class VehicleControl;

class InfoItem : public Behaviour {
  TC_COMPONENT(InfoItem)

 public:
  static constexpr int kMaxCheckPointStep = 10;       // checkpoints the player may pass in one move
  static constexpr int kFinishAfterCheckPoint = 100;  // the player's finish counts from 101 on
  // 1/s: a computer car rolls to a stop well down the straight, clear of the line for those behind it
  static constexpr float kRacerFinishDrag = 0.5f;
  static constexpr float kPlayerFinishDrag = 1;  // 1/s

  Ref<Transform> target;         // the checkpoint this car heads for
  int postionItem = 0;           // current rank, 1 = leading (written by PositionManager)
  Ref<Text> ShowInfoText;        // the label over a computer car
  int tempPostionItem = 0;       // rank last shown on the label
  bool isPlayer = false;         // the player's car
  Ref<Transform> nextNode;       // when set, target follows the checkpoints' chain
  std::string tagNode = "Node";  // tag of the checkpoints
  std::string tagFinishPoint = "finishPoint";
  int crossCheckPointCounter = 0;      // number of the last checkpoint passed
  Ref<NodeCounter> nodeCounter;        // the checkpoint last touched
  Ref<VehicleControl> vehicleControl;  // not read
  Ref<AIVehicle> aIVehicle;            // this car's traffic controller
  Ref<Rigidbody> vehicleRigidbody;     // this car's body
  bool isFinishedCross = false;        // a computer car has finished
  float distance = 0;                  // m, straight line to target

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  // The two contacts, by what the car met (the tests and the trigger both come here).
  void CheckPointReached(NodeCounter& checkPoint);
  void FinishReached();

 private:
  bool racing_ = false;  // decided at start: racing mode
};

}  // namespace tc
