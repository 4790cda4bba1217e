#include "content/vehicles/CarBody.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "content/vehicles/CarModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshMerger.h"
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
constexpr float kHeadRoom =
    1.06f;  // m from the seat point to the roof: a seated driver's height and a little

// A drawn part under parent (nothing without a mesh), its vertex colours tinted by color. Small parts cast
// no shadow: the body's shadow holds them, and every caster costs the shadow pass a draw.
MeshRenderer* Drawn(const char* name, Transform* parent, const MeshPtr& mesh, Color color,
                    Color emission = Color::Black(), bool castShadows = false) {
  if (!mesh) return nullptr;
  GameObject* object = GameObject::Create(name, parent);
  object->SetLayer(kLayerVehicles);
  auto material = Material::Create(color);
  material->emission = emission;
  auto* renderer = object->AddComponent<MeshRenderer>(mesh, std::move(material));
  renderer->castShadows = castShadows;
  return renderer;
}

// An undrawn solid box (the body's collision shape).
GameObject* Solid(const char* name, Transform* parent, const Vector3& position, const Vector3& size) {
  GameObject* part = GameObject::Create(name, parent);
  part->SetLayer(kLayerVehicles);
  part->transform()->SetLocalPosition(position);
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

// Where everything of a model's body goes, in the car's space (m), worked out from the model alone.
struct BodyLayout {
  Vector3 size;  // the lower body
  float clearance = 0, bodyY = 0;
  Vector3 cabin;
  float cabinY = 0, cabinZ = 0;
  float roofHeight = 0;
  float lampY = 0, lampX = 0;
  Vector3 exhaust;
  float tyreWidth = 0, halfTrack = 0, halfBase = 0;
  Vector3 doorPanel;
  float hingeZ = 0, doorY = 0, doorLength = 0;
};

BodyLayout LayOut(const CarModel& m) {
  BodyLayout l;
  l.size = m.bodySize;
  const float r = m.wheelRadius;
  const bool monster = m.style == CarStyle::Monster;
  l.clearance = monster ? r * 1.05f : r * 0.55f;  // m under the lower body
  l.bodyY = l.clearance + l.size.y * 0.5f;
  const CabinShape c = CabinOf(m.style);
  l.cabin = Vector3(l.size.x * c.width, l.size.y * c.height, l.size.z * c.length);
  l.cabinY = l.clearance + l.size.y + l.cabin.y * 0.5f - 0.02f;
  l.cabinZ = l.size.z * c.shift;
  l.roofHeight = l.cabinY + l.cabin.y * 0.5f;
  l.lampY = l.clearance + l.size.y * 0.65f;
  l.lampX = l.size.x * 0.36f;
  l.exhaust = Vector3(l.size.x * 0.3f, l.clearance + 0.05f, -l.size.z * 0.5f - 0.1f);
  l.tyreWidth = monster ? 0.6f : (m.style == CarStyle::Funny ? 0.2f : 0.24f);
  l.halfTrack = l.size.x * 0.5f - l.tyreWidth * 0.35f + (monster ? 0.25f : 0);
  l.halfBase = l.size.z * 0.5f - r - (m.style == CarStyle::Van ? 0.2f : 0.35f);
  // Front doors, hinged at the front of the cabin.
  l.doorLength = std::min(1.1f, l.cabin.z * 0.55f);
  l.doorPanel = Vector3(0.05f, l.size.y * 0.8f, l.doorLength);
  l.hingeZ = l.cabinZ + l.cabin.z * 0.5f;
  l.doorY = l.clearance + l.size.y * 0.5f;
  return l;
}

// The meshes of one body shape. Every car of a shape draws with the same ones, so a street of them goes to
// the rasterizer as a few instanced batches, not a draw per part per car. The paint is white in the meshes
// and comes from each car's own material colour.
struct BodyMeshes {
  MeshPtr paint;      // lower body, cabin (white)
  MeshPtr trim;       // glass, bumpers, exhaust, the roof's mark, a monster's bed (own colours)
  MeshPtr headLamps;  // glowing: a material each
  MeshPtr tailLamps;
  MeshPtr door;                  // a front door's panel (white), hanging behind its hinge
  std::array<MeshPtr, 2> tyres;  // the right and the left wheel: tyre, rim and a spoke on the outside
};

MeshPtr TyreMesh(float radius, float width, float outside) {
  // The wheel object rolls about its x axis and steers about y; the meshes lie along x beneath it.
  const Quaternion sideways = Quat::Euler(0, 0, 90);
  MeshMerger parts;
  parts.Add(*MeshFactory::Cylinder(radius, width, 20), Vector3(0), sideways, kTyre);
  parts.Add(*MeshFactory::Cylinder(radius * 0.6f, width, 10), Vector3(outside * 0.02f, 0, 0), sideways, kRim);
  // A spoke shows the roll.
  parts.Add(*MeshFactory::Box(Vector3(0.02f, radius * 1.1f, radius * 0.18f)),
            Vector3(outside * (width * 0.5f + 0.025f), 0, 0), Quat::Identity(), kTrim);
  return parts.Finish("Tyre");
}

BodyMeshes MakeMeshes(const CarModel& m, const BodyLayout& l) {
  BodyMeshes out;
  const Quaternion none = Quat::Identity();
  MeshMerger paint, trim, headLamps, tailLamps;
  paint.Add(*MeshFactory::RoundedBox(l.size, std::min(0.12f, l.size.y * 0.3f)), Vector3(0, l.bodyY, 0), none,
            Color::White());
  paint.Add(*MeshFactory::RoundedBox(l.cabin, std::min(0.15f, l.cabin.y * 0.3f)),
            Vector3(0, l.cabinY, l.cabinZ), none, Color::White());
  // Glass: a band round the cabin, slightly proud of it, below a strip of roof.
  trim.Add(*MeshFactory::Box(Vector3(l.cabin.x + 0.02f, l.cabin.y * 0.62f, l.cabin.z + 0.03f)),
           Vector3(0, l.cabinY - l.cabin.y * 0.02f, l.cabinZ), none, kGlass);
  const float bumperY = l.clearance + 0.12f;
  const Vector3 bumper(l.size.x * 1.02f, 0.2f, 0.16f);
  trim.Add(*MeshFactory::Box(bumper), Vector3(0, bumperY, l.size.z * 0.5f + 0.04f), none, kTrim);
  trim.Add(*MeshFactory::Box(bumper), Vector3(0, bumperY, -l.size.z * 0.5f - 0.04f), none, kTrim);
  trim.Add(*MeshFactory::Cylinder(0.04f, 0.2f, 8), l.exhaust + Vector3(0, 0, 0.08f), Quat::Euler(90, 0, 0),
           kTrim);
  if (m.roof == CarRoof::Taxi) {
    trim.Add(*MeshFactory::Box(Vector3(0.6f, 0.18f, 0.25f)), Vector3(0, l.roofHeight + 0.1f, l.cabinZ), none,
             Color(1.0f, 0.85f, 0.1f));
  } else if (m.roof == CarRoof::Police) {
    const Vector3 half(0.32f, 0.12f, 0.22f);
    trim.Add(*MeshFactory::Box(half), Vector3(-0.17f, l.roofHeight + 0.07f, l.cabinZ), none,
             Color(0.95f, 0.1f, 0.1f));
    trim.Add(*MeshFactory::Box(half), Vector3(0.17f, l.roofHeight + 0.07f, l.cabinZ), none,
             Color(0.1f, 0.25f, 1.0f));
  }
  if (m.style == CarStyle::Monster) {
    // The pick-up's bed behind the cabin.
    trim.Add(*MeshFactory::Box(Vector3(l.size.x * 0.9f, 0.3f, l.size.z * 0.4f)),
             Vector3(0, l.clearance + l.size.y + 0.15f, -l.size.z * 0.25f), none, kTrim);
  }
  const Vector3 lamp(l.size.x * 0.2f, 0.12f, 0.05f);
  for (float side : {-1.0f, 1.0f}) {
    headLamps.Add(*MeshFactory::Box(lamp), Vector3(side * l.lampX, l.lampY, l.size.z * 0.5f + 0.01f), none,
                  kHeadLamp);
    tailLamps.Add(*MeshFactory::Box(lamp), Vector3(side * l.lampX, l.lampY, -l.size.z * 0.5f - 0.01f), none,
                  kTailLamp);
  }
  MeshMerger door;
  door.Add(*MeshFactory::Box(l.doorPanel), Vector3(0, 0, -l.doorPanel.z * 0.5f), none, Color::White());
  out.paint = paint.Finish("Paint");
  out.trim = trim.Finish("Trim");
  out.headLamps = headLamps.Finish("HeadLamps");
  out.tailLamps = tailLamps.Finish("TailLamps");
  out.door = door.Finish("Panel");
  out.tyres = {TyreMesh(m.wheelRadius, l.tyreWidth, 1), TyreMesh(m.wheelRadius, l.tyreWidth, -1)};
  return out;
}

// Bodies are told apart by what shapes them, not by the model's name: a player's car may reuse a model's
// shape under a name of its own.
const BodyMeshes& MeshesOf(const CarModel& m, const BodyLayout& l) {
  using Key = std::tuple<int, int, float, float, float, float>;
  static std::map<Key, BodyMeshes> cache;
  const Key key{static_cast<int>(m.style),
                static_cast<int>(m.roof),
                m.bodySize.x,
                m.bodySize.y,
                m.bodySize.z,
                m.wheelRadius};
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, MakeMeshes(m, l)).first;
  return it->second;
}

Ref<Transform> Wheel(const char* name, Transform* root, const Vector3& position, const BodyMeshes& meshes) {
  GameObject* wheel = GameObject::Create(name, root);
  wheel->SetLayer(kLayerVehicles);
  wheel->transform()->SetLocalPosition(position);
  Drawn("Tyre", wheel->transform(), meshes.tyres[position.x < 0 ? 1 : 0], Color::White());
  return wheel->transform();
}

GameObject* Door(const char* name, Transform* root, float side, const Vector3& hinge,
                 const BodyMeshes& meshes, Color paint) {
  GameObject* pivot = GameObject::Create(name, root);
  pivot->SetLayer(kLayerVehicles);
  pivot->transform()->SetLocalPosition(hinge);
  // The panel hangs behind the hinge, so turning the pivot about y swings it open.
  MeshRenderer* panel = Drawn("Panel", pivot->transform(), meshes.door, paint);
  panel->transform()->SetLocalPosition(Vector3(side * 0.01f, 0, 0));
  return pivot;
}

}  // namespace

CarBodyParts BuildCarBody(const CarModel& m, Transform* root, float mountHeight) {
  CarBodyParts parts;
  const BodyLayout l = LayOut(m);
  const BodyMeshes& meshes = MeshesOf(m, l);
  Solid("Body", root, Vector3(0, l.bodyY, 0), l.size)->SetTag(kTagVehicleCollider);
  Solid("Cabin", root, Vector3(0, l.cabinY, l.cabinZ), l.cabin);
  parts.paint = Drawn("Paint", root, meshes.paint, m.color, Color::Black(), true);
  Drawn("Trim", root, meshes.trim, Color::White());
  Drawn("HeadLamps", root, meshes.headLamps, Color::White(), kHeadLamp * 0.8f);
  Drawn("TailLamps", root, meshes.tailLamps, Color::White(), kTailLamp * 0.4f);

  parts.roofHeight = l.roofHeight;
  parts.length = l.size.z + 0.16f;
  parts.headLamp = Vector3(0, l.lampY, l.size.z * 0.5f + 0.05f);
  parts.tailLamp = Vector3(0, l.lampY, -l.size.z * 0.5f - 0.05f);
  parts.exhaust = l.exhaust;
  parts.track = 2 * l.halfTrack;
  parts.wheelBase = 2 * l.halfBase;
  parts.wheels[0] = Wheel("WheelFR", root, Vector3(l.halfTrack, mountHeight, l.halfBase), meshes);
  parts.wheels[1] = Wheel("WheelFL", root, Vector3(-l.halfTrack, mountHeight, l.halfBase), meshes);
  parts.wheels[2] = Wheel("WheelBR", root, Vector3(l.halfTrack, mountHeight, -l.halfBase), meshes);
  parts.wheels[3] = Wheel("WheelBL", root, Vector3(-l.halfTrack, mountHeight, -l.halfBase), meshes);

  const Vector3 size = l.size;
  parts.door = Door("Door", root, -1, Vector3(-size.x * 0.5f, l.doorY, l.hingeZ), meshes, m.color);
  parts.door2nd = Door("Door2nd", root, 1, Vector3(size.x * 0.5f, l.doorY, l.hingeZ), meshes, m.color);
  // Low enough that a seated driver's head stays under the roof, however low the cabin.
  const float seatY =
      std::max(l.clearance + 0.05f, std::min(l.clearance + size.y * 0.45f, l.roofHeight - kHeadRoom));
  parts.seat = Vector3(-size.x * 0.22f, seatY, l.hingeZ - l.doorLength * 0.6f);
  return parts;
}

}  // namespace tc
