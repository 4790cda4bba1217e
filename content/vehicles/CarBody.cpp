#include "content/vehicles/CarBody.h"

#include <algorithm>
#include <memory>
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

// Parts of one look gathered into one mesh, each in its own colour (vertex colours): a car draws as a few
// objects instead of twenty, which the software rasterizer pays for per object.
class MergedMesh {
 public:
  void Add(const Mesh& part, const Vector3& position, const Quaternion& rotation, Color color) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    const Color32 c = color.ToColor32();
    for (const Vector3& v : part.vertices()) vertices_.push_back(position + rotation * v);
    for (const Vector3& n : part.normals()) normals_.push_back(rotation * n);
    for (const Vector2& uv : part.uv()) uv_.push_back(uv);
    colors_.insert(colors_.end(), part.vertices().size(), c);
    for (uint32_t t : part.triangles()) triangles_.push_back(base + t);
  }
  // Under parent as a drawn object of that name (nothing when empty). Small parts cast no shadow: the body's
  // shadow holds them, and every caster costs the shadow pass a draw.
  GameObject* Build(const char* name, Transform* parent, Color emission = Color::Black(),
                    bool castShadows = false) {
    if (triangles_.empty()) return nullptr;
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(vertices_);
    if (normals_.size() == vertices_.size()) mesh->SetNormals(normals_);
    if (uv_.size() == vertices_.size()) mesh->SetUVs(uv_);
    mesh->SetColors(colors_);
    mesh->SetTriangles(triangles_);
    if (normals_.size() != vertices_.size()) mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    GameObject* object = GameObject::Create(name, parent);
    object->SetLayer(kLayerVehicles);
    auto material = Material::Create(Color::White());
    material->emission = emission;
    object->AddComponent<MeshRenderer>(std::move(mesh), std::move(material))->castShadows = castShadows;
    return object;
  }

 private:
  std::vector<Vector3> vertices_, normals_;
  std::vector<Vector2> uv_;
  std::vector<Color32> colors_;
  std::vector<uint32_t> triangles_;
};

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

Ref<Transform> Wheel(const char* name, Transform* root, const Vector3& position, float radius, float width) {
  GameObject* wheel = GameObject::Create(name, root);
  wheel->SetLayer(kLayerVehicles);
  wheel->transform()->SetLocalPosition(position);
  // The wheel object rolls about its x axis and steers about y; the meshes lie along x beneath it.
  const Quaternion sideways = Quat::Euler(0, 0, 90);
  const float outside = position.x < 0 ? -1.0f : 1.0f;
  MergedMesh parts;
  parts.Add(*MeshFactory::Cylinder(radius, width, 20), Vector3(0), sideways, kTyre);
  parts.Add(*MeshFactory::Cylinder(radius * 0.6f, width, 10), Vector3(outside * 0.02f, 0, 0), sideways, kRim);
  // A spoke shows the roll.
  parts.Add(*MeshFactory::Box(Vector3(0.02f, radius * 1.1f, radius * 0.18f)),
            Vector3(outside * (width * 0.5f + 0.025f), 0, 0), Quat::Identity(), kTrim);
  parts.Build("Tyre", wheel->transform());
  return wheel->transform();
}

GameObject* Door(const char* name, Transform* root, float side, const Vector3& hinge, const Vector3& panel,
                 Color color) {
  GameObject* pivot = GameObject::Create(name, root);
  pivot->SetLayer(kLayerVehicles);
  pivot->transform()->SetLocalPosition(hinge);
  // The panel hangs behind the hinge, so turning the pivot about y swings it open.
  MergedMesh door;
  door.Add(*MeshFactory::Box(panel), Vector3(side * 0.01f, 0, -panel.z * 0.5f), Quat::Identity(), color);
  door.Build("Panel", pivot->transform());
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
  const Quaternion none = Quat::Identity();
  MergedMesh body;  // everything drawn that does not move on its own
  Solid("Body", root, Vector3(0, bodyY, 0), size)->SetTag(kTagVehicleCollider);
  body.Add(*MeshFactory::RoundedBox(size, std::min(0.12f, size.y * 0.3f)), Vector3(0, bodyY, 0), none, paint);

  const CabinShape c = CabinOf(m.style);
  const Vector3 cabin(size.x * c.width, size.y * c.height, size.z * c.length);
  const float cabinY = clearance + size.y + cabin.y * 0.5f - 0.02f;
  const float cabinZ = size.z * c.shift;
  Solid("Cabin", root, Vector3(0, cabinY, cabinZ), cabin);
  body.Add(*MeshFactory::RoundedBox(cabin, std::min(0.15f, cabin.y * 0.3f)), Vector3(0, cabinY, cabinZ), none,
           paint);
  // Glass: a band round the cabin, slightly proud of it, below a strip of roof.
  body.Add(*MeshFactory::Box(Vector3(cabin.x + 0.02f, cabin.y * 0.62f, cabin.z + 0.03f)),
           Vector3(0, cabinY - cabin.y * 0.02f, cabinZ), none, kGlass);
  parts.roofHeight = cabinY + cabin.y * 0.5f;

  const float bumperY = clearance + 0.12f;
  const Vector3 bumper(size.x * 1.02f, 0.2f, 0.16f);
  body.Add(*MeshFactory::Box(bumper), Vector3(0, bumperY, size.z * 0.5f + 0.04f), none, kTrim);
  body.Add(*MeshFactory::Box(bumper), Vector3(0, bumperY, -size.z * 0.5f - 0.04f), none, kTrim);
  parts.length = size.z + 0.16f;

  const float lampY = clearance + size.y * 0.65f;
  const float lampX = size.x * 0.36f;
  const Vector3 lamp(size.x * 0.2f, 0.12f, 0.05f);
  MergedMesh headLamps, tailLamps;  // glowing: a material each
  for (float side : {-1.0f, 1.0f}) {
    headLamps.Add(*MeshFactory::Box(lamp), Vector3(side * lampX, lampY, size.z * 0.5f + 0.01f), none,
                  kHeadLamp);
    tailLamps.Add(*MeshFactory::Box(lamp), Vector3(side * lampX, lampY, -size.z * 0.5f - 0.01f), none,
                  kTailLamp);
  }
  headLamps.Build("HeadLamps", root, kHeadLamp * 0.8f);
  tailLamps.Build("TailLamps", root, kTailLamp * 0.4f);
  parts.headLamp = Vector3(0, lampY, size.z * 0.5f + 0.05f);
  parts.tailLamp = Vector3(0, lampY, -size.z * 0.5f - 0.05f);
  parts.exhaust = Vector3(size.x * 0.3f, clearance + 0.05f, -size.z * 0.5f - 0.1f);
  body.Add(*MeshFactory::Cylinder(0.04f, 0.2f, 8), parts.exhaust + Vector3(0, 0, 0.08f),
           Quat::Euler(90, 0, 0), kTrim);

  if (m.roof == CarRoof::Taxi) {
    body.Add(*MeshFactory::Box(Vector3(0.6f, 0.18f, 0.25f)), Vector3(0, parts.roofHeight + 0.1f, cabinZ),
             none, Color(1.0f, 0.85f, 0.1f));
  } else if (m.roof == CarRoof::Police) {
    const Vector3 half(0.32f, 0.12f, 0.22f);
    body.Add(*MeshFactory::Box(half), Vector3(-0.17f, parts.roofHeight + 0.07f, cabinZ), none,
             Color(0.95f, 0.1f, 0.1f));
    body.Add(*MeshFactory::Box(half), Vector3(0.17f, parts.roofHeight + 0.07f, cabinZ), none,
             Color(0.1f, 0.25f, 1.0f));
  }
  if (monster) {
    // The pick-up's bed behind the cabin.
    body.Add(*MeshFactory::Box(Vector3(size.x * 0.9f, 0.3f, size.z * 0.4f)),
             Vector3(0, clearance + size.y + 0.15f, -size.z * 0.25f), none, kTrim);
  }
  body.Build("BodyMesh", root, Color::Black(), true);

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
