/*
 * Builds a tree of marker objects from the layout's lanes, junctions and traffic lights, and puts
 * the light poles into the merged chunk meshes. The way-point objects come first and are stored
 * under their index in the layout's point list, because junctions, links and lights find them by
 * that index. Junction objects follow, then the links between points, then the lights, which hang
 * under their junctions. The road graph is attached last, since it reads the finished markers and
 * light records from the output struct.
 */
#include "content/city/CityTrafficBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/city/CityMarker.h"
#include "content/city/CityTrafficGraph.h"
#include "content/city/CityTrafficMarkers.h"
#include "engine/math/Quat.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"

namespace tc {
namespace {

constexpr float kNodeLift = 0.5f;    // m above the road: a ray down from a marker finds the road
constexpr float kNodeRadius = 0.3f;  // m, clear of the road so it pairs with nothing static
constexpr Color32 kPole{44, 46, 50, 255};
constexpr Color32 kHousing{31, 32, 35, 255};

}  // namespace

void CityTrafficBuilder::Build(const CityLayout& city, Transform* root, CityMeshChunks& chunks,
                               CityObjects& out) {
  CityTrafficBuilder(city, root, chunks, out).Run();
}

void CityTrafficBuilder::Run() {
  GameObject* traffic = MakeCityMarker("Traffic", root_, Vector3(0));
  out_.traffic = traffic;
  out_.lanes = MakeCityMarker("Lanes", traffic->transform(), Vector3(0));
  out_.junctions = MakeCityMarker("Junctions", traffic->transform(), Vector3(0));
  // Sized up front because lanes refer to points by index, which need not follow list order. Each
  // point must belong to a lane: one that did not would stay null here and be dereferenced by the
  // link pass below.
  out_.wayPoints.resize(city_.points.size(), nullptr);
  for (size_t l = 0; l < city_.lanes.size(); ++l) {
    const CityLane& lane = city_.lanes[l];
    // The lane's object stands at its first point, so a lane needs at least one point.
    GameObject* laneObject =
        MakeCityMarker("Lane_" + std::to_string(l), out_.lanes->transform(),
                       city_.points[static_cast<size_t>(lane.points.front())].position, nullptr, kLayerNode);
    for (int id : lane.points) {
      const CityWayPoint& p = city_.points[static_cast<size_t>(id)];
      GameObject* node = MakeCityMarker(std::to_string(p.index), laneObject->transform(),
                                        p.position + Vector3(0, kNodeLift, 0), kTagNode, kLayerNode);
      node->AddComponent<SphereCollider>(kNodeRadius)->SetTrigger(true);
      out_.wayPoints[static_cast<size_t>(id)] = node;
    }
  }
  for (size_t j = 0; j < city_.junctions.size(); ++j) {
    const CityJunction& junction = city_.junctions[j];
    GameObject* o = MakeCityMarker("Junction_" + std::to_string(j), out_.junctions->transform(),
                                   junction.position + Vector3(0, kNodeLift, 0), nullptr, kLayerNode);
    out_.junctionObjects.push_back(o);
    auto* marker = o->AddComponent<CityJunctionMarker>();
    marker->junction = static_cast<int>(j);
    marker->ways = static_cast<int>(junction.exits.size());
    marker->mode = junction.mode;
    marker->trafficTime = junction.trafficTime;
    marker->lightsActive = !junction.lightGroups.empty();
    // The marker holds three group masks, so a junction with more groups passes on its first
    // three.
    marker->trafficWays = static_cast<int>(std::min<size_t>(junction.lightGroups.size(), 3));
    for (int g = 0; g < marker->trafficWays; ++g)
      marker->trafficNumbers[static_cast<size_t>(g)] = junction.lightGroups[static_cast<size_t>(g)];
    for (const CityJunctionExit& e : junction.exits) {
      // Exit numbers count from 1: exit 1 fills slot 0 and exit 4 slot 3. A number of 0 wraps
      // round to a huge unsigned value, so the single test below rejects it along with numbers
      // above 4.
      const size_t k = static_cast<size_t>(e.number - 1);
      if (k >= 4) continue;
      marker->wayModes[k] = e.twoWay ? 1 : 0;
      // A negative index means no lane runs that way along the road; the slot then stays an empty
      // reference.
      if (e.exitPoint >= 0) marker->exitPoints[k] = out_.wayPoints[static_cast<size_t>(e.exitPoint)];
      if (e.entryPoint >= 0) marker->entryPoints[k] = out_.wayPoints[static_cast<size_t>(e.entryPoint)];
    }
  }
  // The links need a pass of their own: a point may lead to one in a later lane, or to a junction,
  // and those objects exist only now.
  for (size_t id = 0; id < city_.points.size(); ++id) {
    const CityWayPoint& p = city_.points[id];
    auto* marker = out_.wayPoints[id]->AddComponent<CityWayPointMarker>();
    marker->point = static_cast<int>(id);
    marker->lane = p.lane;
    marker->widthDistance = p.widthDistance;
    marker->mode = p.mode;
    marker->entryOf = p.entryOf;
    marker->exitOf = p.exitOf;
    for (int n : p.next) marker->nextPoints.push_back(out_.wayPoints[static_cast<size_t>(n)]);
    for (int n : p.previous) marker->previousPoints.push_back(out_.wayPoints[static_cast<size_t>(n)]);
    // A point that leads into a junction gets the junction object here; any other gets its first
    // successor, so its next list must not be empty. The previous link below works the same way
    // with exitOf and the previous list.
    marker->nextNode = p.entryOf >= 0 ? out_.junctionObjects[static_cast<size_t>(p.entryOf)]
                                      : out_.wayPoints[static_cast<size_t>(p.next.front())];
    marker->previousNode = p.exitOf >= 0 ? out_.junctionObjects[static_cast<size_t>(p.exitOf)]
                                         : out_.wayPoints[static_cast<size_t>(p.previous.front())];
  }
  TrafficLights();
  CityTrafficGraph::Attach(out_);
}

void CityTrafficBuilder::TrafficLights() {
  const MeshPtr lens = MeshFactory::Box(Vector3(0.26f, 0.26f, 0.08f));
  auto lamp = [](Color c) {
    MaterialPtr m = Material::Create(c);
    // Unlit, so a lamp shows its full colour whatever the scene's lighting.
    m->lit = false;
    return m;
  };
  const MaterialPtr red = lamp(Color(1.0f, 0.12f, 0.08f)), yellow = lamp(Color(1.0f, 0.7f, 0.1f)),
                    green = lamp(Color(0.15f, 1.0f, 0.35f));
  for (const CityTrafficLight& t : city_.trafficLights) {
    const float r = t.yaw * kDeg2Rad;
    // The yaw as a direction on the ground: 0 degrees gives +Z, 90 degrees gives +X.
    const Vector3 forward(std::sin(r), 0, std::cos(r));
    CityMeshBuilder& solid = chunks_.At(CityMeshKind::Solid, t.position);
    // The pole and housing stay as they are, so they can go into the merged mesh; the lamps are
    // switched one by one and need objects of their own.
    solid.TurnedBox(t.position, {0.18f, 4.0f, 0.18f}, t.yaw, kPole);
    solid.TurnedBox(t.position + Vector3(0, 2.5f, 0) + forward * 0.12f, {0.42f, 1.25f, 0.3f}, t.yaw,
                    kHousing);
    CityTrafficLightObjects objects;
    objects.junction = t.junction;
    objects.exit = t.exit;
    objects.entryNode = out_.wayPoints[static_cast<size_t>(t.entryPoint)];
    // The housing is centred 0.12 m forward and is 0.3 m deep, so its face lies at 0.27 m. A lens
    // 0.08 m deep centred at 0.29 m reaches 0.33 m and stands out by 6 cm.
    objects.lamps = MakeCityMarker("Light_" + std::to_string(t.exit),
                                   out_.junctionObjects[static_cast<size_t>(t.junction)]->transform(),
                                   t.position + Vector3(0, 3.1f, 0) + forward * 0.29f);
    objects.lamps->transform()->SetRotation(Quat::Euler(0, t.yaw, 0));
    auto addLamp = [&](const char* name, float dy, const MaterialPtr& m) {
      GameObject* o = MakeCityMarker(name, objects.lamps->transform(),
                                     objects.lamps->transform()->position() + Vector3(0, dy, 0));
      o->transform()->SetRotation(Quat::Euler(0, t.yaw, 0));
      auto* renderer = o->AddComponent<MeshRenderer>(lens, m);
      renderer->castShadows = false;
      return o;
    };
    // Lamp centres 0.38 m apart with lenses 0.26 m tall leave a gap of 0.12 m between them.
    objects.red = addLamp("Red", 0.38f, red);
    objects.yellow = addLamp("Yellow", 0.0f, yellow);
    objects.green = addLamp("Green", -0.38f, green);
    // Until the junction's cycle says otherwise, every approach shows green.
    objects.red->SetActive(false);
    objects.yellow->SetActive(false);
    out_.trafficLights.push_back(objects);
  }
}

}  // namespace tc
