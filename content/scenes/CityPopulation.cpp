/*
 * Fills a finished city layout with its people and loose props: the spawner for passers-by, police
 * at two shop doors, a gang in a park, gunmen on the quay, walkers round the pool, and crates,
 * bins and signs on the pavements. One Placer runs these steps in a fixed order, and each looks up
 * its own spot in the layout and adds to a shared result. A step whose place the city lacks is
 * skipped, so callers must expect empty entries. Groups that wait for the hero are tied to trigger
 * volumes holding their controllers.
 */
#include "content/scenes/CityPopulation.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "content/prefabs/PedestrianPrefab.h"
#include "content/vehicles/TrafficCar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/npc/AICharacterControl.h"
#include "game/npc/CreateAI.h"
#include "game/npc/DestroyFarObject.h"
#include "game/npc/EnemyActivater.h"
#include "game/npc/NavmeshController.h"
#include "game/npc/Waypoint.h"
#include "game/world/Pool.h"

namespace tc {
namespace {

constexpr float kPi = 3.14159265f;

// The mix of the people the spawner brings, out of 20: mostly passers-by who run from trouble, a few who
// fight back, and now and then a gunman or a patrolling policeman.
CharacterAction SpawnedRole(int variant) {
  // Of each 20 variants in a row, 0 to 13 are runners, 14 to 16 fighters, 17 and 18 gunmen, and 19
  // a policeman.
  const int k = variant % 20;
  if (k < 14) return CharacterAction::Runner;
  if (k < 17) return CharacterAction::Fighter;
  if (k < 19) return CharacterAction::Shooter;
  return CharacterAction::PoliceMan;
}

// The negative shrink widens each water by margin, so a point just beside the water counts as wet
// too. The harbour is left out, as this serves spots inside parks.
bool InWater(const CityLayout& city, float x, float z, float margin) {
  return std::any_of(city.waters.begin(), city.waters.end(), [&](const CityWater& w) {
    return w.kind != CityWaterKind::Harbour && w.area.Shrunk(-margin).Contains(x, z);
  });
}

// Roads and junctions are widened by 1 m, so a spot right at the kerb still counts as road.
bool OnRoad(const CityLayout& city, float x, float z) {
  return std::any_of(city.segments.begin(), city.segments.end(),
                     [&](const CitySegment& s) { return s.area.Shrunk(-1).Contains(x, z); }) ||
         std::any_of(city.junctions.begin(), city.junctions.end(),
                     [&](const CityJunction& j) { return j.area.Shrunk(-1).Contains(x, z); });
}

// Height is left out, so points on the road and on the raised kerb compare fairly.
float DistanceXZ(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Yaw (degrees) facing from a toward b.
float YawToward(const Vector3& a, const Vector3& b) { return std::atan2(b.x - a.x, b.z - a.z) * 180 / kPi; }

// Makes an invisible trigger box, size metres square, over a group of people. The centre is given
// at ground level and the box raised by half its height, so that it stands on the ground. People
// without an AICharacterControl are passed over, and the activater gets the controllers of the
// rest.
GameObject* Volume(const std::string& name, Transform* parent, const Vector3& center, float size,
                   const std::vector<GameObject*>& group) {
  GameObject* o = GameObject::Create(name, parent);
  o->SetLayer(kLayerIgnoreRaycast);
  o->transform()->SetPosition(center + Vector3(0, CityPopulation::kVolumeHeight * 0.5f, 0));
  o->AddComponent<BoxCollider>(Vector3(size, CityPopulation::kVolumeHeight, size))->SetTrigger(true);
  auto* activater = o->AddComponent<EnemyActivater>();
  for (GameObject* person : group) {
    if (auto* control = person->GetComponent<AICharacterControl>())
      activater->nearObjController.emplace_back(control);
  }
  return o;
}

// Does one placing and is then done with. It keeps references to the city's objects and layout, so
// it must not outlive them, and out_ gathers the result as the steps run.
class Placer {
 public:
  // Dereferences the layout and the AI root at once, so the caller must have checked both for
  // null.
  Placer(const CityObjects& objects, GameObject* aiRoot, GameObject* hero)
      : objects_(objects), city_(*objects.layout), ai_(aiRoot->transform()), hero_(hero) {
    kerb_ = city_.params.kerbHeight;
  }

  // The steps share the look counter, so changing their order, or adding a person to an early one,
  // changes the clothes of everybody placed later.
  CityPopulationObjects Place() {
    Spawner();
    PolicePosts();
    Gang();
    Gunmen();
    Walkers();
    DeadlyPool();
    Props();
    return out_;
  }

 private:
  void Spawner() {
    GameObject* o = GameObject::Create("PedestrianSpawner", ai_);
    out_.spawner = o->AddComponent<CreateAI>();
    out_.spawner->center = hero_->transform();
    out_.spawner->humanAreaMask = kCityPedestrianAreas;
    // Called by the spawner for each new person, and captures nothing, so it may outlive the
    // Placer. Variant 37 gives 37 % 20 = 17, a gunman, in look 37 / 20 = 1; twenty variants in a
    // row thus share a look number but not a role.
    out_.spawner->buildHuman = [](int variant, const Vector3& at, float yaw, Transform* parent) {
      return PedestrianPrefab::Build(SpawnedRole(variant), variant / 20, at, yaw, parent);
    };
    out_.spawner->buildVehicle = BuildTrafficCarVariant;
    out_.spawner->buildChaseVehicle = BuildChaseCar;
  }

  GameObject* Person(CharacterAction role, const Vector3& at, float yaw) {
    // Each person takes the next look number, so that neighbours in a group are dressed
    // differently.
    return PedestrianPrefab::Build(role, look_++, at, yaw, ai_);
  }

  void PolicePosts() {
    for (const char* siteName : {"gunShop", "showroom"}) {
      const CitySiteObjects* site = objects_.Site(siteName);
      // A shop that is missing or has no door gets no post, so policePosts may hold fewer entries
      // than there are names here.
      if (!site || !site->door) continue;
      const Transform* door = site->door->transform();
      const Vector3 at = door->position();
      const Vector3 forward = door->rotation() * Vector3(0, 0, 1);
      const Vector3 side = CityRightOf(forward);
      const float yaw = CityYawOf(forward);
      std::vector<GameObject*> post;
      for (int i = 0; i < CityPopulation::kPolicePerPost; ++i) {
        // The first man stands 2.5 m to one side of the door and the next as far to the other,
        // both facing out as the door does.
        GameObject* police =
            Person(CharacterAction::PoliceManStatic, at + side * (i == 0 ? -2.5f : 2.5f), yaw);
        auto* cleanUp = police->AddComponent<DestroyFarObject>();
        cleanUp->isStaticMan = true;  // a post stays manned however far the hero goes
        cleanUp->human = true;
        post.push_back(police);
      }
      // The volume is centred 4 m out in front of the door, where the hero comes up to the shop.
      out_.policePosts.push_back(Volume(std::string("PolicePost_") + siteName, ai_, at + forward * 4.0f,
                                        CityPopulation::kPostVolumeSize, post));
    }
  }

  // Parks, nearest the start first.
  std::vector<const CityBlock*> Parks() const {
    std::vector<const CityBlock*> parks;
    for (const CityBlock& b : city_.blocks) {
      if (b.kind == CityBlockKind::Park) parks.push_back(&b);
    }
    // Sorts pointers into the layout's own blocks, which stay valid because the layout is not
    // changed here.
    std::sort(parks.begin(), parks.end(), [&](const CityBlock* a, const CityBlock* b) {
      return DistanceXZ(a->area.Center(), city_.playerStart) <
             DistanceXZ(b->area.Center(), city_.playerStart);
    });
    return parks;
  }

  // A dry open spot in the park: its middle, or the middle of a path across it.
  Vector3 OpenSpotIn(const CityBlock& park, float room) const {
    const Vector3 mid = park.inner.Center(kerb_);
    // The room is used as the water's margin, so a group that spreads out from the spot keeps its
    // feet dry too.
    if (!InWater(city_, mid.x, mid.z, room)) return mid;
    for (const CityRect& path : city_.parkPaths) {
      const Vector3 c = path.Center(kerb_);
      if (park.inner.Contains(c.x, c.z) && !InWater(city_, c.x, c.z, room)) return c;
    }
    // Last resort when the middle and the paths are wet: a corner of the park, room metres in from
    // both edges.
    return Vector3(park.inner.minX + room, kerb_, park.inner.minZ + room);
  }

  void Gang() {
    const std::vector<const CityBlock*> parks = Parks();
    if (parks.empty()) return;
    // Asks for 4 m of room because the gang stands in a circle of 2.5 m radius.
    const Vector3 center = OpenSpotIn(*parks.front(), 4);
    std::vector<GameObject*> gang;
    for (int i = 0; i < CityPopulation::kGangSize; ++i) {
      // Spreads the gang evenly round the circle, all facing inward. The first stands at angle 0,
      // 2.5 m along +Z from the centre, and YawToward turns him to 180 degrees, back toward the
      // middle.
      const float a = 2 * kPi * static_cast<float>(i) / CityPopulation::kGangSize;
      const Vector3 at = center + Vector3(std::sin(a), 0, std::cos(a)) * 2.5f;
      gang.push_back(Person(CharacterAction::Fighter, at, YawToward(at, center)));
      gang.back()->SetActive(false);  // out of sight until the hero walks into their park
    }
    GameObject* volume = Volume("GangInThePark", ai_, center, CityPopulation::kGroupVolumeSize, gang);
    out_.gang = volume->GetComponent<EnemyActivater>();
  }

  void Gunmen() {
    const auto harbour = std::find_if(city_.waters.begin(), city_.waters.end(),
                                      [](const CityWater& w) { return w.kind == CityWaterKind::Harbour; });
    if (harbour == city_.waters.end()) return;
    const float z = harbour->area.minZ - 5;
    // Along the quay, clear of the roads that run onto it and out along the pier.
    for (float x = harbour->area.minX + 20; x < harbour->area.maxX - 20; x += 5) {
      // Tests the spot and 5 m to either side, which covers the gunmen standing at -3, 0 and 3 m.
      if (OnRoad(city_, x - 5, z) || OnRoad(city_, x, z) || OnRoad(city_, x + 5, z)) continue;
      const Vector3 center(x, kerb_, z);
      std::vector<GameObject*> gunmen;
      for (int i = 0; i < CityPopulation::kGunmen; ++i) {
        // Yaw 180 faces -Z, so they have the water at their backs and look into the city.
        gunmen.push_back(Person(CharacterAction::Shooter, center + Vector3((i - 1) * 3.0f, 0, 0), 180));
        gunmen.back()->SetActive(false);  // out of sight until the hero comes onto the quay
      }
      GameObject* volume = Volume("GunmenOnTheQuay", ai_, center, CityPopulation::kGroupVolumeSize, gunmen);
      out_.gunmen = volume->GetComponent<EnemyActivater>();
      // The first free stretch is enough; without this the loop would put a group at every one. If
      // none is free, nobody is placed.
      return;
    }
  }

  void Walkers() {
    const auto pool = std::find_if(city_.waters.begin(), city_.waters.end(),
                                   [](const CityWater& w) { return w.kind == CityWaterKind::Pool; });
    if (pool == city_.waters.end()) return;
    const Vector3 c = pool->area.Center(kerb_);
    // Half the pool plus 3 m: a pool 10 m wide puts the walkers 8 m from its centre, 3 m beyond
    // the edge.
    const float dx = pool->area.width() * 0.5f + 3, dz = pool->area.depth() * 0.5f + 3;
    // One spot off each side of the pool; kWalkers has to agree with these four.
    const Vector3 spots[CityPopulation::kWalkers] = {c + Vector3(dx, 0, 0), c + Vector3(-dx, 0, 0),
                                                     c + Vector3(0, 0, dz), c + Vector3(0, 0, -dz)};
    Transform* markers = GameObject::Create("Waypoints", ai_)->transform();
    const auto markerMaterial = Material::Create(Color(1, 0.8f, 0.1f));
    int k = 0;
    for (const Vector3& at : spots) {
      GameObject* marker = GameObject::Create("Waypoint_" + std::to_string(k++), markers);
      marker->transform()->SetPosition(at);
      marker->AddComponent<MeshRenderer>(MeshFactory::Cylinder(0.2f, 0.05f, 8), markerMaterial);
      marker->AddComponent<Waypoint>();
      // A quarter turn from facing the pool sets him off along its edge: the one on the +X side
      // would face the water at -90, and so starts at 0, along +Z.
      GameObject* walker = Person(CharacterAction::Other, at, YawToward(at, c) + 90);
      walker->AddComponent<NavmeshController>()->player = hero_->transform();
      out_.walkers.push_back(walker);
    }
  }

  void DeadlyPool() {
    // Found by its path under the city root, so renaming either object there would quietly leave
    // the pool harmless and out_.pool unset.
    Transform* water = objects_.root ? objects_.root->transform()->Find("Water/Pool") : nullptr;
    if (!water) return;
    water->gameObject()->AddComponent<Pool>();
    out_.pool = water->gameObject();
  }

  // Crates, bins and signs near the kerb, a third of the way along each side of the blocks nearest the
  // start; the start's own block is left clear, and so is the room round the street furniture.
  void Props() {
    std::vector<const CityBlock*> blocks;
    for (const CityBlock& b : city_.blocks) {
      if (!b.area.Contains(city_.playerStart.x, city_.playerStart.z)) blocks.push_back(&b);
    }
    std::sort(blocks.begin(), blocks.end(), [&](const CityBlock* a, const CityBlock* b) {
      return DistanceXZ(a->area.Center(), city_.playerStart) <
             DistanceXZ(b->area.Center(), city_.playerStart);
    });
    // Only ever cuts the list; the min keeps resize from padding a small city's list with null
    // pointers.
    blocks.resize(std::min<size_t>(blocks.size(), CityPopulation::kPropBlocks));
    Transform* group =
        GameObject::Create("LooseProps", objects_.root ? objects_.root->transform() : nullptr)->transform();
    constexpr float kIn = 0.7f;  // m inside the kerb
    int kind = 0;
    for (const CityBlock* b : blocks) {
      const CityRect& r = b->area;
      // Goes round the block, each spot a third of the side on from the last corner. A 60 by 60 m
      // block at the origin gives (20, 0.7), (59.3, 20), (40, 59.3) and (0.7, 40).
      const Vector3 spots[4] = {{r.minX + r.width() / 3, 0, r.minZ + kIn},
                                {r.maxX - kIn, 0, r.minZ + r.depth() / 3},
                                {r.maxX - r.width() / 3, 0, r.maxZ - kIn},
                                {r.minX + kIn, 0, r.maxZ - r.depth() / 3}};
      for (int side = 0; side < 4; ++side) {
        const Vector3& at = spots[side];
        const bool crowded = std::any_of(city_.props.begin(), city_.props.end(), [&](const CityProp& p) {
          return DistanceXZ(p.position, at) < 1.5f;
        });
        if (crowded) continue;
        // Broadside to the people walking along the side: south and north sides run along x.
        const float yaw = side % 2 == 0 ? 90.0f : 0.0f;
        // The kind advances only when a prop is really placed, so crates, bins and signs keep
        // taking turns across skipped spots.
        out_.props.push_back(Prop(group, kind++ % 3, Vector3(at.x, kerb_, at.z), yaw));
      }
    }
  }

  // The foot is the point on the ground: the object's centre is raised by half its height, 0.35 m
  // for a crate. All three kinds are solid boxes to physics, even the bin, which is drawn as a
  // cylinder.
  GameObject* Prop(Transform* group, int kind, const Vector3& foot, float yaw) {
    static const char* const kNames[3] = {"Crate", "Bin", "Sign"};
    const Vector3 sizes[3] = {{0.7f, 0.7f, 0.7f}, {0.6f, 0.95f, 0.6f}, {0.7f, 1.1f, 0.12f}};
    const Color colors[3] = {Color(0.62f, 0.45f, 0.25f), Color(0.2f, 0.38f, 0.22f),
                             Color(0.95f, 0.75f, 0.1f)};
    const Vector3 size = sizes[kind];
    GameObject* o =
        GameObject::Create(std::string(kNames[kind]) + "_" + std::to_string(out_.props.size()), group);
    o->SetTag(kTagProps);
    o->transform()->SetPositionAndRotation(foot + Vector3(0, size.y * 0.5f, 0), Quat::Euler(0, yaw, 0));
    o->AddComponent<BoxCollider>(size);
    const MeshPtr mesh =
        kind == 1 ? MeshFactory::Cylinder(size.x * 0.5f, size.y, 14) : MeshFactory::Box(size);
    o->AddComponent<MeshRenderer>(mesh, Material::Create(colors[kind]));
    return o;
  }

  const CityObjects& objects_;
  const CityLayout& city_;
  Transform* ai_;
  GameObject* hero_;
  float kerb_ = 0;
  int look_ = 0;
  CityPopulationObjects out_;
};

}  // namespace

CityPopulationObjects CityPopulation::Place(const CityObjects& city, GameObject* aiRoot, GameObject* hero) {
  // Without a layout, an AI root or a hero nothing is built and the result comes back empty; the
  // Placer relies on this check.
  if (!city.layout || !aiRoot || !hero) return {};
  return Placer(city, aiRoot, hero).Place();
}

}  // namespace tc
