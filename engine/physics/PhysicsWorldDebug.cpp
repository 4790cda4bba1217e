// PhysicsWorld's debug drawing: Bullet draws the collider outlines through DebugDrawer, the wheels and the
// rays are ours.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WheelSimulation.h"

namespace tc {

namespace {

// Converts each Bullet line and appends it to the list it was given, which it holds by reference
// and never clears.
class DebugDrawer : public btIDebugDraw {
 public:
  explicit DebugDrawer(PhysicsDebugLines& lines) : lines_(lines) {}

  void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
    lines_.Add(physics::ToVec(from), physics::ToVec(to), physics::ToVec(color));
  }
  void drawContactPoint(const btVector3& point, const btVector3& normal, btScalar distance, int,
                        const btVector3& color) override {
    drawLine(point, point + normal * std::max(distance, btScalar(0.05)), color);
  }
  void reportErrorWarning(const char*) override {}
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int mode) override { mode_ = mode; }
  int getDebugMode() const override { return mode_; }

 private:
  PhysicsDebugLines& lines_;
  // Bullet reads this mode to choose what to draw; with the wireframe bit alone it draws shapes
  // but no contact points.
  int mode_ = DBG_DrawWireframe;
};

}  // namespace

void PhysicsWorld::Render() {
  if (!debugDrawing_) return;
  // Outlines then include colliders changed since the last step, even while no steps run.
  SyncPending();
  if (!debugDrawer_) {
    debugDrawer_ = std::make_unique<DebugDrawer>(debugLines_);
    world_->setDebugDrawer(debugDrawer_.get());
  }
  // Must come before debugDrawWorld, which appends to this same list through the drawer.
  debugLines_.Clear();
  world_->debugDrawWorld();
  WheelSimulation::DrawDebug(*this, debugLines_);
  debugLines_.Append(rayLines_);
  // Emptied once copied, so a ray shows in one pass only.
  rayLines_.Clear();
}

}  // namespace tc
