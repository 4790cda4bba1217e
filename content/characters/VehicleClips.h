#pragma once
// Getting into, driving and leaving cars and bikes, for the hero (driver's side: the car on his right as he
// stands at the door) and the passenger (the other side, mirrored), and the hero's fall from a bike.
// Consecutive clips of a sequence share their end and start poses, so that restarting the state on the
// next step does not jump.
#include "content/characters/BodyAngles.h"
#include "engine/anim/Pose.h"

namespace tc::VehicleClips {

// Seated with the pelvis 0.12 m above the character's origin: a seat point placed on the cushion is where
// the character's origin goes when it sits.
BodyAngles DriverSeat();
BodyAngles PassengerSeat();
BodyAngles RideBike();

void CarOpenDoor(float t, Pose& pose);
void CarGetIn(float t, Pose& pose);
void CarCloseDoor(float t, Pose& pose);
void DriveCar(float t, Pose& pose);
void CarGetOut(float t, Pose& pose);
void CarShutDoor(float t, Pose& pose);

void PassengerOpenDoor(float t, Pose& pose);
void PassengerGetIn(float t, Pose& pose);
void PassengerCloseDoor(float t, Pose& pose);
void PassengerSit(float t, Pose& pose);
void PassengerGetOut(float t, Pose& pose);
void PassengerShutDoor(float t, Pose& pose);
void PassengerWalk(float t, Pose& pose);

void BikeGetOn(float t, Pose& pose);
void RideBikeLoop(float t, Pose& pose);
void BikeGetOff(float t, Pose& pose);
void Thrown(float t, Pose& pose);
void KnockedDown(float t, Pose& pose);
void GetUp(float t, Pose& pose);

}  // namespace tc::VehicleClips
