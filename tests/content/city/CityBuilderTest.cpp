/*
 * Builds the city from a generated layout and checks the resulting objects against that layout.
 * SetUp keeps both, so the tests can compare counts, heights and links with the plan, and then
 * query the world as gameplay would: by tag and layer, by raycast and by path over the navigation
 * mesh. Further tests cover how the geometry is merged, the rooms of enterable sites, which are
 * built separately from the same layout, and a broken data file, which uses a plain engine fixture
 * without a city.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "content/city/CityBuilder.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityInteriors.h"
#include "content/city/CityTrafficMarkers.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace tc::test {
namespace {

// The shipped city, built into a fresh engine for each test.
class CityBuilderTest : public EngineTest {
 protected:
  void SetUp() override {
    // The layout is shared and constant: the builder and the expectations read the same plan, so
    // neither can drift from the other.
    layout = std::make_shared<const CityLayout>(CityGenerator::Generate(*CityParams::Load(), 3));
    city = CityBuilder::Build(layout);
  }

  static std::vector<GameObject*> Tagged(const char* tag) { return GameObject::FindGameObjectsWithTag(tag); }

  std::shared_ptr<const CityLayout> layout;
  CityObjects city;
};

TEST_F(CityBuilderTest, SurfacesCarryTheTagsAndLayersTheGameLooksFor) {
  struct Expect {
    const char* tag;
    int layer;
    bool trigger;
    size_t atLeast;
  };
  // Tags are compared by exact spelling, so "water" and "Water" are separate rows. The minimum
  // counts come from the layout where it determines them.
  const Expect table[] = {
      {"street", kLayerDefault, false, layout->segments.size() + layout->junctions.size()},
      {"ground", kLayerDefault, false, layout->blocks.size()},
      {"water", kLayerWater, true, 1},
      {"pool", kLayerWater, true, 1},
      {"Water", kLayerWater, true, 1},
      {"FlyingStopper", kLayerIgnoreRaycast, true, 4},
      {"FlyingStopperRoof", kLayerIgnoreRaycast, true, 1},
      {"Node", kLayerNode, true, layout->points.size()},
  };
  for (const Expect& e : table) {
    SCOPED_TRACE(e.tag);
    const std::vector<GameObject*> objects = Tagged(e.tag);
    EXPECT_GE(objects.size(), e.atLeast);
    for (GameObject* o : objects) {
      ASSERT_EQ(o->layer(), e.layer) << o->name();
      const std::vector<Collider*> colliders = o->GetComponents<Collider>();
      ASSERT_FALSE(colliders.empty()) << o->name();
      // Each collider of the object is checked, since a single solid one on a trigger volume would
      // block whatever should pass through it.
      for (Collider* c : colliders) EXPECT_EQ(c->isTrigger(), e.trigger) << o->name();
    }
  }
  // The table only sets a minimum; way points must match one to one.
  EXPECT_EQ(Tagged("Node").size(), layout->points.size());
  // Every building: walls the rope flies to on layer 12, its roofs and their edges on layer 23.
  int walls = 0, roofs = 0;
  for (GameObject* o : Tagged("building")) {
    ASSERT_NE(o->GetComponent<BoxCollider>(), nullptr) << o->name();
    // The comparison adds 1 when true and 0 when false.
    walls += o->layer() == kLayerBuilding;
    roofs += o->layer() == kLayerRopeSurface;
    EXPECT_TRUE(o->layer() == kLayerBuilding || o->layer() == kLayerRopeSurface) << o->name();
  }
  int stepped = 0;
  for (const CityBuilding& b : layout->buildings) stepped += b.podium > 0;
  // Without a stepped building the roof count below would not exercise the podium case.
  EXPECT_GT(stepped, 0);
  EXPECT_EQ(walls, static_cast<int>(layout->buildings.size()));
  // A stepped building has a second roof, on its podium. With 10 buildings of which 3 are stepped,
  // 10 walls and 13 roofs are expected.
  EXPECT_EQ(roofs, static_cast<int>(layout->buildings.size()) + stepped);
}

TEST_F(CityBuilderTest, WayPointMarkersChainTheLanesIntoTheirJunctions) {
  ASSERT_EQ(city.wayPoints.size(), layout->points.size());
  ASSERT_EQ(city.lanes->transform()->childCount(), static_cast<int>(layout->lanes.size()));
  // The id is a position in the layout's list, and city.wayPoints must follow the same order. The
  // object's name is the point's index instead, a number that repeats from lane to lane.
  for (size_t id = 0; id < layout->points.size(); ++id) {
    const CityWayPoint& p = layout->points[id];
    GameObject* node = city.wayPoints[id];
    const auto* marker = node->GetComponent<CityWayPointMarker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(node->name(), std::to_string(p.index));
    EXPECT_TRUE(node->GetComponent<SphereCollider>()->isTrigger());
    ASSERT_TRUE(marker->nextNode && marker->previousNode);
    ASSERT_EQ(marker->nextPoints.size(), p.next.size());
    // An entry point hands over to its junction, whose exits lead on.
    if (p.entryOf >= 0) {
      // For an entry point, nextNode is the junction object and not another way point. The points
      // that can follow are in nextPoints, and each has to be among that junction's exits.
      const GameObject* junction = marker->nextNode.Get();
      const auto* j = junction->GetComponent<CityJunctionMarker>();
      ASSERT_NE(j, nullptr);
      for (const Ref<GameObject>& next : marker->nextPoints) {
        EXPECT_NE(std::find(j->exitPoints.begin(), j->exitPoints.end(), next), j->exitPoints.end());
        EXPECT_EQ(next->name(), "1");
      }
    } else {
      // Inside a lane there is no choice to make: nextNode is the first of the next points and has
      // the same lane as its parent.
      EXPECT_EQ(marker->nextNode, marker->nextPoints[0]);
      EXPECT_EQ(marker->nextNode->transform()->parent(), node->transform()->parent());
    }
  }
  for (size_t j = 0; j < layout->junctions.size(); ++j) {
    const auto* marker = city.junctionObjects[j]->GetComponent<CityJunctionMarker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->ways, static_cast<int>(layout->junctions[j].exits.size()));
    // Lights run only where at least three ways meet: a junction of two has them off, one of three
    // has them on.
    EXPECT_EQ(marker->lightsActive, marker->ways >= 3);
    for (int k = 0; k < marker->ways; ++k) {
      // One of the two is enough, so a way may have only an exit or only an entry.
      EXPECT_TRUE(marker->exitPoints[static_cast<size_t>(k)] || marker->entryPoints[static_cast<size_t>(k)]);
    }
  }
  for (const CityTrafficLightObjects& light : city.trafficLights) {
    ASSERT_TRUE(light.red && light.yellow && light.green && light.entryNode);
    // A light must stand for an entry of its own junction, or it would stop the cars of another
    // one.
    EXPECT_EQ(light.entryNode->GetComponent<CityWayPointMarker>()->entryOf, light.junction);
  }
}

TEST_F(CityBuilderTest, EverySiteAndPickupCanBeWalkedToFromThePlayerStart) {
  // The mesh has to be built after SetUp has placed the city, and before any of the queries below.
  NavMesh::Build();
  ASSERT_TRUE(NavMesh::HasMesh());
  const Vector3 start = city.playerStart->position();
  NavMeshHit onMesh;
  // Every path below begins here, so a start off the pedestrian mesh would fail them all; this
  // check tells that case apart.
  ASSERT_TRUE(NavMesh::SamplePosition(start, onMesh, 0.5f, kCityPedestrianAreas));
  auto walkable = [&](const Vector3& to, int areas) {
    NavMeshPath path;
    // The status is required as well as the return value, because a path that ends short of its
    // goal does not count as reaching it.
    return NavMesh::CalculatePath(start, to, areas, path) && path.status == NavMeshPathStatus::Complete;
  };
  ASSERT_EQ(city.sites.size(), 7u);
  for (const auto& [name, site] : city.sites) {
    ASSERT_NE(site.door, nullptr) << name;
    EXPECT_TRUE(walkable(site.door->transform()->position(), kCityPedestrianAreas)) << name;
  }
  for (const std::vector<GameObject*>* list : {&city.coins, &city.money, &city.healthBags, &city.lotCars}) {
    // Guards the loop below, which would pass without checking anything on an empty list.
    ASSERT_FALSE(list->empty());
    for (GameObject* o : *list)
      EXPECT_TRUE(walkable(o->transform()->position(), kCityPedestrianAreas)) << o->name();
  }
  // Parked cars stand on the road: reached over the road's area too.
  for (GameObject* o : city.parkedCars)
    EXPECT_TRUE(walkable(o->transform()->position(), kNavAllAreas)) << o->name();
  // Pedestrians keep off the roads except at the crossings: mid-road is not on their mesh.
  const CitySegment& road = layout->segments[0];
  NavMeshHit hit;
  // The two queries differ only in their areas. The first proves that there is mesh at this point,
  // so the second can fail only because pedestrians are not allowed on it.
  EXPECT_TRUE(NavMesh::SamplePosition(road.area.Center(), hit, 0.5f, NavAreaMask(kCityNavAreaRoad)));
  EXPECT_FALSE(NavMesh::SamplePosition(road.area.Center(), hit, 0.5f, kCityPedestrianAreas));
}

TEST_F(CityBuilderTest, RaysDownFindTheSurfacesTheGameExpects) {
  // What a spawner or a falling body meets below each placement; markers and volumes let rays through.
  const uint32_t solid =
      ~(LayerMask::Of(kLayerNode) | LayerMask::Of(kLayerWater) | LayerMask::Of(kLayerIgnoreRaycast));
  auto below = [&](const Vector3& from) -> std::string {
    RaycastHit hit;
    // The ray starts 1 above the placement and is 3 long, so it finds surfaces down to 2 below it.
    // The word "nothing" takes the place of a tag and makes a miss readable in the failure.
    if (!Physics::Raycast(from + Vector3(0, 1.0f, 0), Vector3(0, -1, 0), hit, 3.0f, solid)) return "nothing";
    return hit.collider->gameObject()->tag();
  };
  for (GameObject* node : city.wayPoints)
    EXPECT_EQ(below(node->transform()->position()), "street") << node->name();
  for (GameObject* car : city.parkedCars)
    EXPECT_EQ(below(car->transform()->position()), "street") << car->name();
  for (const std::vector<GameObject*>* list : {&city.coins, &city.money, &city.healthBags, &city.lotCars}) {
    for (GameObject* o : *list) EXPECT_EQ(below(o->transform()->position()), "ground") << o->name();
  }
  for (const auto& [name, site] : city.sites)
    EXPECT_EQ(below(site.door->transform()->position()), "ground") << name;
  EXPECT_EQ(below(city.playerStart->position()), "ground");
  // Roofs, the podium's beside a stepped tower too, stand where the building says.
  for (const CityBuilding& b : layout->buildings) {
    std::vector<std::pair<Vector3, float>> probes = {{b.footprint.Center(), b.height}};
    // The podium's roof is open only beside the tower, so this probe goes halfway between the two
    // western edges: with footprint.minX = 0 and tower.minX = 4 it falls at x = 2.
    if (b.podium > 0)
      probes.push_back({{(b.footprint.minX + b.tower.minX) * 0.5f, 0, b.footprint.Center().z}, b.podium});
    for (const auto& [at, height] : probes) {
      RaycastHit hit;
      // Both probes start 20 above the full height, clear of the tower. For a height of 50 and a
      // probe at y = 0 the ray runs from 70 down to -10, past the ground, so a missing roof shows
      // up as a wrong hit.
      ASSERT_TRUE(Physics::Raycast(at + Vector3(0, b.height + 20.0f, 0), Vector3(0, -1, 0), hit,
                                   b.height + 30.0f, solid));
      EXPECT_EQ(hit.collider->gameObject()->layer(), kLayerRopeSurface);
      EXPECT_EQ(hit.collider->gameObject()->tag(), "building");
      // Building heights are counted from the top of the kerb, so a height of 30 puts the roof at
      // kerbHeight + 30.
      EXPECT_NEAR(hit.point.y, layout->params.kerbHeight + height, 0.01f);
    }
  }
}

TEST_F(CityBuilderTest, CollidersStayInsideTheFlyingWallsAndUnderTheirRoof) {
  ASSERT_EQ(city.flyingStoppers.size(), 4u);
  // Grows from the first wall's box to one that holds all four; adding the first again changes
  // nothing.
  Bounds inside = city.flyingStoppers[0]->GetComponent<BoxCollider>()->bounds();
  for (GameObject* wall : city.flyingStoppers)
    inside.Encapsulate(wall->GetComponent<BoxCollider>()->bounds());
  // The lower face of the roof volume is the limit, since that is what something rising from below
  // meets first.
  const float roof = city.flyingStopperRoof->GetComponent<BoxCollider>()->bounds().min().y;
  EXPECT_NEAR(roof, layout->ceiling, 0.01f);
  for (GameObject* o : Tagged("building")) {
    for (Collider* c : o->GetComponents<Collider>()) {
      const Bounds b = c->bounds();
      // The bounds are aligned to the axes, so two opposite corners inside mean the whole box is
      // inside.
      EXPECT_TRUE(inside.Contains(b.min()) && inside.Contains(b.max())) << o->name();
      EXPECT_LT(b.max().y, roof - 10.0f) << o->name();
    }
  }
  EXPECT_TRUE(inside.Contains(city.playerStart->position()));
}

TEST_F(CityBuilderTest, StaticGeometryIsMergedIntoAFewMeshes) {
  // Everything that does not move draws from the merged chunks; the only other renderers are the water
  // surfaces (the open sea's among them), the traffic lamps, which share one mesh and three materials, and
  // the health and money bags, which the hero takes away.
  const std::vector<MeshRenderer*> all = city.root->GetComponentsInChildren<MeshRenderer>(true);
  std::set<const Mesh*> lampMeshes;
  size_t chunks = 0;
  for (MeshRenderer* r : all) {
    if (r->transform()->parent() == city.root->transform()->Find("Geometry")) {
      ++chunks;
    } else if (r->gameObject()->name() == "Red" || r->gameObject()->name() == "Yellow" ||
               r->gameObject()->name() == "Green") {
      // The set holds mesh addresses, so its size is the number of different meshes: one if all
      // lamps share theirs.
      lampMeshes.insert(r->mesh.get());
    }
  }
  EXPECT_LT(chunks, 170u);  // about 150 with the edge's ring of squares
  EXPECT_EQ(lampMeshes.size(), 1u);
  size_t bagRenderers = 0;
  for (GameObject* bag : city.pickUps)
    bagRenderers += bag->GetComponentsInChildren<MeshRenderer>(true).size();
  // An exact sum: each light adds three lamps, and a renderer from any source not counted here
  // breaks the equality.
  EXPECT_EQ(all.size(), chunks + city.trafficLights.size() * 3 + layout->waters.size() +
                            layout->openSea.size() + bagRenderers);
}

TEST_F(CityBuilderTest, EveryBagSpawnHoldsItsBagAndTheGunShopsDoorItsZone) {
  // Requires exactly one child, the bag, with the given tag and a trigger collider. A failed
  // ASSERT leaves only the lambda, so the other list is still checked.
  const auto holds = [](const std::vector<GameObject*>& spawns, const char* tag) {
    for (GameObject* spawn : spawns) {
      ASSERT_EQ(spawn->transform()->childCount(), 1) << spawn->name();
      GameObject* bag = spawn->transform()->GetChild(0)->gameObject();
      EXPECT_EQ(bag->tag(), tag);
      auto* trigger = bag->GetComponent<Collider>();
      ASSERT_NE(trigger, nullptr);
      EXPECT_TRUE(trigger->isTrigger());
    }
  };
  ASSERT_FALSE(city.healthBags.empty());
  ASSERT_FALSE(city.money.empty());
  holds(city.healthBags, kTagHealthBag);
  holds(city.money, kTagMoney);
  EXPECT_EQ(city.pickUps.size(), city.healthBags.size() + city.money.size());

  const CitySiteObjects* shop = city.Site("gunShop");
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(city.gunShopZone, nullptr);
  EXPECT_EQ(city.gunShopZone->tag(), kTagGunShopingPoint);
  EXPECT_EQ(city.gunShopZone->transform()->parent(), shop->door->transform());
  EXPECT_TRUE(city.gunShopZone->GetComponent<Collider>()->isTrigger());
}

// Street furniture and road paint go on the detail layer the player's camera cuts short; nothing else of
// the merged city does, and nothing the game hits lies there.
TEST_F(CityBuilderTest, FurnitureAndPaintAloneLieOnTheDetailLayer) {
  int props = 0, paint = 0;
  for (MeshRenderer* r :
       city.root->transform()->Find("Geometry")->gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
    const std::string& name = r->gameObject()->name();
    const bool isProps = name.ends_with("_Props"), isPaint = name.ends_with("_Paint");
    props += isProps ? 1 : 0;
    paint += isPaint ? 1 : 0;
    // Comparing the two truths checks both directions: paint or props missing from the detail
    // layer fail, and so does anything else placed on it.
    EXPECT_EQ(r->gameObject()->layer() == kLayerDetail, isProps || isPaint) << name;
    if (isPaint) {
      EXPECT_FALSE(r->castShadows) << name;
    }
  }
  // These minimums keep the loop from passing merely because the name endings no longer match.
  EXPECT_GT(props, 10);
  EXPECT_GT(paint, 10);
  for (Collider* c : city.root->GetComponentsInChildren<Collider>(true)) {
    EXPECT_NE(c->gameObject()->layer(), kLayerDetail) << c->gameObject()->name();
  }
}

TEST_F(CityBuilderTest, EnterableSitesHaveAClosedRoomOutOfTheCitysWay) {
  const CityInteriorObjects interiors = CityInteriors::Build(*layout);
  // The rooms have a root of their own with no parent, so they are not part of the city's object
  // tree.
  EXPECT_EQ(interiors.root->transform()->parent(), nullptr);
  const uint32_t solid =
      ~(LayerMask::Of(kLayerNode) | LayerMask::Of(kLayerWater) | LayerMask::Of(kLayerIgnoreRaycast));
  for (const char* name : {"gym", "club", "house"}) {
    SCOPED_TRACE(name);
    const CityInterior* room = interiors.Room(name);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(room->inside && room->exit);
    // Switched off until entered: nothing of it is in the world.
    EXPECT_FALSE(room->room->activeInHierarchy());
    EXPECT_FALSE(
        Physics::Raycast(room->inside->position() + Vector3(0, 1, 0), Vector3(0, -1, 0), 3.0f, solid));
    // The room has to be active before the rays below, because its colliders are absent from the
    // world until then, as the check above shows.
    room->room->SetActive(true);
    // Inside, the floor is below the player, the ceiling above, and walls all round within the room.
    const Vector3 eye = room->inside->position() + Vector3(0, 1.5f, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(eye, Vector3(0, -1, 0), hit, 3.0f, solid));
    EXPECT_EQ(hit.collider->gameObject()->tag(), "ground");
    EXPECT_TRUE(Physics::Raycast(eye, Vector3(0, 1, 0), 10.0f, solid));
    // Four rays along the axes must each meet something within 25, so a gap straight ahead on any
    // side fails.
    for (const Vector3& d : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
      EXPECT_TRUE(Physics::Raycast(eye, d, 25.0f, solid));
    }
    // The room lies about kDepth below zero, which keeps it away from the streets; the extra 1
    // leaves room for the height of the standing point.
    EXPECT_LT(room->inside->position().y, -CityInteriors::kDepth + 1.0f);
  }
  EXPECT_EQ(interiors.Room("gym")->stations.size(), 3u);
}

// A data folder whose city.json is broken: one error line and no city, nothing else touched.
using CityFromDataTest = EngineTest;

TEST_F(CityFromDataTest, ABrokenDataFileBuildsNoCity) {
  TempFolder folder;
  // A string where a number belongs, in text that is otherwise valid JSON, so the failure comes
  // from the value's type and not from parsing.
  std::ofstream(folder.Path() / "city.json") << R"({"blocksX": "many"})";
  const char* before = std::getenv("TITANCITY_DATA");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv changes
  // the variable.
  const std::string saved = before ? before : "";
  setenv("TITANCITY_DATA", folder.Path().c_str(), 1);
  // Created before the build so that it catches the build's messages.
  LogCapture log;
  const std::optional<CityObjects> city = CityBuilder::BuildFromData(1);
  // Restored before the first check: a failing ASSERT returns early and would otherwise leave the
  // temporary folder set for the tests that follow. A variable that was unset is removed again,
  // not set to an empty text.
  if (before) {
    setenv("TITANCITY_DATA", saved.c_str(), 1);
  } else {
    unsetenv("TITANCITY_DATA");
  }
  EXPECT_FALSE(city.has_value());
  // Exactly one line, so a single bad value must not set off a chain of further messages.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'blocksX'"));
  EXPECT_EQ(GameObject::Find("City"), nullptr);
}

}  // namespace
}  // namespace tc::test
