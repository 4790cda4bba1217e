/*
 * Builds the enterable rooms 150 m below their sites, each as an inward-facing mesh for the eye
 * and a separate set of box colliders to stand on. Build walks a table of room styles, looks each
 * site up in the layout, and hands the same floor point and size to the collider and marker code,
 * while the mesh is made around zero and moved by its parent. Furniture positions in the mesh and
 * the gym's station markers are worked out separately from the same half sizes, so the two must be
 * changed together. Each room is switched off once it is complete.
 */
#include "content/city/CityInteriors.h"

#include "content/city/CityMeshBuilder.h"
#include "engine/core/Engine.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"

namespace tc {
namespace {

constexpr float kWall = 0.4f;  // m, thickness of the room's shell colliders

// The site name does three jobs: it finds the site in the layout, picks the furniture in RoomMesh
// and is the key of the finished room, so all three must agree on its spelling.
struct RoomStyle {
  const char* site;
  Vector3 size;  // m: width, height, depth
  Color32 floor, walls, ceiling;
  Color light;
};

const RoomStyle kRooms[] = {
    {"gym", {18, 5, 14}, {120, 92, 64, 255}, {214, 210, 200, 255}, {236, 236, 232, 255}, {1.0f, 0.97f, 0.9f}},
    {"club", {20, 6, 16}, {36, 30, 48, 255}, {58, 40, 84, 255}, {24, 20, 30, 255}, {0.9f, 0.3f, 1.0f}},
    {"house",
     {11, 3, 8},
     {150, 112, 80, 255},
     {226, 214, 190, 255},
     {240, 236, 228, 255},
     {1.0f, 0.86f, 0.66f}},
};

// Takes a world position: callers add the room's floor themselves, although the parent already
// stands there.
GameObject* Place(const char* name, Transform* parent, const Vector3& at, float yaw) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->SetPosition(at);
  o->transform()->SetRotation(Quat::Euler(0, yaw, 0));
  return o;
}

// The boxes lie wholly outside the inner size, so the walkable space is exactly what RoomMesh
// draws. For the gym (18 x 5 x 14) the floor box is 18.8 x 0.4 x 14.8 and its top is level with
// the floor point; the extra 0.4 m on each side carries it under the walls.
void Shell(GameObject* room, const Vector3& floor, const Vector3& size) {
  // Floor, ceiling and four walls as boxes just outside the room's inner faces.
  const float w = size.x, h = size.y, d = size.z;
  struct Piece {
    const char* name;
    const char* tag;
    Vector3 centre, extent;
  };
  const Piece pieces[] = {
      {"Floor", kTagGround, {0, -kWall * 0.5f, 0}, {w + 2 * kWall, kWall, d + 2 * kWall}},
      {"Ceiling", kTagBuilding, {0, h + kWall * 0.5f, 0}, {w + 2 * kWall, kWall, d + 2 * kWall}},
      {"WallSouth", kTagBuilding, {0, h * 0.5f, -d * 0.5f - kWall * 0.5f}, {w, h, kWall}},
      {"WallNorth", kTagBuilding, {0, h * 0.5f, d * 0.5f + kWall * 0.5f}, {w, h, kWall}},
      {"WallWest", kTagBuilding, {-w * 0.5f - kWall * 0.5f, h * 0.5f, 0}, {kWall, h, d}},
      {"WallEast", kTagBuilding, {w * 0.5f + kWall * 0.5f, h * 0.5f, 0}, {kWall, h, d}},
  };
  for (const Piece& p : pieces) {
    GameObject* o = GameObject::Create(p.name, room->transform());
    o->transform()->SetPosition(floor + p.centre);
    o->SetTag(p.tag);
    // Compared as string_view so that the text decides; comparing the two char pointers would only
    // compare addresses.
    o->SetLayer(std::string_view(p.tag) == kTagGround ? kLayerDefault : kLayerBuilding);
    o->AddComponent<BoxCollider>(p.extent);
  }
}

// The room seen from inside: every face looks inward.
MeshPtr RoomMesh(const Vector3& f, const RoomStyle& style, const std::string& name) {
  // Half sizes here for width and depth, unlike the full ones in Shell; the height stays whole
  // because f is on the floor.
  const float w = style.size.x * 0.5f, h = style.size.y, d = style.size.z * 0.5f;
  CityMeshBuilder m;
  m.Top(f.x - w, f.z - d, f.x + w, f.z + d, f.y, style.floor);
  m.Quad({f.x - w, f.y + h, f.z - d}, {f.x + w, f.y + h, f.z - d}, {f.x + w, f.y + h, f.z + d},
         {f.x - w, f.y + h, f.z + d}, {0, -1, 0}, style.ceiling);
  const Vector3 lo(f.x - w, f.y, f.z - d), hi(f.x + w, f.y + h, f.z + d);
  m.Quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, {0, 0, 1},
         style.walls);
  m.Quad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {0, 0, -1},
         style.walls);
  m.Quad({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {1, 0, 0},
         style.walls);
  m.Quad({hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {-1, 0, 0},
         style.walls);
  // A door frame on the south wall, a skirting band all round.
  m.Box({f.x - 1.0f, f.y, lo.z}, {f.x + 1.0f, f.y + 2.3f, lo.z + 0.05f}, {90, 70, 52, 255});
  m.Box({lo.x, f.y, lo.z}, {hi.x, f.y + 0.15f, lo.z + 0.03f}, {70, 66, 60, 255});
  const std::string site = style.site;
  if (site == "gym") {
    // Mats, a rack of weights and a treadmill.
    m.Box({f.x - w + 1, f.y, f.z - 2}, {f.x - w + 5, f.y + 0.05f, f.z + 4}, {40, 70, 120, 255});
    m.Box({f.x + 2, f.y, f.z + d - 1.2f}, {f.x + 6, f.y + 1.4f, f.z + d - 0.4f}, {50, 50, 54, 255});
    m.Box({f.x + w - 4, f.y, f.z - 1}, {f.x + w - 2.5f, f.y + 0.3f, f.z + 2}, {30, 30, 32, 255});
  } else if (site == "club") {
    // A chequered dance floor and a bar.
    for (int i = -3; i < 3; ++i) {
      for (int k = -3; k < 3; ++k) {
        // Testing against 0 also works left of the centre, where i + k is negative: -3 % 2 is -1,
        // so a test against 1 would miss those tiles. The 6 x 6 tiles cover 9 m each way, 2 cm
        // above the floor so the two surfaces don't flicker through each other.
        const bool lit = (i + k) % 2 == 0;
        m.Top(f.x + i * 1.5f, f.z + k * 1.5f, f.x + (i + 1) * 1.5f, f.z + (k + 1) * 1.5f, f.y + 0.02f,
              lit ? Color32{210, 60, 200, 255} : Color32{60, 200, 220, 255});
      }
    }
    m.Box({f.x - w + 0.5f, f.y, f.z + d - 2.5f}, {f.x - w + 7, f.y + 1.1f, f.z + d - 1.5f},
          {90, 40, 30, 255});
  } else {
    // A sofa, a table and a bed.
    m.Box({f.x - 3, f.y, f.z + d - 1.2f}, {f.x, f.y + 0.8f, f.z + d - 0.3f}, {120, 50, 50, 255});
    m.Box({f.x - 2.2f, f.y, f.z + 0.5f}, {f.x - 0.8f, f.y + 0.5f, f.z + 1.5f}, {110, 80, 50, 255});
    m.Box({f.x + 2, f.y, f.z + 0.5f}, {f.x + 4, f.y + 0.6f, f.z + d - 0.3f}, {200, 200, 210, 255});
  }
  return m.ToMesh(name);
}

}  // namespace

// Null when the site got no room. The pointer leads into this object's map, so it must not outlive
// the object or the entry.
const CityInterior* CityInteriorObjects::Room(std::string_view site) const {
  const auto it = rooms.find(site);
  return it == rooms.end() ? nullptr : &it->second;
}

CityInteriorObjects CityInteriors::Build(const CityLayout& layout, Transform* parent) {
  Engine& engine = Engine::Current();
  const DeferredActivationScope deferred(engine);
  CityInteriorObjects out;
  out.root = GameObject::Create("Interiors", parent);
  // One white material serves the rooms, since their colours are given face by face in RoomMesh.
  const MaterialPtr material = Material::Create(Color::White());
  for (const RoomStyle& style : kRooms) {
    const CitySite* site = layout.Site(style.site);
    // A layout without this site simply gets no room, and Room then returns null for it.
    if (!site) continue;
    // Directly under the middle of the site's footprint. This is the world point that the
    // colliders, lamp and markers below are offset from.
    const Vector3 floor = site->footprint.Center(layout.params.kerbHeight - kDepth);
    CityInterior interior;
    interior.room = GameObject::Create(std::string(style.site) + "Interior", out.root->transform());
    interior.room->transform()->SetPosition(floor);
    Shell(interior.room, floor, style.size);
    GameObject* look = GameObject::Create("Mesh", interior.room->transform());
    // The mesh is made around the room's own origin, at its floor's centre.
    look->AddComponent<MeshRenderer>(RoomMesh(Vector3(0), style, std::string(style.site) + "Interior"),
                                     material);
    GameObject* lamp = GameObject::Create("Lamp", interior.room->transform());
    lamp->transform()->SetPosition(floor + Vector3(0, style.size.y - 0.5f, 0));
    auto* light = lamp->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = style.light;
    light->intensity = 1.6f;
    // The longer side is enough to reach the corners from the middle: in the gym the lamp hangs
    // 4.5 m up, about 12.3 m from a floor corner, with a range of 18 m.
    light->range = std::max(style.size.x, style.size.z);
    // The door is in the middle of the south wall; one comes in facing north.
    const float south = floor.z - style.size.z * 0.5f;
    // Yaw 0 looks north (+Z), into the room, and the exit's 180 looks back at the door. The two
    // points are 1.7 m apart, so the player does not appear right on the exit.
    interior.inside =
        Place("Inside", interior.room->transform(), {floor.x, floor.y, south + 2.5f}, 0)->transform();
    interior.exit =
        Place("Exit", interior.room->transform(), {floor.x, floor.y, south + 0.8f}, 180)->transform();
    if (std::string_view(style.site) == "gym") {
      const float w = style.size.x * 0.5f, d = style.size.z * 0.5f;
      // The middle of the mats: they run from -w + 1 to -w + 5 and from -2 to 4, which gives -w +
      // 3 and 1.
      interior.stations.push_back(
          Place("Bicep", interior.room->transform(), floor + Vector3(-w + 3, 0, 1), 90)->transform());
      // Centred on the rack, which spans x 2 to 6, and 1 m in front of its face at d - 1.2,
      // looking north at it.
      interior.stations.push_back(
          Place("Weight", interior.room->transform(), floor + Vector3(4, 0, d - 2.2f), 0)->transform());
      // On top of the treadmill: 0.3 m is its height, and w - 3.25 and 0.5 are the middle of its
      // box.
      interior.stations.push_back(
          Place("Running", interior.room->transform(), floor + Vector3(w - 3.25f, 0.3f, 0.5f), 0)
              ->transform());
    }
    interior.room->SetActive(false);
    out.rooms[style.site] = interior;
  }
  return out;
}

}  // namespace tc
