#pragma once
// A light source. One directional light (the brightest enabled one) lights the whole world and may cast
// shadows; point and spot lights light what is within their range. A light whose component is switched off
// or whose intensity is 0 gives no light (the car's brake lights rely on both).
#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/render/RenderRegistry.h"

namespace tc {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
  TC_COMPONENT(Light)

 public:
  LightType type = LightType::Point;
  Color color = Color::White();
  float intensity = 1;                        // multiplier on colour
  float range = 10;                           // m, point and spot: no light beyond it
  float spotAngle = 30;                       // degrees, full angle of a spot light's cone
  LightShadows shadows = LightShadows::None;  // directional light only; quality settings may turn them off

  void OnEnable() override;
  void OnDisable() override;

 private:
  RegistrySlot slot_;
};

}  // namespace tc
