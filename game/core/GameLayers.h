#pragma once
// The game's physics layers. 12, 23, 15 and 16 carry meaning in the game's rules (rope surfaces, humans,
// vehicles); the others are this project's choice. RegisterGameLayerNames names them for masks by name.
#include <cstdint>

#include "engine/physics/LayerMask.h"

namespace tc {

inline constexpr int kLayerDefault = 0;        // ground, roads, kerbs, props
inline constexpr int kLayerIgnoreRaycast = 2;  // volumes the aim ray and the camera pass through
inline constexpr int kLayerWater = 4;          // water surfaces and volumes
inline constexpr int kLayerUi = 5;
inline constexpr int kLayerPlayer = 8;     // the hero's body
inline constexpr int kLayerBuilding = 12;  // building walls: the rope flies to them
inline constexpr int kLayerHumans = 15;
inline constexpr int kLayerVehicles = 16;
inline constexpr int kLayerNode = 17;         // traffic way points and junction markers
inline constexpr int kLayerRopeSurface = 23;  // roofs, roof edges and other surfaces the rope flies to
inline constexpr int kLayerDetail = 24;       // drawn only: street furniture, road paint; cut short far off

// The camera's line of sight is blocked by buildings and by the ground.
inline constexpr uint32_t kLineOfSightMask =
    LayerMask::Of(kLayerDefault) | LayerMask::Of(kLayerBuilding) | LayerMask::Of(kLayerRopeSurface);

inline void RegisterGameLayerNames() {
  LayerMask::SetLayerName(kLayerDefault, "Default");
  LayerMask::SetLayerName(kLayerIgnoreRaycast, "Ignore Raycast");
  LayerMask::SetLayerName(kLayerWater, "Water");
  LayerMask::SetLayerName(kLayerUi, "UI");
  LayerMask::SetLayerName(kLayerPlayer, "Player");
  LayerMask::SetLayerName(kLayerBuilding, "Building");
  LayerMask::SetLayerName(kLayerHumans, "Humans");
  LayerMask::SetLayerName(kLayerVehicles, "Vehicles");
  LayerMask::SetLayerName(kLayerNode, "Node");
  LayerMask::SetLayerName(kLayerRopeSurface, "RopeSurface");
  LayerMask::SetLayerName(kLayerDetail, "Detail");
}

}  // namespace tc
