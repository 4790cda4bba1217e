#include "game/npc/AIVehicle.h"

namespace tc {

void AIVehicle::DamageStep() {}
void AIVehicle::OnTriggerEnter(Collider& /*other*/) {}
void AIVehicle::OnTriggerStay(Collider& /*other*/) {}
void AIVehicle::OnCollisionEnter(const Collision& /*collision*/) {}
void AIVehicle::StuntComplete() {}
void AIVehicle::FireTimeOut() {}
void AIVehicle::GameOverCall() {}

}  // namespace tc
