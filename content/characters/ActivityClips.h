#pragma once
// Pastimes of the humanoid: the three gym exercises, dancing, clapping, swimming and treading water.
#include "engine/anim/Pose.h"

namespace tc::ActivityClips {

void BicepCurl(float t, Pose& pose);
void WeightLift(float t, Pose& pose);
void TreadmillRun(float t, Pose& pose);
void Dance(float t, Pose& pose);
void Clap(float t, Pose& pose);
void Swim(float t, Pose& pose);
void TreadWater(float t, Pose& pose);

}  // namespace tc::ActivityClips
