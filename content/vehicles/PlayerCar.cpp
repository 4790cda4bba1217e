#include "content/vehicles/PlayerCar.h"

#include "content/modes/ModeProps.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/missions/InfoItem.h"
#include "game/vehicles/CarComponents.h"

namespace tc {
namespace {

// The driving camera behind the car, and two more views for the camera switch.
constexpr float kCameraDistance = 6;  // m
constexpr float kCameraHeight = 2;    // m
constexpr float kCameraAngle = 12;    // degrees

}  // namespace

GameObject* BuildPlayerCarTemplate(const std::string& name, Transform* parent, const PlayerCarShape& shape) {
  GameObject* car = GameObject::Create(name, parent);
  car->SetActive(false);
  car->SetTag(kTagPlayerVehicle);
  car->SetLayer(kLayerVehicles);
  Transform* root = car->transform();

  auto* body = car->AddComponent<Rigidbody>();
  body->SetMass(shape.mass);
  body->SetCenterOfMass(Vector3(0, -0.1f, 0));

  const Vector3& size = shape.bodySize;
  const float bodyBottom = shape.wheelRadius * 0.6f;  // m above the car's origin
  // The lower body carries the collider the finish points look for.
  GameObject* lower = GameObject::Create("Body", root);
  lower->SetTag(kTagVehicleCollider);
  lower->SetLayer(kLayerVehicles);
  lower->transform()->SetLocalPosition(Vector3(0, bodyBottom + size.y * 0.5f, 0));
  lower->AddComponent<MeshRenderer>(MeshFactory::Box(size), Material::Create(shape.color));
  lower->AddComponent<BoxCollider>(size);
  const Vector3 cabinSize(size.x * 0.85f, size.y * 0.7f, size.z * 0.5f);
  GameObject* cabin = GameObject::Create("Cabin", root);
  cabin->SetLayer(kLayerVehicles);
  cabin->transform()->SetLocalPosition(Vector3(0, bodyBottom + size.y + cabinSize.y * 0.5f, -size.z * 0.05f));
  cabin->AddComponent<MeshRenderer>(MeshFactory::Box(cabinSize), Material::Create(Color(0.15f, 0.2f, 0.3f)));
  cabin->AddComponent<BoxCollider>(cabinSize);

  const float halfTrack = size.x * 0.5f - 0.1f;  // m
  const float halfBase = size.z * 0.5f - 0.7f;   // m
  const struct {
    const char* name;
    float x, z;
  } wheels[] = {{"WheelFL", -halfTrack, halfBase},
                {"WheelFR", halfTrack, halfBase},
                {"WheelRL", -halfTrack, -halfBase},
                {"WheelRR", halfTrack, -halfBase}};
  for (const auto& w : wheels) {
    GameObject* wheel = GameObject::Create(w.name, root);
    wheel->transform()->SetLocalPosition(Vector3(w.x, shape.wheelRadius + 0.1f, w.z));
    auto* collider = wheel->AddComponent<WheelCollider>();
    collider->radius = shape.wheelRadius;
  }

  auto* parts = car->AddComponent<CarComponents>();
  const float side = size.x * 0.5f + 0.6f;  // m beside the body
  parts->handleTrigger =
      TriggerBox("HandleTrigger", kTagHandleTrigger, root, Vector3(-side, 1, 0.3f), Vector3(1, 2, 1));
  parts->handleTrigger2 =
      TriggerBox("HandleTrigger2", kTagHandleTrigger, root, Vector3(side, 1, 0.3f), Vector3(1, 2, 1));
  parts->door = Marker("Door", root, Vector3(-size.x * 0.5f, bodyBottom + size.y * 0.5f, 0.3f));
  parts->door2nd = Marker("Door2nd", root, Vector3(size.x * 0.5f, bodyBottom + size.y * 0.5f, 0.3f));
  parts->sitPoint = Marker("SitPoint", root, Vector3(-0.4f, bodyBottom + 0.3f, 0));
  parts->sitPoint2 = Marker("SitPoint2", root, Vector3(0.4f, bodyBottom + 0.3f, 0));
  parts->cameraViewSetting.distance = kCameraDistance;
  parts->cameraViewSetting.height = kCameraHeight;
  parts->cameraViewSetting.Angle = kCameraAngle;
  parts->cameraViewSetting.cameraViews = {
      {kCameraDistance, kCameraHeight, kCameraAngle}, {9, 3.5f, 18}, {3, 1.2f, 5}};
  parts->temDistnce = kCameraDistance;

  car->AddComponent<InfoItem>();
  return car;
}

}  // namespace tc
