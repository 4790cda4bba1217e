#pragma once
// The hero's powers: throwing and pulling the rope, hovering and free flight, clinging to, climbing and
// running along walls, climbing over a roof edge, bumping into a wall in flight and the four magic casts.
#include "engine/anim/Pose.h"

namespace tc::PowerClips {

void RopeThrow(float t, Pose& pose);
void RopePull(float t, Pose& pose);
void FlyIdle(float t, Pose& pose);
void FlyForward(float t, Pose& pose);
void FlyDescend(float t, Pose& pose);
void FlyBank(float t, float direction, Pose& pose);  // direction -1 left, 1 right
void IdleOnWall(float t, Pose& pose);
void WallClimb(float t, Pose& pose);                 // play backwards to climb down
void WallRun(float t, float direction, Pose& pose);  // sideways along the wall, -1 left, 1 right
void RoofClimb(float t, Pose& pose);
void MagicBall(float t, Pose& pose);
void MagicLaser(float t, Pose& pose);
void AreaMagic1(float t, Pose& pose);
void AreaMagic2(float t, Pose& pose);

}  // namespace tc::PowerClips
