/*
 * Hides a generated scene in one delayed pass over its mesh renderers, and on request shows again
 * those that share an object with a collider inside a sphere around this component.
 */
#include "game/world/CullingObject.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/missions/GameController.h"

namespace tc {

void CullingObject::Awake() { Invoke("GetAllMeshRender", kHideAfter); }

void CullingObject::GetAllMeshRender() {
  gamecontroller = GameController::Instance;
  if (!gamecontroller) return;
  SceneObject = gamecontroller->CompleteScene;
  if (!SceneObject) return;
  allSceneObject.clear();
  for (MeshRenderer* r : SceneObject->GetComponentsInChildren<MeshRenderer>(true)) {
    r->SetEnabled(false);
    allSceneObject.emplace_back(r);
  }
}

void CullingObject::activeObject() {
  objects.clear();
  AllOnObject.clear();
  // Renderers switched on by an earlier call stay on: the lists are cleared, but nothing here
  // turns them off again.
  for (Collider* c : Physics::OverlapSphere(transform()->position(), radius)) {
    objects.emplace_back(c);
    auto* r = c->GetComponent<MeshRenderer>();
    if (!r) continue;
    r->SetEnabled(true);
    AllOnObject.emplace_back(r);
  }
}

}  // namespace tc
