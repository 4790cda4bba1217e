#include "game/npc/AIVehicle.h"

namespace tc {

void AIVehicle::Awake() {
  if (!status) status = gameObject()->GetComponent<StatusInGame>();
}

void AIVehicle::Start() {}

void AIVehicle::Update() {
  DamageStep();
  if (!AIActive) return;
  TrafficStep();
}

}  // namespace tc
