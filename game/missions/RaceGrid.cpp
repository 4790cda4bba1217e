/*
 * Activates each racer in the list once, skipping empty references.
 */
#include "game/missions/RaceGrid.h"

#include "engine/core/GameObject.h"

namespace tc {

void RaceGrid::Start() {
  for (const Ref<GameObject>& car : cars) {
    if (car) car->SetActive(true);
  }
}

}  // namespace tc
