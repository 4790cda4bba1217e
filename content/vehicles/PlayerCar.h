#pragma once
// The player's car as a template: a body on a 1500 kg physics body, four wheels, the parts the hero and the
// driving camera need (CarComponents) and a race record (InfoItem).
//
// It has no drive train: the wheels carry no torque, brake or steering because car handling, which reads
// the player's pedals and turns them into wheel forces, is built separately. Until then a spawned car
// stands, rolls and falls under physics but does not drive.
#include <string>

#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"

namespace tc {

class GameObject;
class Transform;

struct PlayerCarShape {
  Vector3 bodySize{1.8f, 0.8f, 4.2f};  // m: width, height, length of the lower body
  float mass = 1500;                   // kg
  float wheelRadius = 0.35f;           // m
  Color color{0.8f, 0.1f, 0.1f};
};

// The car template under parent, switched off: the mode set-up spawns switched-on copies of it.
GameObject* BuildPlayerCarTemplate(const std::string& name, Transform* parent,
                                   const PlayerCarShape& shape = {});

}  // namespace tc
