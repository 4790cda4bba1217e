#pragma once
// What a car shows as it is wrecked, attached to every car BuildCar makes (AttachCarWreck): grey smoke from
// the bonnet; fire there, with its flickering light and crackle; the explosion (a flash, a fireball, debris
// and a smoke cloud, a bang heard in 3D, the camera shaken when the hero is near, nearby bodies pushed
// away); the burnt model (the car's own shape charred black, no glass, no lamps, sagging on burnt-out
// rims) with its smoulder; and the camera the hero's car hands over to when it goes up. Every piece is
// switched off, so it costs nothing until the car's damage (AIVehicle, its damage step) shows it; the
// explosion is one template for all cars, kept across scene loads, that each blast copies. The car also
// gets its fresh health, VehicleDamage::kHealth.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class GameObject;
class Light;

// Call once the car's colliders and wheels are built, before it is switched on.
void AttachCarWreck(GameObject& car);

// The explosion as it plays: the flash dies away, the camera shakes by how near it is, and the object
// goes once the smoke has cleared (its ExplosionForce removes it).
class WreckBlast : public Behaviour {
  TC_COMPONENT(WreckBlast)

 public:
  Ref<Light> flash;
  float flashIntensity = 5;  // at the bang
  float flashTime = 0.6f;    // s for the flash to die away
  float shakeRadius = 35;    // m from the camera within which it shakes
  float shakeForce = 5;      // the shake at the blast itself, falling to nothing at shakeRadius

  void Start() override;
  void Update() override;

 private:
  float age_ = 0;  // s
};

// The fire's light flickers as flames do; only while the fire shows.
class WreckFire : public Behaviour {
  TC_COMPONENT(WreckFire)

 public:
  Ref<Light> glow;
  float intensity = 2.5f;  // mean

  void Update() override;
};

// The burnt model. Shown while it still hangs under its car, it takes the car's looks away: every part
// the car still draws is hidden (the body, the doors, the wheels), the people aboard excepted.
class BurntCar : public Behaviour {
  TC_COMPONENT(BurntCar)

 public:
  Ref<GameObject> car;

  void OnEnable() override;
};

// The view of a lost car: shown, it stands where it was placed behind and above the car, or nearer where a
// wall or an awning is in the way, and looks at the car.
class WreckView : public Behaviour {
  TC_COMPONENT(WreckView)

 public:
  static constexpr float kMargin = 0.5f;   // m kept in front of what blocks the view
  static constexpr float kEyeRise = 2.5f;  // m over the car's origin the line is drawn from: above any roof

  Ref<Transform> car;

  void OnEnable() override;
};

}  // namespace tc
