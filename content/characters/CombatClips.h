#pragma once
// Fighting, guns, reactions and death of the humanoid: the hero's punches and kicks, the enemies' stance and
// brawling, aiming a rifle or a pistol, reloading, raising the hands, running in panic, being hit and dying.
#include "content/characters/BodyAngles.h"
#include "engine/anim/Pose.h"

namespace tc::CombatClips {

// Left foot ahead, fists up at the chin, chin down: the guard every fighting clip starts and ends in.
BodyAngles FightStance();
// On the back, arms out: where dying and being thrown end.
BodyAngles LyingOnBack();

void Stance(float t, Pose& pose);
void FightWalk(float t, Pose& pose);
void Brawl(float t, Pose& pose);
void Punch1(float t, Pose& pose);
void Punch2(float t, Pose& pose);
void Kick1(float t, Pose& pose);
void Kick2(float t, Pose& pose);
void ShootRifle(float t, Pose& pose);
void AimPistol(float t, Pose& pose);
void Reload(float t, Pose& pose);
void HandsUp(float t, Pose& pose);
void RunInPanic(float t, Pose& pose);
void GetHit(float t, Pose& pose);
void Death(float t, Pose& pose);

}  // namespace tc::CombatClips
