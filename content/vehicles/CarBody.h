#pragma once
// The drawn part of a car: its body shaped by style (lower body, cabin, glass, bumpers, lamps, roof mark),
// the four wheel models and the two doors, built under the car's root with the road at y = 0, the nose
// toward +Z and the driver's side toward −X. It has colliders on the lower body and the cabin; the physics
// body, the wheels' physics and the behaviours are the prefab's (CarPrefab.h).
//
// Cars of one shape share their meshes, so the renderer draws a street of them as instances. Each car has
// materials of its own: repainting one (its paint and its doors' panels) leaves the others alone. Never edit
// the shared meshes in place.
#include <array>

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class GameObject;
class MeshRenderer;
class Transform;
struct CarModel;

struct CarBodyParts {
  std::array<Ref<Transform>, 4> wheels;  // front right, front left, back right, back left
  Ref<GameObject> door;                  // driver's door: a pivot at its hinge, the panel beneath it
  Ref<GameObject> door2nd;               // the passenger's
  Ref<MeshRenderer> paint;               // lower body and cabin: its material's colour is the car's paint
  Vector3 seat{0, 0, 0};                 // m, local: the driver's seat (the passenger's is mirrored in x)
  Vector3 headLamp{0, 0, 0};             // m, local: between the head lamps
  Vector3 tailLamp{0, 0, 0};             // m, local: between the tail lamps
  Vector3 exhaust{0, 0, 0};              // m, local: the exhaust pipe's mouth
  float wheelBase = 0;                   // m between the axles
  float track = 0;                       // m between the wheels of an axle
  float roofHeight = 0;                  // m above the road
  float length = 0;                      // m, bumper to bumper
};

// The wheel models stand where the wheels' suspension mounts go: mountHeight (m) above the road.
CarBodyParts BuildCarBody(const CarModel& model, Transform* root, float mountHeight);

}  // namespace tc
