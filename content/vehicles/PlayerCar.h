#pragma once
// The player's car as a template for the mode set-up: a car of a catalogue model (CarPrefab.h) sized and
// painted by the entry's shape, driven by the hero (status Player), with the driving camera's designed
// placement and a race record (InfoItem). The mode set-up spawns switched-on copies of it.
#include <string>

#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"

namespace tc {

class GameObject;
class Transform;
struct CarModel;

struct PlayerCarShape {
  std::string model = "saloon";        // the catalogue's car model it is built on
  Vector3 bodySize{1.8f, 0.8f, 4.2f};  // m: width, height, length of the lower body
  float mass = 1500;                   // kg
  float wheelRadius = 0.35f;           // m
  Color color{0.8f, 0.1f, 0.1f};
};

// The catalogue car model of shape.model (an unknown one is one error line and CarModel's defaults), named
// and sized, weighed and painted as the entry says.
CarModel PlayerCarModel(const std::string& name, const PlayerCarShape& shape);

// The car template under parent, switched off.
GameObject* BuildPlayerCarTemplate(const std::string& name, Transform* parent,
                                   const PlayerCarShape& shape = {});

}  // namespace tc
