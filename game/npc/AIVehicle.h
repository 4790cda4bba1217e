#pragma once
// The traffic controller of every car and bike. This part is its status and driving-request record: who
// drives the vehicle, the pedals the traffic logic hands to the vehicle physics, and the speed and gearbox
// mirrors the HUD's instruments read. The route, damage and explosion logic builds on these fields.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/npc/StatusInGame.h"
#include "game/npc/VehicleStatus.h"

namespace tc {

// Vehicle code measures speed in these units: the body's speed in m/s times this.
inline constexpr float kSpeedUnitsPerMetrePerSecond = 2.7f;

class AIVehicle : public Behaviour {
  TC_COMPONENT(AIVehicle)

 public:
  // A placed car the designer left alone counts as the hero's car until something says otherwise.
  VehicleStatus vehicleStatus = VehicleStatus::Player;
  Ref<StatusInGame> status;         // the vehicle's health, taken from its own object on creation
  bool AIActive = true;             // the traffic logic runs
  float AIAccel = 0;                // traffic pedal, -1..1
  float AISteer = 0;                // traffic steering, -1..1
  bool AIBrake = false;             // traffic hand brake
  float vehicleSpeed = 0;           // body speed in m/s x 2.7, written by the vehicle physics each step
  std::shared_ptr<AudioClip> horn;  // handed over by the vehicle physics at set-up

  // Gearbox mirrors, copied from the vehicle physics while the hero drives.
  bool automaticGear = true;
  bool neutralGear = false;
  int currentGear = 0;   // 0 is reverse
  float motorRPM = 0;    // revolutions per minute
  float powerShift = 0;  // boost reserve, 0..100

  bool isBike = false;  // a bike: no smoke or fire

  void Awake() override {
    if (!status) status = gameObject()->GetComponent<StatusInGame>();
  }
};

}  // namespace tc
