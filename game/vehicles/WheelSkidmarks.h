#pragma once
// The tyre-mark emitter of one wheel. Add it to any object that holds a WheelCollider and stands under a
// vehicle's root:
//     wheelObject->AddComponent<WheelSkidmarks>();
// and nothing else: at start it finds the wheel on its own object, the vehicle root (its traffic controller
// AIVehicle, when there is one, and whether the root is a bike) and the scene's Skidmarks through
// GameControl::manager->skidmark. A root carrying a BikeControl leaves 0.15 m marks, any other vehicle 0.25
// m.
//
// Each physics step, while the wheel touches ground and its contact patch slides sideways faster than
// startSlipValue (m/s), it appends a section a little ahead of the contact (where the body will be when the
// mesh is drawn) with intensity |slip| / 2, so a slide of 2 m/s or more draws fully dark; the first step
// without such a slide ends the strip. Only the hero's vehicle leaves marks: a root whose AIVehicle is not
// driven by the Player stays clean. A vehicle may switch the emitter off (a bike does on an airborne wheel).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class AIVehicle;
class Skidmarks;
class Transform;
class WheelCollider;

class WheelSkidmarks : public Behaviour {
  TC_COMPONENT(WheelSkidmarks)

 public:
  static constexpr float kCarWidth = 0.25f;   // m
  static constexpr float kBikeWidth = 0.15f;  // m

  Ref<Transform> skidCaller;     // the vehicle root
  float startSlipValue = 0.1f;   // m/s of sideways slide before a mark is laid
  Ref<Skidmarks> skidmarks;      // the scene's renderer
  int lastSkidmark = -1;         // the open strip's last section; -1: no open strip
  Ref<WheelCollider> wheel_col;  // the wheel on this object
  float skidWidth = kCarWidth;   // m
  Ref<AIVehicle> aiVehicle;      // the root's traffic controller; may be missing

  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override { lastSkidmark = -1; }
};

}  // namespace tc
