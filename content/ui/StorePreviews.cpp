#include "content/ui/StorePreviews.h"

#include <algorithm>
#include <string>

#include "content/Catalogue.h"
#include "content/characters/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/ui/RotateObject.h"

namespace tc {
namespace {

constexpr Color kTyre{0.08f, 0.08f, 0.09f};
constexpr Color kGlass{0.55f, 0.7f, 0.85f};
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

GameObject* Car(const CatalogueVehicle& v, Transform* parent) {
  GameObject* root = GameObject::Create(v.name, parent);
  Transform* t = root->transform();
  const Vector3 s = v.shape.bodySize;
  const float r = v.shape.wheelRadius;
  if (v.bike) {
    Shape("Frame", t, MeshFactory::RoundedBox(Vector3(s.x * 0.5f, s.y, s.z * 0.6f), 0.08f), v.shape.color,
          Vector3(0, r + s.y * 0.5f, 0));
    Shape("Seat", t, MeshFactory::Box(Vector3(s.x * 0.6f, 0.1f, s.z * 0.3f)), kGrip,
          Vector3(0, r + s.y + 0.05f, -s.z * 0.1f));
    Shape("Bars", t, MeshFactory::Cylinder(0.03f, s.x * 1.4f, 8), kMetal,
          Vector3(0, r + s.y + 0.2f, s.z * 0.3f), Quat::Euler(0, 0, 90));
    for (const float z : {-0.5f, 0.5f}) {
      Shape(z < 0 ? "WheelRear" : "WheelFront", t, MeshFactory::Cylinder(r, 0.12f, 20), kTyre,
            Vector3(0, r, z * (s.z - r)), Quat::Euler(0, 0, 90));
    }
    return root;
  }
  Shape("Body", t, MeshFactory::RoundedBox(s, 0.12f), v.shape.color, Vector3(0, r + s.y * 0.5f, 0));
  const Vector3 cabin(s.x * 0.86f, s.y * 0.7f, s.z * 0.5f);
  Shape("Cabin", t, MeshFactory::RoundedBox(cabin, 0.1f), kGlass,
        Vector3(0, r + s.y + cabin.y * 0.5f, -s.z * 0.05f));
  for (const float x : {-0.5f, 0.5f}) {
    for (const float z : {-0.32f, 0.32f}) {
      Shape("Wheel", t, MeshFactory::Cylinder(r, 0.25f, 20), kTyre, Vector3(x * s.x, r, z * s.z),
            Quat::Euler(0, 0, 90));
    }
  }
  return root;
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
  for (const CatalogueVehicle& v : catalogue.playerCars) p.vehicles.push_back(Car(v, top));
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
