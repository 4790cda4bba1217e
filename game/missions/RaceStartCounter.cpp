/*
 * Runs the start as a chain: Start launches the Countdown coroutine, which ends in StartGame,
 * which schedules Go by the name registered in the constructor.
 */
#include "game/missions/RaceStartCounter.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/missions/GameController.h"
#include "game/npc/AIVehicle.h"

namespace tc {

RaceStartCounter::RaceStartCounter() { RegisterMethod("Go", &RaceStartCounter::Go); }

void RaceStartCounter::Start() { StartCoroutine(Countdown(kStartSeconds)); }

Routine RaceStartCounter::Countdown(float seconds) {
  timeCounter = seconds;
  while (timeCounter > 0) {
    co_await WaitForSeconds{1};
    timeCounter -= 1;
    // timeCounter is a float, so it is rounded to an integer first; printed directly it would read
    // 2.000000 rather than 2.
    if (CounterText) CounterText->text = std::to_string(static_cast<int>(std::lround(timeCounter)));
  }
  StartGame();
}

void RaceStartCounter::StartGame() {
  for (const Ref<AIVehicle>& car : aiCars) {
    if (car) car->SetEnabled(true);
  }
  if (CounterText) CounterText->text = "GO";
  Invoke("Go", kGoShownFor);
}

void RaceStartCounter::Go() {
  if (goSound) goSound->Play();
  if (CounterText) CounterText->SetEnabled(false);
  GameController* controller = GameController::Instance.Get();
  if (controller && controller->MainPlayer) {
    // A kinematic body does not respond to forces, so the car cannot drive off until this flag is
    // cleared.
    if (auto* body = controller->MainPlayer->GetComponent<Rigidbody>()) body->SetKinematic(false);
  }
}

}  // namespace tc
