#include "game/npc/AIVehicle.h"

namespace tc {

void AIVehicle::TrafficStep() {}
void AIVehicle::AIControl() {}
GameObject* AIVehicle::RandomWay(GameObject* next, int /*ways*/) { return next; }
void AIVehicle::widthDistanceRefrash(const Node& /*node*/) {}

}  // namespace tc
