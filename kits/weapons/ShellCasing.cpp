/*
 * Moves the case once per frame: gravity alters the velocity first, the new velocity moves it,
 * then a local turn tumbles it.
 */
#include "kits/weapons/ShellCasing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

namespace tc {

void ShellCasing::Update() {
  const float dt = Time::deltaTime();
  velocity_.y -= gravity * dt;
  transform()->SetPosition(transform()->position() + velocity_ * dt);
  transform()->SetRotation(transform()->rotation() * Quat::Euler(spin * dt, 0, spin * 0.5f * dt));
}

}  // namespace tc
