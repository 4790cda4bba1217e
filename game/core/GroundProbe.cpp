#include "game/core/GroundProbe.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameLayers.h"

namespace tc {
namespace {

constexpr float kRayStart = 0.5f;  // m above the object's root (its feet, or a car's middle)
constexpr float kRayReach = 40;    // m below it: a shadow farther down is too faint and small to matter
constexpr uint32_t kGroundMask =
    1u << kLayerDefault | 1u << kLayerWater | 1u << kLayerBuilding | 1u << kLayerRopeSurface;

}  // namespace

RenderSystem::GroundProbe MakeGroundProbe() {
  return [](const Vector3& at, float& groundHeight) {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world) return false;
    RaycastHit hit;
    if (!world->Raycast(at + Vector3(0, kRayStart, 0), Vector3(0, -1, 0), hit, kRayStart + kRayReach,
                        kGroundMask)) {
      return false;
    }
    groundHeight = hit.point.y;
    return true;
  };
}

void ConnectGameRendering(RenderSystem& renderer) {
  renderer.SetGroundProbe(MakeGroundProbe());
  renderer.AddOverlaySource([](std::vector<const DrawList2D*>& lists) {
    const auto& ui = UiSystem::Get().DrawLists();
    lists.insert(lists.end(), ui.begin(), ui.end());
  });
}

}  // namespace tc
