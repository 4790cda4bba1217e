#include "content/ui/StorePreviews.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "content/Catalogue.h"
#include "content/characters/HumanoidRig.h"
#include "content/vehicles/BikePrefab.h"
#include "content/vehicles/PlayerCar.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameTags.h"
#include "game/ui/RotateObject.h"

namespace tc {
namespace {

constexpr Color kMetal{0.25f, 0.26f, 0.3f};
constexpr Color kGrip{0.12f, 0.1f, 0.09f};
constexpr Color kStand{0.32f, 0.34f, 0.42f};
constexpr float kGunScale = 2.0f;
constexpr float kCharacterScale = 1.25f;

GameObject* Shape(const std::string& name, Transform* parent, const MeshPtr& mesh, const Color& color,
                  const Vector3& at, const Quaternion& turn = Quat::Identity()) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->SetLocalPosition(at);
  o->transform()->SetLocalRotation(turn);
  o->AddComponent<MeshRenderer>(mesh, Material::Create(color));
  return o;
}

// The bike model a catalogue bike is built on: the model whose name its own name holds ("Street bike"),
// else the default.
std::string BikeModelOf(const CatalogueVehicle& v) {
  std::string name = v.name;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* model : BikeModels()) {
    if (name.find(model) != std::string::npos) return model;
  }
  return BikeModels().front();
}

// The vehicle the player gets, for looking at only: built switched off by its own prefab, then left with
// nothing but what draws. Switched on by the store it has no body to fall, no drive train to drive, no
// wheels' physics to turn them, no sound and no smoke, and its colliders cannot meet anything. The parts
// go by the engine's deferred removal, long before a player can open the store.
GameObject* Vehicle(const CatalogueVehicle& v, Transform* parent) {
  GameObject* model = nullptr;
  if (v.bike) {
    BikeBuild build;
    build.active = false;
    model = BuildBike(BikeModelOf(v), parent, build);
  } else {
    model = BuildPlayerCarTemplate(v.name, parent, v.shape);
  }
  model->SetName(v.name);
  model->SetTag(kTagUntagged);  // no look-up for the cars in play may find it
  std::vector<Transform*> parts{model->transform()};
  for (size_t i = 0; i < parts.size(); ++i) {
    for (int c = 0; c < parts[i]->childCount(); ++c) parts.push_back(parts[i]->GetChild(c));
    for (const auto& component : parts[i]->gameObject()->components()) {
      Component* part = component.get();
      if (dynamic_cast<Transform*>(part) == nullptr && dynamic_cast<MeshRenderer*>(part) == nullptr) {
        Destroy(part);
      }
    }
  }
  return model;
}

// A gun at twice life size (kGunScale), pointing along +X so the turntable shows its side.
GameObject* Gun(const CatalogueGun& g, int number, Transform* parent) {
  GameObject* root = GameObject::Create(g.name, parent);
  Transform* t = root->transform();
  const float length = g.pistol ? 0.6f : 1.0f + 0.15f * static_cast<float>(number);
  Shape("Body", t, MeshFactory::Box(Vector3(length * 0.55f, 0.22f, 0.12f)), kMetal, Vector3(0, 0.55f, 0));
  Shape("Barrel", t, MeshFactory::Cylinder(0.045f, length * 0.5f, 12), kMetal,
        Vector3(length * 0.5f, 0.59f, 0), Quat::Euler(0, 0, 90));
  Shape("Grip", t, MeshFactory::Box(Vector3(0.1f, 0.3f, 0.1f)), kGrip, Vector3(-length * 0.1f, 0.33f, 0),
        Quat::Euler(0, 0, -12));
  if (!g.pistol) {
    Shape("Stock", t, MeshFactory::Box(Vector3(0.4f, 0.18f, 0.1f)), kGrip, Vector3(-length * 0.45f, 0.5f, 0));
    Shape("Magazine", t, MeshFactory::Box(Vector3(0.1f, 0.28f, 0.08f)), kMetal,
          Vector3(length * 0.1f, 0.33f, 0));
  }
  return root;
}

GameObject* Character(const CatalogueCharacter& c, Transform* parent) {
  GameObject* root = GameObject::Create(c.name, parent);
  HumanoidRigOptions outfit;
  outfit.skins = {c.skin};
  outfit.shirts = {c.shirt};
  outfit.trousers = {c.trousers};
  HumanoidRig::Build(root->transform(), outfit);
  return root;
}

}  // namespace

StorePreviews StorePreviews::Build(const Catalogue& catalogue) {
  StorePreviews p;
  p.stand = GameObject::Create("StoreStand");
  Transform* stand = p.stand->transform();
  stand->SetPosition(kPlace);
  Shape("Plinth", stand, MeshFactory::Cylinder(3.2f, 0.3f, 48), kStand, Vector3(0, -0.15f, 0));
  GameObject* turntable = GameObject::Create("Turntable", stand);
  turntable->AddComponent<RotateObject>()->speed = static_cast<int>(kTurnSpeed);
  Transform* top = turntable->transform();
  for (const CatalogueVehicle& v : catalogue.playerCars) p.vehicles.push_back(Vehicle(v, top));
  for (size_t i = 0; i < catalogue.guns.size(); ++i) {
    p.guns.push_back(Gun(catalogue.guns[i], static_cast<int>(i), top));
  }
  for (const CatalogueCharacter& c : catalogue.characters) p.characters.push_back(Character(c, top));
  // Guns and people are smaller than cars: shown larger, so each fills the stand as a car does.
  for (GameObject* gun : p.guns) gun->transform()->SetLocalScale(Vector3(kGunScale));
  for (GameObject* person : p.characters) person->transform()->SetLocalScale(Vector3(kCharacterScale));
  for (const auto* list : {&p.vehicles, &p.guns, &p.characters}) {
    for (GameObject* model : *list) model->SetActive(false);
  }

  GameObject* lamp = GameObject::Create("Lamp", stand);
  lamp->transform()->SetLocalPosition(Vector3(3, 6, -5));
  auto* light = lamp->AddComponent<Light>();
  light->type = LightType::Point;
  light->range = 25;
  light->intensity = 2.2f;

  GameObject* eye = GameObject::Create("StoreCamera", stand);
  eye->transform()->SetLocalRotation(Quat::Euler(10, 0, 0));
  p.camera = eye->AddComponent<Camera>();
  p.camera->depth = 5;  // over the menu's camera
  p.camera->clearFlags = CameraClear::SolidColor;
  p.camera->backgroundColor = Color(0.14f, 0.16f, 0.22f, 1);
  p.camera->fieldOfView = 40;
  p.camera->farClipPlane = 60;
  // Full screen, over whatever the scene's camera shows; the stand sits left of the item row.
  eye->transform()->SetLocalPosition(Vector3(3.2f, 2.6f, -9.5f));
  p.stand->SetActive(false);
  return p;
}

}  // namespace tc
