#include "engine/physics/WheelSimulation.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsRuntime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayCaster.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace tc {

using physics::ToBt;
using physics::ToVec;

namespace {

constexpr float kMinRadius = 0.01f;    // m
constexpr float kMinWheelMass = 0.1f;  // kg: keeps the spin inertia finite
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr int kRootIterations = 20;
constexpr float kSlipTolerance = 1e-4f;  // m/s
constexpr int kTyreIterations = 6;       // passes over a step's contacts; wheels of one body settle together
constexpr float kBumpStiffness =
    10;  // the bump stop's stiffness and damping as multiples of the suspension's
constexpr float kStaticSpeed = 0.5f;  // m/s of ground speed at the contact below which a tyre sticks
// Below both, held for Bullet's deactivation time (2 s), a wheeled body may fall asleep.
constexpr float kSleepSpeed = 0.05f;     // m/s
constexpr float kSleepTurnRate = 0.05f;  // rad/s

// The end-of-step slip of one tyre direction, solved implicitly. A tyre force F (N, against the slip)
// changes the slip by F × dt × compliance, where compliance (1/kg) is how far one newton-second moves the
// contact (the body at that point, plus the wheel's spin when it rolls). The solution is the slip s in
// 0..|s0| with
//     s = |s0| − dt × compliance × load × μ(s)
// so the force is the curve's at the slip it leaves behind.
struct SlipSolution {
  float force = 0;  // N, >= 0, acting against the slip
  float slip = 0;   // m/s, same sign as the initial slip (or 0)
};

// stick: the contact hardly moves over the ground, so the tyre holds like static friction when it can.
SlipSolution SolveSlip(float s0, float compliance, float load, const WheelFrictionCurve& curve, float dt,
                       bool stick) {
  const float a = std::fabs(s0);
  if (a == 0 || load <= 0) return {0, s0};
  if (compliance <= 0) return {load * curve.Evaluate(a), s0};
  const float hold = a / (dt * compliance);  // N that leaves no slip at all
  if (stick && hold <= load * curve.Peak()) return {hold, 0};
  const float gain = dt * compliance * load;
  if (gain * curve.Evaluate(0) >= a) return {hold, 0};  // grip at zero slip already cancels it
  // Root of g(s) = s + gain × μ(s) − a on [0, a], where g(0) < 0 <= g(a): regula falsi with the Illinois
  // tweak, which keeps the bracket and converges fast even where the curve bends.
  float lo = 0, hi = a;
  float glo = -a, ghi = gain * curve.Evaluate(a);
  float s = a;
  for (int i = 0; i < kRootIterations && hi - lo > kSlipTolerance; ++i) {
    s = ghi - glo > 0 ? lo - glo * (hi - lo) / (ghi - glo) : 0.5f * (lo + hi);
    const float g = s + gain * curve.Evaluate(s) - a;
    if (g < 0) {
      lo = s;
      glo = g;
      ghi *= 0.5f;
    } else {
      hi = s;
      ghi = g;
      glo *= 0.5f;
    }
    if (std::fabs(g) < kSlipTolerance) break;
  }
  return {(a - s) / (dt * compliance), std::copysign(s, s0)};
}

// How far a unit impulse along dir at arm (from the centre of mass) changes the body's velocity there.
float Compliance(const btRigidBody& rb, const btVector3& arm, const btVector3& dir) {
  const btVector3 axis = arm.cross(dir);
  return rb.getInvMass() + axis.dot(rb.getInvInertiaTensorWorld() * axis);
}

float Sign(float x) { return x > 0 ? 1.0f : (x < 0 ? -1.0f : 0.0f); }

struct Cast {
  WheelCollider* wheel;
  Rigidbody* body;
  Vector3 mount;  // m, world
  Vector3 up;
  const btCollisionObject* ground;
};

// A grounded wheel of a dynamic body while the step's tyre forces are solved.
struct Contact {
  WheelCollider* wheel;
  btRigidBody* rb;
  btRigidBody* ground;   // the ground's body when it moves, else null
  btVector3 point, arm;  // m: contact point, and its offset from the body's centre of mass
  Vector3 n, fwd, side;
  Vector3 gravityStep;  // m/s the body's gravity adds this step
  float load;           // N
  float radius;         // m
  float inertia;        // kg·m²
  float cLong, cLat;    // 1/kg: the body's compliance at the contact, rolling and sideways
  float omegaMotor;     // rad/s, after the motor, before brakes and tyre force
  float holdTorque;     // N·m the brakes and rolling resistance resist the spin with
  float omega;          // rad/s, after motor and brakes, before the tyre force
  bool held;            // the brakes hold the wheel still
  bool stick;
  float forceLong = 0, forceLat = 0;  // N on the body along fwd and side, accumulated over the iterations
  float slipLong = 0, slipLat = 0;    // m/s at the end of the step
};

// Velocity of the body's material at the contact relative to the ground there.
Vector3 ContactVelocity(const Contact& k) {
  Vector3 v = ToVec(k.rb->getVelocityInLocalPoint(k.arm));
  if (k.ground) v -= ToVec(k.ground->getVelocityInLocalPoint(k.point - k.ground->getCenterOfMassPosition()));
  return v;
}

void Push(const Contact& k, const Vector3& impulse) {
  const btVector3 j = ToBt(impulse);
  k.rb->applyImpulse(j, k.arm);
  if (k.ground && !k.ground->isKinematicObject()) {
    k.ground->applyImpulse(-j, k.point - k.ground->getCenterOfMassPosition());
  }
}

// One pass of the tyre solve for one contact: the force that, with every other force as it stands, leaves
// the slip the curve asks for; the change from last pass is applied at once.
void SolveTyre(Contact& k, float dt) {
  const WheelCollider& w = *k.wheel;
  const Vector3 v = ContactVelocity(k) + k.gravityStep;
  const float vLong = glm::dot(v, k.fwd);
  const float vLat = glm::dot(v, k.side);
  const float wheelLong = k.radius * k.radius / k.inertia;
  // Slip with this contact's own force taken back out: what the other forces leave for it to correct.
  float longCompliance, s0Long;
  SlipSolution fx;
  auto solveLong = [&] {
    longCompliance = k.held ? k.cLong : k.cLong + wheelLong;
    const float spin = k.held ? 0.0f : k.omega - k.forceLong * k.radius * dt / k.inertia;
    s0Long = spin * k.radius - vLong + k.forceLong * dt * longCompliance;
    fx = SolveSlip(s0Long, longCompliance, k.load, w.forwardFriction, dt, k.stick);
  };
  solveLong();
  if (k.held) {
    // The other wheels may pull harder than the brakes can hold: then this one turns after all.
    const float residual = k.inertia * k.omegaMotor / dt - Sign(s0Long) * fx.force * k.radius;  // N·m
    if (std::fabs(residual) > k.holdTorque) {
      k.held = false;
      k.omega = k.omegaMotor - Sign(residual) * k.holdTorque * dt / k.inertia;
      solveLong();
    }
  }
  const float s0Lat = vLat - k.forceLat * dt * k.cLat;
  SlipSolution fy = SolveSlip(s0Lat, k.cLat, k.load, w.sidewaysFriction, dt, k.stick);
  // Friction ellipse: together the two forces cannot exceed what the tyre holds in each direction.
  const float capX = k.load * w.forwardFriction.Peak(), capY = k.load * w.sidewaysFriction.Peak();
  const float qx = capX > 0 ? fx.force / capX : 0, qy = capY > 0 ? fy.force / capY : 0;
  const float q = qx * qx + qy * qy;
  if (q > 1) {
    const float scale = 1.0f / std::sqrt(q);
    fx.force *= scale;
    fy.force *= scale;
    fx.slip = s0Long - Sign(s0Long) * fx.force * dt * longCompliance;
    fy.slip = s0Lat - Sign(s0Lat) * fy.force * dt * k.cLat;
  }
  const float newLong = Sign(s0Long) * fx.force;  // forward slip pushes the body forward
  const float newLat = -Sign(s0Lat) * fy.force;   // sideways slip is pushed back
  Push(k, (k.fwd * (newLong - k.forceLong) + k.side * (newLat - k.forceLat)) * dt);
  k.forceLong = newLong;
  k.forceLat = newLat;
  k.slipLong = fx.slip;
  k.slipLat = fy.slip;
}

}  // namespace

// The nearest registered body on the wheel's object or above it; the last one found is checked first.
Rigidbody* WheelSimulation::OwnerOf(WheelCollider* wheel) {
  Transform* t = wheel->transform();
  Rigidbody* cached = PhysicsAccess::Run(*wheel).body.Get();
  if (cached && PhysicsAccess::State(*cached) && t->IsChildOf(cached->transform())) {
    // Still the nearest, unless a body was added in between.
    bool nearer = false;
    for (Transform* p = t; p && p != cached->transform(); p = p->parent()) {
      Rigidbody* r = p->gameObject()->GetComponent<Rigidbody>();
      nearer |= r && PhysicsAccess::State(*r);
    }
    if (!nearer) return cached;
  }
  for (Transform* p = t; p; p = p->parent()) {
    Rigidbody* r = p->gameObject()->GetComponent<Rigidbody>();
    if (r && PhysicsAccess::State(*r)) {
      PhysicsAccess::Run(*wheel).body = r;
      return r;
    }
  }
  PhysicsAccess::Run(*wheel).body.Reset();
  return nullptr;
}

void WheelSimulation::Step(PhysicsWorld& world, float dt) {
  if (PhysicsAccess::Wheels(world).empty()) return;
  thread_local std::vector<Cast> casts;
  thread_local std::vector<Contact> contacts;
  casts.clear();
  contacts.clear();
  const uint64_t step = world.stepCount();

  // Pass 1: every wheel looks for the ground, and each body learns how many of its wheels stand on it.
  for (WheelCollider* w : PhysicsAccess::Wheels(world)) {
    auto& run = PhysicsAccess::Run(*w);
    Rigidbody* body = OwnerOf(w);
    // A body at rest may fall asleep like any other: its wheels then keep their last contact and cast
    // nothing, which is what lets a street of parked cars cost nothing. A motor wakes it.
    if (body != nullptr && body->IsSleeping()) {
      if (w->motorTorque == 0) {
        run.angularVelocity = 0;
        continue;
      }
      body->WakeUp();
    }
    if (body != nullptr) {
      // Bullet's own thresholds (0.8 m/s, 1 rad/s) would put a car to sleep while it creeps or settles.
      PhysicsAccess::State(*body)->body->setSleepingThresholds(kSleepSpeed, kSleepTurnRate);
    }
    run.grounded = false;
    Transform* t = w->transform();
    const float travel = std::max(w->suspensionDistance, 0.0f);
    const float radius = std::max(w->radius, kMinRadius);
    const Vector3 mount = t->TransformPoint(w->center);
    const Vector3 up = t->up();
    const btCollisionObject* ignore = body ? PhysicsAccess::State(*body)->body.get() : nullptr;
    const int layer = w->gameObject()->layer();
    physics::RayCaster caster(mount, -up, travel + radius, PhysicsAccess::LayersMeeting(world, layer), ignore,
                              false);
    caster.Cast(PhysicsAccess::Broadphase(world));
    if (caster.hits().empty()) {
      run.extension = travel;
      continue;
    }
    const RaycastHit& hit = caster.hits().front();
    run.hitDistance = hit.distance;
    run.extension = std::clamp(run.hitDistance - radius, 0.0f, travel);
    run.grounded = true;
    run.hit = WheelHit{};
    run.hit.point = hit.point;
    run.hit.normal = hit.normal;
    run.hit.collider = hit.collider;
    casts.push_back({w, body, mount, up, caster.nearestObject()});
    if (body) {
      physics::BodyState* bs = PhysicsAccess::State(*body);
      if (bs->wheelStep != step) {
        bs->wheelStep = step;
        bs->wheelContacts = 0;
      }
      ++bs->wheelContacts;
    }
  }

  // Pass 2: suspension loads, all from the same state, then motor and brakes on each wheel's spin.
  for (const Cast& c : casts) {
    WheelCollider* w = c.wheel;
    auto& run = PhysicsAccess::Run(*w);
    WheelHit& hit = run.hit;
    const Vector3 n = hit.normal;
    Vector3 fwd = glm::angleAxis(glm::radians(w->steerAngle), c.up) * w->transform()->forward();
    fwd -= n * glm::dot(fwd, n);
    const float fwdLen = glm::length(fwd);
    if (fwdLen < 1e-4f) continue;  // the wheel points into the ground: no rolling direction
    fwd /= fwdLen;
    hit.forwardDir = fwd;
    hit.sidewaysDir = glm::normalize(glm::cross(n, fwd));
    Rigidbody* body = c.body;
    if (!body || !PhysicsAccess::State(*body)->inWorld || body->isKinematic()) continue;

    Contact k{};
    k.wheel = w;
    k.rb = PhysicsAccess::State(*body)->body.get();
    k.ground = c.ground ? const_cast<btRigidBody*>(btRigidBody::upcast(c.ground)) : nullptr;
    if (k.ground && k.ground->getInvMass() == 0 && !k.ground->isKinematicObject()) k.ground = nullptr;
    k.point = ToBt(hit.point);
    k.arm = k.point - k.rb->getCenterOfMassPosition();
    k.n = n;
    k.fwd = fwd;
    k.side = hit.sidewaysDir;
    k.gravityStep = body->useGravity() ? world.gravity() * dt : Vector3(0);
    k.radius = std::max(w->radius, kMinRadius);
    k.inertia = 0.5f * std::max(w->mass, kMinWheelMass) * k.radius * k.radius;
    k.cLong = Compliance(*k.rb, k.arm, ToBt(fwd));
    k.cLat = Compliance(*k.rb, k.arm, ToBt(k.side));
    const Vector3 v = ContactVelocity(k);

    // Suspension. How fast it shortens: the body closing on the ground along the normal, measured along the
    // suspension (forward speed must not leak in through a pitched axis).
    const SuspensionSpring& s = w->suspensionSpring;
    const float travel = std::max(w->suspensionDistance, 0.0f);
    const float compressionSpeed = -glm::dot(v, n) / std::max(glm::dot(c.up, n), 0.2f);
    const float target = std::clamp(s.targetPosition, 0.0f, 1.0f) * travel;
    const float bump = std::max(0.0f, k.radius - run.hitDistance);  // m pushed past full compression
    const float stiffness = s.spring * (1 + (bump > 0 ? kBumpStiffness : 0));
    float damping = s.damper * (1 + (bump > 0 ? kBumpStiffness : 0)) * compressionSpeed;
    // A stiff damper may not do more in one step than stop the compression (shared by the body's wheels).
    const float sharing = static_cast<float>(std::max(1, PhysicsAccess::State(*body)->wheelContacts));
    const float stop = std::fabs(compressionSpeed) / (dt * Compliance(*k.rb, k.arm, ToBt(n)) * sharing);
    damping = std::clamp(damping, -stop, stop);
    k.load = std::max(0.0f, s.spring * (target - run.extension) + (stiffness - s.spring) * bump + damping);
    hit.force = k.load;

    const Vector3 vStep = v + k.gravityStep;
    k.stick = glm::length(vStep - n * glm::dot(vStep, n)) < kStaticSpeed;
    // Spin: the motor first; then the brakes (and rolling resistance) either hold the wheel or slow it.
    float omega = run.angularVelocity + w->motorTorque * dt / k.inertia;
    const float holdTorque =
        std::max(w->brakeTorque, 0.0f) + WheelCollider::kRollingResistance * k.load * k.radius;
    float spinDir = Sign(omega);
    if (holdTorque * dt / k.inertia >= std::fabs(omega)) {
      // Held still, would the tyre's pull on the wheel stay within what the brakes hold?
      const float s0 = -glm::dot(vStep, fwd);
      const float pull = Sign(s0) * SolveSlip(s0, k.cLong, k.load, w->forwardFriction, dt, k.stick).force;
      const float residual = k.inertia * omega / dt - pull * k.radius;  // N·m the brakes must hold
      k.held = std::fabs(residual) <= holdTorque;
      spinDir = Sign(residual);
    }
    k.omegaMotor = omega;
    k.holdTorque = holdTorque;
    if (!k.held) omega -= spinDir * holdTorque * dt / k.inertia;
    k.omega = k.held ? 0.0f : omega;
    contacts.push_back(k);
  }
  for (const Contact& k : contacts) Push(k, k.n * (k.load * dt));

  // Pass 3: tyre forces, solved over every contact a few times so that the wheels of a body share the work
  // (alternating the order keeps left and right alike).
  for (int it = 0; it < kTyreIterations; ++it) {
    if (it % 2 == 0) {
      for (Contact& k : contacts) SolveTyre(k, dt);
    } else {
      for (auto k = contacts.rbegin(); k != contacts.rend(); ++k) SolveTyre(*k, dt);
    }
  }
  for (const Contact& k : contacts) {
    auto& run = PhysicsAccess::Run(*k.wheel);
    run.angularVelocity = k.held ? 0.0f : k.omega - k.forceLong * k.radius * dt / k.inertia;
    run.hit.forwardSlip = k.slipLong;
    run.hit.sidewaysSlip = k.slipLat;
    // Only a driven wheel keeps its body awake: one standing still lets it sleep as any body does.
    if (k.wheel->motorTorque != 0) {
      k.rb->activate(true);
      if (k.ground) k.ground->activate(true);
    }
  }

  // Wheels in the air spin freely under motor and brake; every wheel rolls on by its spin.
  for (WheelCollider* w : PhysicsAccess::Wheels(world)) {
    auto& run = PhysicsAccess::Run(*w);
    if (!run.grounded) {
      const float radius = std::max(w->radius, kMinRadius);
      const float inertia = 0.5f * std::max(w->mass, kMinWheelMass) * radius * radius;
      const float omega = run.angularVelocity + w->motorTorque * dt / inertia;
      const float brake = std::max(w->brakeTorque, 0.0f) * dt / inertia;
      run.angularVelocity = std::fabs(omega) <= brake ? 0.0f : omega - std::copysign(brake, omega);
    }
    run.rollAngle = std::fmod(run.rollAngle + run.angularVelocity * dt, kTwoPi);
    if (run.rollAngle < 0) run.rollAngle += kTwoPi;
  }
}

void WheelSimulation::DrawDebug(const PhysicsWorld& world, PhysicsDebugLines& lines) {
  for (WheelCollider* w : PhysicsAccess::Wheels(world)) {
    const Transform& t = *w->transform();
    const Vector3 mount = t.TransformPoint(w->center);
    Vector3 centre;
    Quaternion rot;
    w->GetWorldPose(centre, rot);
    lines.Add(mount, centre, PhysicsDebugLines::kWheelColor);
    // The rim as a polygon in the wheel's rolling plane.
    const Vector3 axis = rot * Vector3(1, 0, 0);
    const Vector3 a = rot * Vector3(0, 1, 0) * w->radius;
    const Vector3 b = glm::cross(axis, a);
    constexpr int kSides = 12;
    for (int i = 0; i < kSides; ++i) {
      const float t0 = kTwoPi * static_cast<float>(i) / kSides,
                  t1 = kTwoPi * static_cast<float>(i + 1) / kSides;
      lines.Add(centre + a * std::cos(t0) + b * std::sin(t0), centre + a * std::cos(t1) + b * std::sin(t1),
                PhysicsDebugLines::kWheelColor);
    }
    WheelHit hit;
    if (w->GetGroundHit(hit)) {
      lines.Add(hit.point, hit.point + hit.normal * 0.5f, PhysicsDebugLines::kWheelColor);
      lines.Add(hit.point, hit.point + hit.forwardDir * (0.3f + hit.forwardSlip * 0.1f),
                PhysicsDebugLines::kRayColor);
      lines.Add(hit.point, hit.point + hit.sidewaysDir * (hit.sidewaysSlip * 0.1f),
                PhysicsDebugLines::kRayHitColor);
    }
  }
}

}  // namespace tc
