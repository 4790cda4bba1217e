#pragma once
// Stops drawing a mode's generated environment: 3 s after it is created it finds the game controller's
// CompleteScene and switches off every mesh renderer under it (the objects stay, with their colliders;
// only their drawing stops). activeObject() draws again the meshes of every collider within radius of
// this component.
//
// Nothing in the game calls activeObject(): it is there for a scene's own binding. The open city does not
// carry one; the renderer already leaves out what is far or behind the camera.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class Collider;
class GameController;
class GameObject;
class MeshRenderer;

class CullingObject : public Behaviour {
  TC_COMPONENT(CullingObject)

 public:
  static constexpr float kHideAfter = 3;  // s from creation

  float radius = 100;  // m, reach of activeObject()
  Ref<GameController> gamecontroller;
  Ref<GameObject> SceneObject;
  std::vector<Ref<MeshRenderer>> allSceneObject;  // every mesh renderer under SceneObject
  std::vector<Ref<Collider>> objects;             // what the last activeObject() found
  std::vector<Ref<MeshRenderer>> AllOnObject;     // the renderers it switched back on

  CullingObject() { RegisterMethod("GetAllMeshRender", &CullingObject::GetAllMeshRender); }

  void GetAllMeshRender();
  void activeObject();

  void Awake() override;
};

}  // namespace tc
