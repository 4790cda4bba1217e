/*
 * Keeps one navmesh with its Detour query and crowd, and walks the agents over it. Sources,
 * obstacles and settings only raise flags when they change; Mesh() settles those flags by
 * rebuilding or carving, so callers reach the mesh through it. Each frame with scaled time left,
 * Step brings the mesh up to date, carves moved obstacles, hands object positions and speed limits
 * to the crowd, updates it and writes the results back to the transforms. A rebuild frees the
 * crowd and raises meshSerial_, which is how sources, obstacles and agents tell that what they
 * remember belongs to an older mesh.
 */
#include "engine/nav/NavSystem.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavCrowdConfig.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSourceGatherer.h"

namespace tc {
namespace {

// Search boxes (half extents, m) for snapping points to the mesh.
constexpr float kPlaceExtents[3] = {1.0f, 2.0f, 1.0f};        // agents, Warp
// Wider than the placing box, so a target up to 2 m to the side or 4 m above or below the mesh
// still finds a polygon.
constexpr float kDestinationExtents[3] = {2.0f, 4.0f, 2.0f};  // destinations
constexpr int kQueryNodes = 8192;   // A* nodes of the shared query: enough for a path across the city
constexpr int kInitialCrowd = 128;  // agents; the crowd doubles when full
// Limits RemainingDistance: a path with more corners than this is measured only as far as the last
// corner that fits.
constexpr int kMaxRemainingCorners = 256;
// m: the object counts as moved by someone else beyond this.
constexpr float kMovedEpsilon = 1e-3f;
// m: a destination within this of the current one slides the path's end instead of planning anew.
constexpr float kSlideDistance = 1.5f;
// m: braking aims this far inside the stopping distance so that the halt lands within it.
constexpr float kBrakeSlack = 0.02f;
// m beyond the stopping distance: the last stretch an agent walks straight at the end of its path.
constexpr float kDirectApproach = 1.0f;
// m/s: slower agents keep their heading.
constexpr float kTurnMinSpeed = 0.05f;
// m: an unplaced agent's object must move this much before placing is tried again.
constexpr float kPlacingRetryMove = 0.1f;

Vector3 ToVector(const float* v) { return Vector3(v[0], v[1], v[2]); }

float Distance2D(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// True while a request has been accepted but its path is not there yet.
bool Pending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Heading in degrees about the vertical axis, taken from the forward direction's ground part so
// that tilt drops out: forward (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
float YawOf(const Quaternion& rotation) {
  const Vector3 forward = Quat::Forward(rotation);
  return std::atan2(forward.x, forward.z) * kRad2Deg;
}

}  // namespace

// Slot 0 admits every area, because FilterSlot falls back to it when the crowd has no filter left
// for a new mask.
NavSystem::NavSystem() { filterMasks_[0] = kNavAllAreas; }

NavSystem::~NavSystem() { DropMesh(); }

// Creates the system on first use and hands it to the engine, which owns it from then on.
NavSystem& NavSystem::Get() {
  Engine& engine = Engine::Current();
  if (auto* existing = engine.FindSystem<NavSystem>()) return *existing;
  return *engine.AdoptSystem(std::make_unique<NavSystem>());
}

// Unlike Get, this creates nothing: it gives null without an engine or before the system exists.
NavSystem* NavSystem::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<NavSystem>() : nullptr;
}

// A refused set leaves the old settings and mesh in place. An accepted one only marks the mesh
// stale, so several changes in a row cost one rebuild at the next use.
bool NavSystem::SetSettings(const NavBuildSettings& settings) {
  if (const char* problem = NavMeshBuilder::CheckSettings(settings); *problem) {
    Log::Error("Navmesh: bad build settings: ", problem);
    return false;
  }
  settings_ = settings;
  sourcesChanged_ = true;
  return true;
}

void NavSystem::Build() { Rebuild(); }

// May free and remake the crowd and query, so pointers into them must not be held across this
// call. The result is null when the last build gave no mesh, and that build is not repeated until
// a source or the settings change.
NavMeshData* NavSystem::Mesh() {
  if (sourcesChanged_) Rebuild();
  if (data_ && obstaclesChanged_) SyncObstacles(false);
  return data_.get();
}

// ---------------------------------------------------------------- sources

void NavSystem::SourceEnabled(const NavMeshSource& source) {
  // A source already in the current mesh adds nothing new by being enabled.
  if (source.builtInto_ != meshSerial_ && NavMeshSourceGatherer::Counts(source, settings_.layerMask)) {
    sourcesChanged_ = true;
  }
}

void NavSystem::SourceDisabled(const NavMeshSource& source) {
  // Serial 0 means "in no mesh", so without the first test a source disabled before any build
  // would match and ask for one.
  if (meshSerial_ != 0 && source.builtInto_ == meshSerial_) sourcesChanged_ = true;
}

void NavSystem::SourceReshaped(const NavMeshSource& source) {
  // The first test catches a source that no longer counts but whose old shape is still in the
  // mesh; the second catches one that is yet to go in.
  if (source.builtInto_ == meshSerial_ || NavMeshSourceGatherer::Counts(source, settings_.layerMask)) {
    sourcesChanged_ = true;
  }
}

// ---------------------------------------------------------------- building

void NavSystem::DropMesh() {
  // Crowd indices and obstacle refs die with the objects freed below. The agents keep hasTarget_
  // and destination_, from which Place asks for their paths again.
  for (NavMeshAgent* agent : agents_) agent->crowdIndex_ = -1;
  for (NavMeshObstacle* obstacle : obstacles_) obstacle->ref_ = 0;
  // The crowd and the query point into the navmesh, so they go before data_. Detour's free
  // functions accept null, which lets this run on a half-finished setup too.
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  crowdCapacity_ = 0;
  dtFreeNavMeshQuery(query_);
  query_ = nullptr;
  data_.reset();
}

void NavSystem::Rebuild() {
  DropMesh();
  // Cleared before building, so an empty or failed build is not tried again on every query.
  sourcesChanged_ = false;
  NavBuildInput input;
  std::vector<NavMeshSource*> gathered;
  NavMeshSourceGatherer::Gather(Engine::Current(), settings_.layerMask, input, &gathered);
  // Raised even when the build yields nothing, so marks left by the previous mesh never match the
  // current serial.
  ++meshSerial_;
  for (NavMeshSource* source : gathered) source->builtInto_ = meshSerial_;
  data_ = NavMeshBuilder::Build(input, settings_);
  if (!data_) return;

  query_ = dtAllocNavMeshQuery();
  // The crowd starts with room for every known agent: 50 agents get 128 places, 200 agents get
  // 200.
  if (!query_ || dtStatusFailed(query_->init(data_->navMesh(), kQueryNodes)) ||
      !CreateCrowd(std::max(kInitialCrowd, static_cast<int>(agents_.size())))) {
    Log::Error("Navmesh: Detour could not set up queries and the crowd");
    DropMesh();
    return;
  }
  for (NavMeshAgent* agent : agents_) {
    agent->triedPlacing_ = false;
    Place(*agent, agent->transform()->position());
  }
  obstaclesChanged_ = true;
  // The obstacles still carry an older serial, so all of them are carved afresh here without a
  // check for moves.
  SyncObstacles(false);
}

// Sets crowd_ only on success. The caller must have freed the previous crowd, since the pointer is
// simply overwritten.
bool NavSystem::CreateCrowd(int capacity) {
  dtCrowd* crowd = dtAllocCrowd();
  if (!crowd || !crowd->init(capacity, NavCrowdConfig::kMaxAgentRadius, data_->navMesh())) {
    dtFreeCrowd(crowd);
    return false;
  }
  NavCrowdConfig::ConfigureAvoidance(*crowd);
  // A new crowd comes with default filters. Writing the known masks back into the same slots keeps
  // earlier slot numbers valid when the crowd is replaced.
  for (int i = 0; i < filterCount_; ++i)
    crowd->getEditableFilter(i)->setIncludeFlags(NavAreaFlags(filterMasks_[i]));
  crowd_ = crowd;
  crowdCapacity_ = capacity;
  return true;
}

// Finds or claims the crowd filter for an area mask. Agents with equal masks share a slot, and a
// slot is not given back when its last agent leaves.
int NavSystem::FilterSlot(int areaMask) {
  for (int i = 0; i < filterCount_; ++i) {
    if (filterMasks_[i] == areaMask) return i;
  }
  if (filterCount_ == DT_CROWD_MAX_QUERY_FILTER_TYPE) {
    if (!warnedFilters_) {
      Log::Warning("Navmesh: more than ", DT_CROWD_MAX_QUERY_FILTER_TYPE,
                   " different agent area masks; the extra ones walk every area");
      warnedFilters_ = true;
    }
    return 0;
  }
  filterMasks_[static_cast<size_t>(filterCount_)] = areaMask;
  // Without a crowd the mask is only remembered; CreateCrowd applies it later.
  if (crowd_) crowd_->getEditableFilter(filterCount_)->setIncludeFlags(NavAreaFlags(areaMask));
  return filterCount_++;
}

// ---------------------------------------------------------------- obstacles

void NavSystem::AddObstacle(NavMeshObstacle& obstacle) {
  // Adding an obstacle twice must not list it twice, or it would be visited twice in every sync.
  if (std::find(obstacles_.begin(), obstacles_.end(), &obstacle) == obstacles_.end()) {
    obstacles_.push_back(&obstacle);
  }
  obstaclesChanged_ = true;
}

void NavSystem::RemoveObstacle(NavMeshObstacle& obstacle) {
  std::erase(obstacles_, &obstacle);
  // A ref means something only to the tile cache that issued it, hence the serial check.
  if (data_ && obstacle.ref_ && obstacle.carvedInMesh_ == meshSerial_) {
    data_->RemoveObstacle(obstacle.ref_);
    // The removal is only queued; the hole closes when the next SyncObstacles applies it.
    obstaclesChanged_ = true;
  }
  // Forgetting the ref and serial makes the obstacle carve again if it is enabled later.
  obstacle.ref_ = 0;
  obstacle.carvedInMesh_ = 0;
}

// Carves obstacles that are new to this mesh or reshaped and, with checkMoves, those that moved,
// turned or were rescaled. Step passes true; Mesh() and Rebuild pass false, which spares queries
// the comparison.
void NavSystem::SyncObstacles(bool checkMoves) {
  if (!data_) return;
  const NavBuildSettings& s = data_->settings();
  for (NavMeshObstacle* obstacle : obstacles_) {
    const Transform& t = *obstacle->transform();
    const Vector3 centre = t.TransformPoint(obstacle->center_);
    const float yaw = YawOf(t.rotation());
    // A mirrored object has negative scale, which would turn the sizes below negative.
    const Vector3 scale = glm::abs(t.lossyScale());
    // Tried in this mesh already (carved, or refused for want of room): again only when it moved.
    const bool tried = obstacle->carvedInMesh_ == meshSerial_;
    if (tried && !obstacle->reshaped_) {
      if (!checkMoves) continue;
      // The remainder wraps the difference into -180..180: from 179 to -179 degrees is -358, which
      // becomes a turn of 2 rather than 358.
      const float turn = std::abs(std::remainder(yaw - obstacle->carvedYaw_, 360.0f));
      if (glm::distance(centre, obstacle->carvedAt_) <= NavMeshObstacle::kMoveThreshold &&
          turn <= NavMeshObstacle::kTurnThreshold && glm::distance(scale, obstacle->carvedScale_) < 1e-3f) {
        continue;
      }
    }
    const bool carved = tried && obstacle->ref_ != 0;
    // The cache cannot move an obstacle, so the old one is taken out and a new one added.
    if (carved) data_->RemoveObstacle(obstacle->ref_);
    const Vector3 size = obstacle->size_ * scale;
    // Grown by the agent radius sideways and reaching a climb below, so the floor under it is caught.
    if (obstacle->shape_ == NavMeshObstacle::Shape::Cylinder) {
      // Under uneven scaling the wider horizontal axis decides, so the round hole covers the whole
      // shape.
      const float radius = std::max(size.x, size.z) * 0.5f + s.agentRadius;
      // With a height of 2 and a climb of 0.4 the bottom lies 1.4 below the centre and the
      // cylinder is 2.4 tall, so its top stays at the shape's own top, 1 above the centre.
      const Vector3 bottom = centre - Vector3(0, size.y * 0.5f + s.agentMaxClimb, 0);
      obstacle->ref_ = data_->AddCylinder(bottom, radius, size.y + s.agentMaxClimb);
    } else {
      const Vector3 half(size.x * 0.5f + s.agentRadius, size.y * 0.5f + s.agentMaxClimb * 0.5f,
                         size.z * 0.5f + s.agentRadius);
      // The middle sinks by half the climb and the half height grows by as much, which extends the
      // box downwards only.
      const Vector3 middle = centre - Vector3(0, s.agentMaxClimb * 0.5f, 0);
      obstacle->ref_ = data_->AddBox(middle, half, yaw * kDeg2Rad);
    }
    if (!obstacle->ref_ && !obstacle->warned_) {
      Log::Warning("NavMeshObstacle on '", obstacle->gameObject()->name(), "' cannot carve: more than ",
                   s.maxObstacles, " obstacles");
      obstacle->warned_ = true;
    }
    obstacle->carvedInMesh_ = meshSerial_;
    obstacle->carvedAt_ = centre;
    obstacle->carvedYaw_ = yaw;
    obstacle->carvedScale_ = scale;
    obstacle->reshaped_ = false;
  }
  // All changes are applied in one go after the loop, and paths are checked only when tiles were
  // really rebuilt.
  if (data_->ApplyObstacles()) RefreshBrokenPaths();
  obstaclesChanged_ = false;
}

// The crowd would replan an agent whose corridor runs through a rebuilt tile from what is left of that
// corridor, and such a plan can end well short of the best reachable point. A fresh request from where the
// agent stands plans properly; the agent keeps its velocity.
void NavSystem::RefreshBrokenPaths() {
  if (!crowd_) return;
  for (NavMeshAgent* agent : agents_) {
    if (agent->crowdIndex_ < 0 || !agent->hasTarget_) continue;
    dtCrowdAgent& crowdAgent = *crowd_->getEditableAgent(agent->crowdIndex_);
    // Only walking agents have a corridor that may be reset here; one on an off-mesh link is left
    // to finish.
    if (crowdAgent.state != DT_CROWDAGENT_STATE_WALKING) continue;
    const dtQueryFilter* filter = crowd_->getFilter(crowdAgent.params.queryFilterType);
    // The target polygon is tested on its own because a partial path's corridor does not contain
    // it.
    bool broken = !query_->isValidPolyRef(crowdAgent.targetRef, filter);
    const dtPolyRef* polys = crowdAgent.corridor.getPath();
    for (int i = 0; !broken && i < crowdAgent.corridor.getPathCount(); ++i) {
      broken = !query_->isValidPolyRef(polys[i], filter);
    }
    if (!broken) continue;
    dtPolyRef ref = 0;
    float point[3];
    query_->findNearestPoly(crowdAgent.npos, kPlaceExtents, filter, &ref, point);
    if (!ref) continue;  // the ground went from under it; the crowd sorts that out
    // The corridor shrinks to the polygon under the agent, and npos must be the same point, or the
    // new plan would start somewhere the agent is not. The cached walls may come from the old
    // tiles, so they go too.
    crowdAgent.corridor.reset(ref, point);
    dtVcopy(crowdAgent.npos, point);
    crowdAgent.boundary.reset();
    // Without this RequestDestination would find the unchanged destination already set and return
    // early, leaving the broken path.
    crowd_->resetMoveTarget(agent->crowdIndex_);
    RequestDestination(*agent, agent->destination_);
  }
}

// ---------------------------------------------------------------- agents

void NavSystem::AddAgent(NavMeshAgent& agent) {
  agents_.push_back(&agent);
  agent.triedPlacing_ = false;
  // Placing now needs a mesh that is up to date; otherwise the next step or request places it.
  if (data_ && !sourcesChanged_) Place(agent, agent.transform()->position());
}

// The crowd slot is released first, while the index is still known.
void NavSystem::RemoveAgent(NavMeshAgent& agent) {
  Unplace(agent);
  std::erase(agents_, &agent);
}

// Null while the agent is off the mesh or there is no crowd.
const dtCrowdAgent* NavSystem::CrowdAgent(const NavMeshAgent& agent) const {
  return crowd_ && agent.crowdIndex_ >= 0 ? crowd_->getAgent(agent.crowdIndex_) : nullptr;
}

// Puts the agent into the crowd at the mesh point nearest to near, and requests its path if it has
// a destination. The attempt is noted before anything can fail, so that PrepareAgent does not
// repeat a hopeless search every step.
bool NavSystem::Place(NavMeshAgent& agent, const Vector3& near) {
  agent.triedPlacing_ = true;
  agent.lastPlacingTry_ = near;
  agent.placingTryMesh_ = meshSerial_;
  if (!crowd_) return false;
  const int slot = FilterSlot(agent.areaMask_);
  dtPolyRef ref = 0;
  float point[3];
  query_->findNearestPoly(&near.x, kPlaceExtents, crowd_->getFilter(slot), &ref, point);
  if (!ref) return false;

  NavCrowdAgentShape shape;
  shape.radius = agent.radius_;
  shape.height = agent.height_;
  shape.speed = agent.speed_;
  shape.acceleration = agent.acceleration_;
  shape.filterIndex = slot;
  const dtCrowdAgentParams params = NavCrowdConfig::AgentParams(shape);
  int index = crowd_->addAgent(point, &params);
  if (index < 0) {
    // Full: move everyone into a crowd twice the size.
    const int capacity = crowdCapacity_ * 2;
    // These indices refer to the crowd about to be freed. If the larger one cannot be made, the
    // agents must count as unplaced.
    for (NavMeshAgent* other : agents_) other->crowdIndex_ = -1;
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    if (!CreateCrowd(capacity)) {
      Log::Error("Navmesh: Detour could not make a crowd of ", capacity, " agents");
      return false;
    }
    for (NavMeshAgent* other : agents_) {
      // Every other agent tried before is placed again from its object's position, which also
      // renews its path request but starts it from rest. The agent being placed takes its slot
      // afterwards.
      if (other != &agent && other->triedPlacing_) Place(*other, other->transform()->position());
    }
    index = crowd_->addAgent(point, &params);
    if (index < 0) return false;
  }
  agent.crowdIndex_ = index;
  // No step has this number, so the cached remaining distance counts as stale.
  agent.remainingStep_ = UINT64_MAX;
  if (agent.hasTarget_) RequestDestination(agent, agent.destination_);
  return true;
}

void NavSystem::Unplace(NavMeshAgent& agent) {
  if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
}

// Mesh() comes first because a rebuild places agents itself and changes their indices.
bool NavSystem::EnsurePlaced(NavMeshAgent& agent) {
  if (!Mesh()) return false;
  if (agent.crowdIndex_ < 0) Place(agent, agent.transform()->position());
  return agent.crowdIndex_ >= 0;
}

// The agent must be placed. The target is snapped to the mesh; if nothing is near, false is
// returned and the previous destination stays.
bool NavSystem::RequestDestination(NavMeshAgent& agent, const Vector3& target) {
  dtCrowdAgent* crowdAgent = crowd_->getEditableAgent(agent.crowdIndex_);
  const dtQueryFilter* filter = crowd_->getFilter(crowdAgent->params.queryFilterType);
  dtPolyRef ref = 0;
  float point[3];
  query_->findNearestPoly(&target.x, kDestinationExtents, filter, &ref, point);
  if (!ref) return false;
  const Vector3 snapped = ToVector(point);
  agent.destination_ = snapped;
  agent.hasTarget_ = true;
  agent.remainingStep_ = UINT64_MAX;

  const unsigned char state = crowdAgent->targetState;
  const Vector3 current = ToVector(crowdAgent->targetPos);
  // Asking for the same point again must not restart planning, or a caller that repeats its
  // request every tick might never get a path.
  if ((state == DT_CROWDAGENT_TARGET_VALID || Pending(state)) && glm::distance(current, snapped) < 1e-4f) {
    return true;
  }
  // A chased target moves a little every tick: slide the end of the path rather than plan from scratch.
  if (state == DT_CROWDAGENT_TARGET_VALID && !crowdAgent->partial &&
      glm::distance(current, snapped) < kSlideDistance &&
      crowdAgent->corridor.moveTargetPosition(point, query_, filter) &&
      glm::distance(ToVector(crowdAgent->corridor.getTarget()), snapped) < 0.01f) {
    // The crowd's own target is brought in line with the slid corridor, since the next request is
    // compared with targetPos and RefreshBrokenPaths checks targetRef.
    crowdAgent->targetRef = crowdAgent->corridor.getLastPoly();
    dtVcopy(crowdAgent->targetPos, crowdAgent->corridor.getTarget());
    return true;
  }
  return crowd_->requestMoveTarget(agent.crowdIndex_, ref, point);
}

void NavSystem::ResetPath(NavMeshAgent& agent) {
  agent.hasTarget_ = false;
  agent.remainingStep_ = UINT64_MAX;
  if (crowd_ && agent.crowdIndex_ >= 0) crowd_->resetMoveTarget(agent.crowdIndex_);
}

bool NavSystem::Warp(NavMeshAgent& agent, const Vector3& position) {
  if (!Mesh() || !crowd_) return false;
  dtPolyRef ref = 0;
  float point[3];
  query_->findNearestPoly(&position.x, kPlaceExtents, crowd_->getFilter(FilterSlot(agent.areaMask_)), &ref,
                          point);
  // Nothing has changed up to here, so a failed search leaves the agent and its path alone.
  if (!ref) return false;
  Unplace(agent);
  // Cleared before Place, which would otherwise request the old destination from the new spot.
  agent.hasTarget_ = false;
  const Vector3 snapped = ToVector(point);
  if (!Place(agent, snapped)) return false;
  Transform* transform = agent.transform();
  transform->SetPosition(snapped);
  // Read back rather than copied from snapped: passing through parent transforms can round the
  // value, and PrepareAgent compares against this to notice moves by others.
  agent.written_ = transform->position();
  agent.wrote_ = true;
  return true;
}

void NavSystem::PushParameters(NavMeshAgent& agent) {
  // An unplaced agent needs nothing here, as Place reads the same fields when it joins.
  if (!crowd_ || agent.crowdIndex_ < 0) return;
  dtCrowdAgent* crowdAgent = crowd_->getEditableAgent(agent.crowdIndex_);
  NavCrowdAgentShape shape;
  shape.radius = agent.radius_;
  shape.height = agent.height_;
  shape.speed = agent.speed_;
  shape.acceleration = agent.acceleration_;
  shape.filterIndex = FilterSlot(agent.areaMask_);
  // Compared before the update below overwrites the crowd's filter index.
  const bool filterChanged = shape.filterIndex != crowdAgent->params.queryFilterType;
  const dtCrowdAgentParams params = NavCrowdConfig::AgentParams(shape);
  crowd_->updateAgentParameters(agent.crowdIndex_, &params);
  // A path planned over other areas is not this agent's path any more.
  if (filterChanged && agent.hasTarget_) {
    crowd_->resetMoveTarget(agent.crowdIndex_);
    RequestDestination(agent, agent.destination_);
  }
}

// Length along the corridor's corners from the agent to the path's end, or infinity while there is
// no finished path. A partial path is measured to where it ends, not to the wanted target.
float NavSystem::RemainingDistance(const NavMeshAgent& agent) {
  if (!crowd_ || agent.crowdIndex_ < 0) return kInfinity;
  dtCrowdAgent* crowdAgent = crowd_->getEditableAgent(agent.crowdIndex_);
  if (crowdAgent->targetState != DT_CROWDAGENT_TARGET_VALID) return kInfinity;
  // At most one corner search per agent and step; new requests and resets invalidate the value
  // early.
  if (agent.remainingStep_ == stepSerial_) return agent.remainingCache_;
  cornerScratch_.resize(kMaxRemainingCorners * 3);
  cornerFlagScratch_.resize(kMaxRemainingCorners);
  cornerPolyScratch_.resize(kMaxRemainingCorners);
  const int count = crowdAgent->corridor.findCorners(cornerScratch_.data(), cornerFlagScratch_.data(),
                                                     cornerPolyScratch_.data(), kMaxRemainingCorners, query_,
                                                     crowd_->getFilter(crowdAgent->params.queryFilterType));
  Vector3 from = ToVector(crowdAgent->npos);
  float length = 0;
  for (int i = 0; i < count; ++i) {
    const Vector3 corner = ToVector(&cornerScratch_[static_cast<size_t>(i) * 3]);
    length += glm::distance(from, corner);
    from = corner;
  }
  // Within the tolerance the distance reads as exactly 0, matching the braking code in
  // PrepareAgent.
  if (length <= NavMeshAgent::kArrivalTolerance) length = 0;
  agent.remainingStep_ = stepSerial_;
  agent.remainingCache_ = length;
  return length;
}

// ---------------------------------------------------------------- stepping

void NavSystem::BeginFrame(float /*unscaledDeltaTime*/) {
  // Scaled time, so agents stand still while the game is paused.
  const float dt = Time::deltaTime();
  if (dt > 0 && (!agents_.empty() || !obstacles_.empty())) Step(dt);
}

// The order matters: the mesh must be current before agents read it, limits must be set before the
// crowd moves, and transforms are written only afterwards.
void NavSystem::Step(float dt) {
  if (!Mesh()) return;
  // Mesh() has handled new and reshaped obstacles; this pass adds those whose object moved.
  if (!obstacles_.empty()) SyncObstacles(true);
  for (NavMeshAgent* agent : agents_) PrepareAgent(*agent);
  crowd_->update(dt, nullptr);
  // Makes the remaining distances cached before this update stale.
  ++stepSerial_;
  for (NavMeshAgent* agent : agents_) FinishAgent(*agent, dt);
}

void NavSystem::PrepareAgent(NavMeshAgent& agent) {
  const Vector3 position = agent.transform()->position();
  if (agent.crowdIndex_ < 0) {
    // Off the mesh: try again once the object has moved or the mesh is new.
    if (!agent.triedPlacing_ || agent.placingTryMesh_ != meshSerial_ ||
        glm::distance(position, agent.lastPlacingTry_) > kPlacingRetryMove) {
      Place(agent, position);
    }
    return;
  }
  dtCrowdAgent& crowdAgent = *crowd_->getEditableAgent(agent.crowdIndex_);
  const bool movedByOthers =
      !agent.updatePosition_ || !agent.wrote_ || glm::distance(position, agent.written_) > kMovedEpsilon;
  if (movedByOthers && crowdAgent.state == DT_CROWDAGENT_STATE_WALKING &&
      glm::distance(position, ToVector(crowdAgent.npos)) > kMovedEpsilon) {
    // The object was moved by something else, so the crowd's agent is brought to it before the
    // step.
    Follow(agent, crowdAgent, position);
    // Follow may have given the agent another slot, or even another crowd, so crowdAgent must not
    // be used from here on.
    if (agent.crowdIndex_ < 0) return;
  }

  // Top speed for this step: zero once arrived or stopped, and a braking curve over the last metres.
  dtCrowdAgent& moving = *crowd_->getEditableAgent(agent.crowdIndex_);
  float limit = agent.isStopped_ ? 0.0f : agent.speed_;
  bool nearEnd = false;
  if (limit > 0 && moving.targetState == DT_CROWDAGENT_TARGET_VALID && moving.ncorners > 0 &&
      (moving.cornerFlags[moving.ncorners - 1] & DT_STRAIGHTPATH_END)) {
    // This runs only when the crowd's short corner list reaches the path's end. Otherwise the end
    // is farther away than the list shows, and full speed is right.
    Vector3 from = ToVector(moving.npos);
    float remaining = 0;
    for (int i = 0; i < moving.ncorners; ++i) {
      const Vector3 corner = ToVector(&moving.cornerVerts[i * 3]);
      remaining += glm::distance(from, corner);
      from = corner;
    }
    if (remaining <= NavMeshAgent::kArrivalTolerance) remaining = 0;
    nearEnd = remaining <= agent.stoppingDistance_ + kDirectApproach;
    if (remaining <= agent.stoppingDistance_) {
      limit = 0;
    } else {
      const float brakeRoom = remaining - agent.stoppingDistance_ + kBrakeSlack;
      // The highest speed that can still be shed over the room left, v = sqrt(2ad): with
      // acceleration 8, stopping distance 0.5 and 1.5 remaining, the room is 1.02 and the limit
      // about 4.04 m/s.
      limit = std::min(limit, std::sqrt(2.0f * agent.acceleration_ * brakeRoom));
    }
  }
  // Written straight into the crowd's parameters every step, so a stop or a changed speed takes
  // effect without a new path.
  moving.params.maxSpeed = limit;
  // Avoidance keeps an agent a radius off the mesh's edges, so an end on an edge (a partial path's always
  // is) would never be reached; on the last stretch the agent walks straight at it, still held on the mesh.
  if (nearEnd) {
    moving.params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
  } else {
    moving.params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  }
}

void NavSystem::Follow(NavMeshAgent& agent, dtCrowdAgent& crowdAgent, const Vector3& position) {
  const Vector3 current = ToVector(crowdAgent.npos);
  const dtQueryFilter* filter = crowd_->getFilter(crowdAgent.params.queryFilterType);
  // Small moves slide the start of the corridor along the mesh and keep the path. Height is tested
  // separately, so a drop to a level below counts as a jump even with no sideways movement.
  if (Distance2D(position, current) <= NavMeshAgent::kRePlaceDistance &&
      std::abs(position.y - current.y) <= NavMeshAgent::kRePlaceDistance &&
      crowdAgent.corridor.movePosition(&position.x, query_, filter)) {
    // The corridor holds the position to the mesh, so npos may differ from where the object
    // stands.
    dtVcopy(crowdAgent.npos, crowdAgent.corridor.getPos());
    return;
  }
  // A jump (a teleport, a fall, a throw): start again where the object is, keeping the destination.
  dtPolyRef ref = 0;
  float point[3];
  query_->findNearestPoly(&position.x, kPlaceExtents, filter, &ref, point);
  if (!ref) return;  // nothing near: the agent waits where it was until the object comes back
  // Place requests the destination again because hasTarget_ is still set.
  Unplace(agent);
  Place(agent, ToVector(point));
}

void NavSystem::FinishAgent(NavMeshAgent& agent, float dt) {
  if (agent.crowdIndex_ < 0) return;
  const dtCrowdAgent& crowdAgent = *crowd_->getAgent(agent.crowdIndex_);
  Transform* transform = agent.transform();
  if (agent.updatePosition_) {
    transform->SetPosition(ToVector(crowdAgent.npos));
    // Remembered as the transform reports it, so the next step does not take this write for
    // someone else's move.
    agent.written_ = transform->position();
    agent.wrote_ = true;
  }
  if (agent.updateRotation_) {
    // The vertical part is dropped so that agents stay upright on slopes.
    const Vector3 heading(crowdAgent.vel[0], 0, crowdAgent.vel[2]);
    if (glm::length(heading) > kTurnMinSpeed) {
      const Quaternion facing = Quat::LookRotation(heading);
      // The turn is capped per step: an angularSpeed_ of 120 and a step of 0.05 s allow 6 degrees.
      transform->SetRotation(Quat::RotateTowards(transform->rotation(), facing, agent.angularSpeed_ * dt));
    }
  }
}

}  // namespace tc
