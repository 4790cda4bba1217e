#pragma once
// Small worlds for navigation tests: a ground slab whose top is y = 0, boxes standing on it, agents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "tests/support/EngineTest.h"

namespace tc::test {

struct Footprint {
  float minX, maxX, minZ, maxZ;  // m
  // m from p to the footprint in the ground plane; 0 inside.
  float Distance(const Vector3& p) const {
    const float dx = std::max({minX - p.x, 0.0f, p.x - maxX});
    const float dz = std::max({minZ - p.z, 0.0f, p.z - maxZ});
    return std::hypot(dx, dz);
  }
};

class NavWorld : public EngineTest {
 protected:
  // A box of size (m) centred at centre.
  GameObject* AddBox(const Vector3& centre, const Vector3& size, int area = kNavAreaWalkable, float yaw = 0) {
    GameObject* o = GameObject::Create("box");
    o->transform()->SetPosition(centre);
    o->transform()->SetRotation(Quat::Euler(0, yaw, 0));
    auto* source = o->AddComponent<NavMeshSource>();
    source->SetBox(Vector3(0, 0, 0), size);
    source->SetArea(area);
    return o;
  }
  // Walkable ground from (x0, z0) to (x1, z1), top at y = 0.
  void AddGround(float x0, float z0, float x1, float z1, int area = kNavAreaWalkable) {
    AddBox(Vector3((x0 + x1) * 0.5f, -0.5f, (z0 + z1) * 0.5f), Vector3(x1 - x0, 1, z1 - z0), area);
  }
  // A building standing on the ground: not walkable, 10 m tall.
  Footprint AddBuilding(float x0, float z0, float x1, float z1) {
    AddBox(Vector3((x0 + x1) * 0.5f, 5, (z0 + z1) * 0.5f), Vector3(x1 - x0, 10, z1 - z0),
           kNavAreaNotWalkable);
    return {x0, x1, z0, z1};
  }
  NavMeshAgent* AddAgent(const Vector3& at) {
    GameObject* o = GameObject::Create("agent");
    o->transform()->SetPosition(at);
    return o->AddComponent<NavMeshAgent>();
  }
  // Frames of 1/60 s until done() or maxFrames; true when done() held.
  bool FramesUntil(const std::function<bool()>& done, int maxFrames = 1200) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine.Frame(1.0f / 60.0f);
    }
    return done();
  }
};

inline float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace tc::test
