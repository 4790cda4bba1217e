#pragma once
// The physical blast of a magic effect: when its object appears, every body with a collider within radius
// is blown away from the object's position (power in newtons for one physics step, falling to nothing at
// radius, lifted by an upward modifier of 3 m), each body once however many of its colliders are in
// range. The object removes itself after 5 s. Lives in player/ beside the hero's caster, which spawns
// every effect that carries it.
#include "engine/core/Behaviour.h"

namespace tc {

class ExplosionForce : public Behaviour {
  TC_COMPONENT(ExplosionForce)

 public:
  static constexpr float kUpwardsModifier = 3;  // m below the blast that bodies are pushed away from
  static constexpr float kLifetime = 5;         // s until the object removes itself

  float radius = 5;  // m
  float power = 10;  // N at the centre, for one physics step

  void Start() override;
};

}  // namespace tc
