#include "content/prefabs/HeroWorldReach.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameLayers.h"
#include "game/world/NearObjectController.h"
#include "game/world/PropsFallControl.h"

namespace tc {

void HeroWorldReach::Add(GameObject* hero) {
  hero->AddComponent<NearObjectController>()->areaCenterPoint = hero->transform();
  // The hero's own behaviours hear what the sphere touches too, as they hear his feet; it stays within his
  // height and barely outside his capsule, so the water, say, reaches it no sooner than his body.
  GameObject* reach = GameObject::Create("PropsReach", hero->transform());
  reach->SetLayer(kLayerPlayer);
  reach->transform()->SetLocalPosition(Vector3(0, kPropsReachHeight, 0));
  reach->AddComponent<SphereCollider>(kPropsReachRadius)->SetTrigger(true);
  reach->AddComponent<PropsFallControl>();
}

}  // namespace tc
