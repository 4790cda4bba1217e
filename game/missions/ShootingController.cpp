/*
 * Start takes the main camera's transform as the spawn point, and Update throws one bullet per key
 * press from wherever that transform then stands.
 */
#include "game/missions/ShootingController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace tc {

void ShootingController::Start() {
  if (Camera* main = Camera::main()) bulletSpawn = main->transform();
}

void ShootingController::Update() {
  if (!Input::GetKeyDown(KeyCode::F) || !bulletTemplate || !bulletSpawn) return;
  GameObject* bullet = Instantiate(bulletTemplate.Get(), bulletSpawn->position(), bulletSpawn->rotation());
  // Switching the copy on here lets the template itself stay inactive in the scene.
  bullet->SetActive(true);
  if (auto* body = bullet->GetComponent<Rigidbody>()) {
    body->SetVelocity(Quat::Rotate(bullet->transform()->rotation(), Vector3(0, 0, speed)));
  }
  Destroy(bullet, kBulletLifetime);
}

}  // namespace tc
