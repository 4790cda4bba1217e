#pragma once
// A deadly pool: a trigger volume that ends the level when the hero falls in on foot or in the car he
// drives. Traffic cars and anything else that falls in end nothing. The hero's swimming and drowning in
// the same water are his own controller's business; this only calls the level lost.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class AIVehicle;

class Pool : public Behaviour {
  TC_COMPONENT(Pool)

 public:
  Ref<AIVehicle> aiVehicle;  // the last vehicle that fell in
  bool defaultFog = false;   // the scene's fog switch when the pool was created

  void GameOver();

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tc
