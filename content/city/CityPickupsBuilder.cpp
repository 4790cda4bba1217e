#include "content/city/CityPickupsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameTags.h"

namespace tc {

namespace {

constexpr float kBagLift = 0.35f;  // m above the sidewalk, at hip height of the trigger

void Model(Transform* parent, const MeshPtr& mesh, const MaterialPtr& material, const Vector3& at) {
  GameObject* o = GameObject::Create("Model", parent);
  o->transform()->SetLocalPosition(at);
  o->AddComponent<MeshRenderer>(mesh, material);
}

GameObject* Bag(GameObject* marker, const char* name, const char* tag) {
  GameObject* bag = GameObject::Create(name, marker->transform());
  bag->SetTag(tag);
  bag->transform()->SetLocalPosition(Vector3(0, kBagLift, 0));
  bag->AddComponent<SphereCollider>(CityPickupsBuilder::kBagReach)->SetTrigger(true);
  return bag;
}

}  // namespace

void CityPickupsBuilder::Build(const CityLayout& city, Transform* root, CityMeshChunks& chunks,
                               CityObjects& out) {
  CityPickupsBuilder(city, root, chunks, out).PickUps();
}

void CityPickupsBuilder::PickUps() {
  // A white case with a red cross on its faces.
  const MaterialPtr white = Material::Create(Color(0.95f, 0.95f, 0.93f, 1));
  const MaterialPtr red = Material::Create(Color(0.85f, 0.08f, 0.08f, 1));
  const MeshPtr caseMesh = MeshFactory::Box(Vector3(0.5f, 0.36f, 0.3f));
  const MeshPtr crossBar = MeshFactory::Box(Vector3(0.3f, 0.08f, 0.32f));
  const MeshPtr crossPost = MeshFactory::Box(Vector3(0.08f, 0.26f, 0.32f));
  for (GameObject* marker : out_.healthBags) {
    GameObject* bag = Bag(marker, "HealthBag", kTagHealthBag);
    Model(bag->transform(), caseMesh, white, Vector3(0));
    Model(bag->transform(), crossBar, red, Vector3(0));
    Model(bag->transform(), crossPost, red, Vector3(0));
    out_.pickUps.push_back(bag);
  }
  // A fat sack tied at the neck, in money green.
  const MaterialPtr sack = Material::Create(Color(0.3f, 0.55f, 0.22f, 1));
  const MaterialPtr cord = Material::Create(Color(0.85f, 0.7f, 0.2f, 1));
  const MeshPtr sackMesh = MeshFactory::Sphere(0.28f, 14);
  const MeshPtr neckMesh = MeshFactory::Cylinder(0.09f, 0.14f, 10);
  for (GameObject* marker : out_.money) {
    GameObject* bag = Bag(marker, "MoneyBag", kTagMoney);
    Model(bag->transform(), sackMesh, sack, Vector3(0));
    Model(bag->transform(), neckMesh, cord, Vector3(0, 0.3f, 0));
    out_.pickUps.push_back(bag);
  }
  // The shop's counter zone: standing in it offers the gun shop. It sits on the door's placement, which
  // faces the street, and reaches back to the facade.
  if (const CitySiteObjects* shop = out_.Site("gunShop"); shop && shop->door) {
    GameObject* zone = GameObject::Create("GunShopingPoint", shop->door->transform());
    zone->SetTag(kTagGunShopingPoint);
    zone->SetLayer(kLayerIgnoreRaycast);
    zone->transform()->SetLocalPosition(Vector3(0, kShopZoneHeight * 0.5f, 0));
    zone->AddComponent<BoxCollider>(Vector3(kShopZoneWidth, kShopZoneHeight, kShopZoneDepth))
        ->SetTrigger(true);
    out_.gunShopZone = zone;
  }
}

}  // namespace tc
