#pragma once
// A computer racer's pace: on a straight the traffic controller cruises at straightSpeed, and before a
// checkpoint where the track turns it is held down so that it reaches the turn at cornerSpeed, as a racing
// driver brakes for a corner. It works through the controller's cruising speed, read from the route it
// drives (its next way point and the one after).
//
// Past the finish line a racer's controller is off and the car rolls to a stop, on the line or just beyond
// it. A racer that finds a finished car standing in its line ahead aims past it, on the side nearer its own
// line, so that nobody is left queueing behind a car that has finished.
//
// A racer that has stood for recoverAfter seconds (wedged against a wall or another car, its backing-up
// never finding the way clear) is put back on the track at the way point it last reached, facing the next
// one, as a race marshal would.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class AIVehicle;
class InfoItem;

class RacerPace : public Behaviour {
  TC_COMPONENT(RacerPace)

 public:
  Ref<AIVehicle> driver;
  float straightSpeed = 55;      // speed units (m/s x 2.7) on a straight
  float cornerSpeed = 18;        // speed units at a right-angle turn
  float brakingPerMetre = 1.0f;  // speed units shed per metre before the turn
  float turnAngle = 20;          // degrees of change in heading from which a way point counts as a turn

  std::vector<Ref<InfoItem>> rivals;  // the other racers' records
  float dodgeAhead = 30;              // m ahead within which a finished car in the line is passed
  float dodgeClearance = 3.5f;        // m sideways from a finished car's middle to the line past it

  float recoverAfter = 5;    // s standing before the racer is put back on the track
  float standingSpeed = 3;   // speed units under which a racer counts as standing
  float wayPointHeight = 0;  // m the track's way points stand over the road
  int recoveries = 0;        // times put back on the track

  void Update() override;

  // The cruising speed for a car d metres before a way point where the heading turns by angle degrees.
  float SpeedBefore(float d, float angle) const;

 private:
  void DodgeFinishedCars(AIVehicle& ai);
  void Recover(AIVehicle& ai);

  float standing_ = 0;  // s the racer has stood
};

}  // namespace tc
