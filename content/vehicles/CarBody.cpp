#include "content/vehicles/CarBody.h"

#include <algorithm>

#include "content/vehicles/CarModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"

namespace tc {
namespace {

const Color kGlass(0.12f, 0.18f, 0.26f);
const Color kTrim(0.12f, 0.12f, 0.13f);
const Color kTyre(0.08f, 0.08f, 0.08f);
const Color kRim(0.7f, 0.7f, 0.72f);
const Color kHeadLamp(1.0f, 0.97f, 0.85f);
const Color kTailLamp(0.85f, 0.05f, 0.05f);

GameObject* Part(const char* name, Transform* parent, const Vector3& position, MeshPtr mesh, Color color,
                 Color emission = Color::Black()) {
  GameObject* part = GameObject::Create(name, parent);
  part->SetLayer(kLayerVehicles);
  part->transform()->SetLocalPosition(position);
  auto material = Material::Create(color);
  material->emission = emission;
  part->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return part;
}

GameObject* SolidPart(const char* name, Transform* parent, const Vector3& position, const Vector3& size,
                      float rounding, Color color) {
  GameObject* part = Part(name, parent, position, MeshFactory::RoundedBox(size, rounding), color);
  part->AddComponent<BoxCollider>(size);
  return part;
}

// The cabin's shape per style, as fractions of the lower body: width, height, length and the shift of its
// centre toward the nose (z).
struct CabinShape {
  float width, height, length, shift;
};
CabinShape CabinOf(CarStyle style) {
  switch (style) {
    case CarStyle::Hatchback:
      return {0.9f, 0.85f, 0.55f, -0.12f};
    case CarStyle::Saloon:
      return {0.88f, 0.8f, 0.44f, -0.04f};
    case CarStyle::Van:
      return {0.98f, 1.25f, 0.78f, -0.1f};
    case CarStyle::Sports:
      return {0.82f, 0.7f, 0.36f, -0.1f};
    case CarStyle::Monster:
      return {0.9f, 0.9f, 0.34f, 0.1f};
    case CarStyle::Funny:
      return {0.92f, 1.1f, 0.62f, -0.05f};
  }
  return {0.9f, 0.8f, 0.5f, 0};
}

Ref<Transform> Wheel(const char* name, Transform* root, const Vector3& position, float radius, float width) {
  GameObject* wheel = GameObject::Create(name, root);
  wheel->SetLayer(kLayerVehicles);
  wheel->transform()->SetLocalPosition(position);
  // The wheel object rolls about its x axis and steers about y; the meshes lie along x beneath it.
  const Quaternion sideways = Quat::Euler(0, 0, 90);
  GameObject* tyre =
      Part("Tyre", wheel->transform(), Vector3(0), MeshFactory::Cylinder(radius, width, 20), kTyre);
  tyre->transform()->SetLocalRotation(sideways);
  const float outside = position.x < 0 ? -1.0f : 1.0f;
  GameObject* rim = Part("Rim", wheel->transform(), Vector3(outside * 0.02f, 0, 0),
                         MeshFactory::Cylinder(radius * 0.6f, width, 10), kRim);
  rim->transform()->SetLocalRotation(sideways);
  // A spoke shows the roll.
  Part("Spoke", wheel->transform(), Vector3(outside * (width * 0.5f + 0.005f), 0, 0),
       MeshFactory::Box(Vector3(0.02f, radius * 1.1f, radius * 0.18f)), kTrim);
  return wheel->transform();
}

GameObject* Door(const char* name, Transform* root, float side, const Vector3& hinge, const Vector3& panel,
                 Color color) {
  GameObject* pivot = GameObject::Create(name, root);
  pivot->SetLayer(kLayerVehicles);
  pivot->transform()->SetLocalPosition(hinge);
  // The panel hangs behind the hinge, so turning the pivot about y swings it open.
  Part("Panel", pivot->transform(), Vector3(side * 0.01f, 0, -panel.z * 0.5f), MeshFactory::Box(panel),
       color);
  Part("Window", pivot->transform(), Vector3(side * 0.01f, panel.y * 0.5f + 0.2f, -panel.z * 0.5f),
       MeshFactory::Box(Vector3(panel.x, 0.38f, panel.z * 0.9f)), kGlass);
  return pivot;
}

}  // namespace

CarBodyParts BuildCarBody(const CarModel& m, Transform* root, float mountHeight) {
  CarBodyParts parts;
  const Vector3 size = m.bodySize;
  const float r = m.wheelRadius;
  const bool monster = m.style == CarStyle::Monster;
  const float clearance = monster ? r * 1.05f : r * 0.55f;  // m under the lower body
  const float bodyY = clearance + size.y * 0.5f;
  const Color paint = m.color;
  SolidPart("Body", root, Vector3(0, bodyY, 0), size, std::min(0.12f, size.y * 0.3f), paint)
      ->SetTag(kTagVehicleCollider);

  const CabinShape c = CabinOf(m.style);
  const Vector3 cabin(size.x * c.width, size.y * c.height, size.z * c.length);
  const float cabinY = clearance + size.y + cabin.y * 0.5f - 0.02f;
  const float cabinZ = size.z * c.shift;
  SolidPart("Cabin", root, Vector3(0, cabinY, cabinZ), cabin, std::min(0.15f, cabin.y * 0.3f), paint);
  // Glass: a band round the cabin, slightly proud of it, below a strip of roof.
  Part("Glass", root, Vector3(0, cabinY - cabin.y * 0.02f, cabinZ),
       MeshFactory::Box(Vector3(cabin.x + 0.02f, cabin.y * 0.62f, cabin.z + 0.03f)), kGlass);
  parts.roofHeight = cabinY + cabin.y * 0.5f;

  const float bumperY = clearance + 0.12f;
  const Vector3 bumper(size.x * 1.02f, 0.2f, 0.16f);
  Part("FrontBumper", root, Vector3(0, bumperY, size.z * 0.5f + 0.04f), MeshFactory::Box(bumper), kTrim);
  Part("RearBumper", root, Vector3(0, bumperY, -size.z * 0.5f - 0.04f), MeshFactory::Box(bumper), kTrim);
  parts.length = size.z + 0.16f;

  const float lampY = clearance + size.y * 0.65f;
  const float lampX = size.x * 0.36f;
  const Vector3 lamp(size.x * 0.2f, 0.12f, 0.05f);
  for (float side : {-1.0f, 1.0f}) {
    Part("HeadLamp", root, Vector3(side * lampX, lampY, size.z * 0.5f + 0.01f), MeshFactory::Box(lamp),
         kHeadLamp, kHeadLamp * 0.8f);
    Part("TailLamp", root, Vector3(side * lampX, lampY, -size.z * 0.5f - 0.01f), MeshFactory::Box(lamp),
         kTailLamp, kTailLamp * 0.4f);
  }
  parts.headLamp = Vector3(0, lampY, size.z * 0.5f + 0.05f);
  parts.tailLamp = Vector3(0, lampY, -size.z * 0.5f - 0.05f);
  parts.exhaust = Vector3(size.x * 0.3f, clearance + 0.05f, -size.z * 0.5f - 0.1f);
  Part("Exhaust", root, parts.exhaust + Vector3(0, 0, 0.08f), MeshFactory::Cylinder(0.04f, 0.2f, 8), kTrim)
      ->transform()
      ->SetLocalRotation(Quat::Euler(90, 0, 0));

  if (m.roof == CarRoof::Taxi) {
    Part("TaxiSign", root, Vector3(0, parts.roofHeight + 0.1f, cabinZ),
         MeshFactory::Box(Vector3(0.6f, 0.18f, 0.25f)), Color(1.0f, 0.85f, 0.1f), Color(0.6f, 0.5f, 0.05f));
  } else if (m.roof == CarRoof::Police) {
    const Vector3 half(0.32f, 0.12f, 0.22f);
    Part("BeaconRed", root, Vector3(-0.17f, parts.roofHeight + 0.07f, cabinZ), MeshFactory::Box(half),
         Color(0.9f, 0.1f, 0.1f), Color(0.7f, 0.05f, 0.05f));
    Part("BeaconBlue", root, Vector3(0.17f, parts.roofHeight + 0.07f, cabinZ), MeshFactory::Box(half),
         Color(0.1f, 0.2f, 0.95f), Color(0.05f, 0.1f, 0.7f));
  }
  if (monster) {
    // The pick-up's bed behind the cabin.
    Part("Bed", root, Vector3(0, clearance + size.y + 0.15f, -size.z * 0.25f),
         MeshFactory::Box(Vector3(size.x * 0.9f, 0.3f, size.z * 0.4f)), kTrim);
  }

  const float tyreWidth = monster ? 0.6f : (m.style == CarStyle::Funny ? 0.2f : 0.24f);
  const float halfTrack = size.x * 0.5f - tyreWidth * 0.35f + (monster ? 0.25f : 0);
  const float halfBase = size.z * 0.5f - r - (m.style == CarStyle::Van ? 0.2f : 0.35f);
  parts.track = 2 * halfTrack;
  parts.wheelBase = 2 * halfBase;
  parts.wheels[0] = Wheel("WheelFR", root, Vector3(halfTrack, mountHeight, halfBase), r, tyreWidth);
  parts.wheels[1] = Wheel("WheelFL", root, Vector3(-halfTrack, mountHeight, halfBase), r, tyreWidth);
  parts.wheels[2] = Wheel("WheelBR", root, Vector3(halfTrack, mountHeight, -halfBase), r, tyreWidth);
  parts.wheels[3] = Wheel("WheelBL", root, Vector3(-halfTrack, mountHeight, -halfBase), r, tyreWidth);

  // Front doors, hinged at the front of the cabin.
  const float doorLength = std::min(1.1f, cabin.z * 0.55f);
  const Vector3 panel(0.05f, size.y * 0.8f, doorLength);
  const float hingeZ = cabinZ + cabin.z * 0.5f;
  const float doorY = clearance + size.y * 0.5f;
  parts.door = Door("Door", root, -1, Vector3(-size.x * 0.5f, doorY, hingeZ), panel, paint);
  parts.door2nd = Door("Door2nd", root, 1, Vector3(size.x * 0.5f, doorY, hingeZ), panel, paint);
  parts.seat = Vector3(-size.x * 0.22f, clearance + size.y * 0.45f, hingeZ - doorLength * 0.6f);
  return parts;
}

}  // namespace tc
