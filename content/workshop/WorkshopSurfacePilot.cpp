/*
 * Decides once per update what steers the surface walker: keys first, then the stick, and after a
 * pause without either, fixed automatic values. The result goes out through two shared input axes
 * that the controller reads. The same update then checks whether the walker has left its cube and,
 * after a wait, puts it back home.
 */
#include "content/workshop/WorkshopSurfacePilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/QM_CharController.h"
#include "kits/touch/CrossPlatformInput.h"

namespace tc {
namespace {

float KeyPair(KeyCode negative, KeyCode positive) {
  return (Input::GetKey(positive) ? 1.0f : 0.0f) - (Input::GetKey(negative) ? 1.0f : 0.0f);
}

}  // namespace

void WorkshopSurfacePilot::Update() {
  float turn = KeyPair(KeyCode::J, KeyCode::L);
  float walk = KeyPair(KeyCode::K, KeyCode::I);
  // Checked apart from the sums, because J and L together give 0 yet must still shut out the
  // stick.
  const bool keys = Input::GetKey(KeyCode::I) || Input::GetKey(KeyCode::J) || Input::GetKey(KeyCode::K) ||
                    Input::GetKey(KeyCode::L);
  if (!keys) {
    turn = CrossPlatformInput::GetAxis(stickTurnAxis);
    walk = CrossPlatformInput::GetAxis(stickWalkAxis);
  }
  // Time that stands still stops the walker's clock too: a paused workshop does not hand it to itself.
  idle_ = keys || turn != 0 || walk != 0 ? 0 : idle_ + Time::deltaTime();
  if (!steered()) {
    turn = autoTurn;
    walk = autoWalk;
  }
  CrossPlatformInput::SetAxis(turnAxis, turn);
  CrossPlatformInput::SetAxis(walkAxis, walk);
  ComeHomeWhenAway();
}

void WorkshopSurfacePilot::ComeHomeWhenAway() {
  auto* walker = GetComponent<QM_CharController>();
  const Collider* cube = stage.Get();
  if (!walker || !cube || walker->jumping) return;
  const Bounds box = cube->bounds();
  const Vector3 p = transform()->position() - box.center;
  // Distance from the box's surface, 0 inside it: 5.9 m above the centre with extents of 5 gives
  // 0.9.
  const float off = Vec3::Magnitude(Vec3::Max(Vec3::Max(p, -p) - box.extents, Vector3(0)));
  away_ = off > walker->distGround + strayDistance ? away_ + Time::deltaTime() : 0;
  if (away_ < homeAfter) return;
  away_ = 0;
  transform()->SetPositionAndRotation(homePosition, homeRotation);
  if (Rigidbody* body = walker->rbody.Get()) body->SetVelocity(Vector3(0));
  // Reset along with the pose, so that it does not keep the up direction of the face the walker
  // left.
  walker->myNormal = Quat::Up(homeRotation);
}

}  // namespace tc
