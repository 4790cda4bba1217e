#pragma once
// The real game-play scene, headless, with the hero's rope and flight controller in reach: the hero placed
// in front of a building's wall, the camera turned to aim, and the scripted input timeline for the keys.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <optional>
#include <string>

#include "content/scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "game/camera/PlayerCamera.h"
#include "game/core/GameControl.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/player/RopeThrowController.h"
#include "tests/content/scenes/GamePlaySceneTest.h"

namespace tc::test {

// A building's wall seen from the street: the wall's outward normal, the point on the wall at the hero's
// chest height straight ahead of him, and where he stands.
struct WallSpot {
  GameObject* building = nullptr;
  Vector3 normal{0};     // horizontal, out of the wall
  Vector3 wallPoint{0};  // m, on the wall
  Vector3 stand{0};      // m, on the ground
  float top = 0;         // m, the height of the wall's top
};

class RopeScenarioFixture : public GamePlaySceneTest {
 protected:
  static constexpr float kCameraRoom = 5;  // m behind the hero kept free for the camera

  void SetUp() override {
    LoadGamePlay();
    if (HasFatalFailure()) return;
    rope = hero->GetComponent<RopeThrowController>();
    ASSERT_NE(rope, nullptr);
    GameObject* rig = GameObject::FindWithTag(kTagMainCamera);
    ASSERT_NE(rig, nullptr);
    camera = rig->GetComponent<PlayerCamera>();
    ASSERT_NE(camera, nullptr);
  }
  Vector3 HeroPosition() const { return hero->transform()->position(); }

  // The first building (from `from` on) with a wall of the given outward normal that stands clear of
  // everything for `clear` metres, with ground in front of it.
  std::optional<WallSpot> FindWall(const Vector3& normal, float clear, int from = 0) const {
    for (int i = from;; ++i) {
      GameObject* b = GameObject::Find("Building_" + std::to_string(i));
      if (b == nullptr) return std::nullopt;
      const auto* box = b->GetComponent<BoxCollider>();
      if (box == nullptr) continue;
      const Bounds wall = box->bounds();
      const Vector3 c = wall.center;
      const Vector3 face = c + normal * glm::dot(wall.extents, glm::abs(normal));
      const float chest = wall.min().y + 1.2f;
      const Vector3 out = Vector3(face.x, chest, face.z) + normal * clear;
      // Nothing between the wall and the camera behind him, and flat ground under his whole footprint.
      const float behind = clear + kCameraRoom;
      RaycastHit back;
      if (!Physics::Raycast(out + normal * kCameraRoom, -normal, back, behind + 0.1f) ||
          back.transform() != b->transform())
        continue;
      if (!FlatGround(out, wall.min().y)) continue;
      RaycastHit ground;
      Physics::Raycast(out, Vector3(0, -1, 0), ground, 3);
      WallSpot spot;
      spot.building = b;
      spot.normal = normal;
      spot.wallPoint = back.point;
      spot.stand = ground.point + Vector3(0, 1.0f, 0);
      spot.top = wall.max().y;
      return spot;
    }
  }

  // Ground within 0.3 m of `height` under a square of 2 m around the point, and nothing solid round him.
  static bool FlatGround(const Vector3& at, float height) {
    for (float dx : {-1.0f, 0.0f, 1.0f}) {
      for (float dz : {-1.0f, 0.0f, 1.0f}) {
        RaycastHit ground;
        if (!Physics::Raycast(at + Vector3(dx, 0, dz), Vector3(0, -1, 0), ground, 3)) return false;
        if (std::abs(ground.point.y - height) > 0.3f) return false;
      }
    }
    // A ray that starts inside a building does not see it: look for one round him.
    for (Collider* c : Physics::OverlapSphere(Vector3(at.x, height + 1.1f, at.z), 0.8f)) {
      if (!c->isTrigger()) return false;
    }
    return true;
  }

  // The hero on the spot, facing the wall, and the camera behind him looking `pitch` degrees up at it.
  void StandFacing(const WallSpot& spot, float pitch) {
    const Vector3 facing = -spot.normal;
    const float yaw = glm::degrees(std::atan2(facing.x, facing.z));
    hero->transform()->SetPositionAndRotation(spot.stand, Quat::Euler(0, yaw, 0));
    Aim(yaw, pitch);
    Frames(40);  // he lands, the camera swings round and settles
  }
  void Aim(float yaw, float pitch) {
    camera->x = camera->xSmooth = yaw;
    camera->y = camera->ySmooth = -pitch;
  }
  // The screen centre on the point: the camera moves as it turns, so it is aimed twice.
  void AimAt(const Vector3& point) {
    for (int pass = 0; pass < 2; ++pass) {
      const Vector3 d = point - camera->transform()->position();
      Aim(glm::degrees(std::atan2(d.x, d.z)), glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z))));
      Frames(20);
    }
  }
  // Frames until the condition holds, at most `limit`; the number of frames run.
  template <class Condition>
  int RunUntil(Condition done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      Frames(1);
    }
    return limit;
  }

  void Press(const char* key) { Play(std::string("0 key down ") + key + "\n0.05 key up " + key + "\n"); }

  RopeThrowController* rope = nullptr;
  PlayerCamera* camera = nullptr;
};

}  // namespace tc::test
