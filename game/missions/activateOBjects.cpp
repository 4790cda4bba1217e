/*
 * Two sequences run side by side: the timed show, from Start through ShowUp to the coroutine Show,
 * and the watch in Update, which reacts to isGameSuccess and isAlive.
 */
#include "game/missions/activateOBjects.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GlobalConstant.h"

namespace tc {

namespace {
using G = GlobalConstant;
}  // namespace

activateOBjects::activateOBjects() {
  RegisterMethod("ShowUp", &activateOBjects::ShowUp);
  RegisterMethod("ShowMissionFail", &activateOBjects::ShowMissionFail);
}

void activateOBjects::Start() { Invoke("ShowUp", kStartDelay); }

void activateOBjects::ShowUp() { StartCoroutine(Show()); }

Routine activateOBjects::Show() {
  co_await WaitForSeconds{kEffectDelay};
  for (const Ref<GameObject>& e : effect) {
    if (e) e->SetActive(true);
  }
  // This wait counts from the effects, so the melons appear 2 + 1 + 0.5 = 3.5 s after Start.
  co_await WaitForSeconds{kMelonDelay};
  for (const Ref<GameObject>& melon : WatermelonObjects) {
    if (melon) melon->SetActive(true);
  }
}

void activateOBjects::ShowMissionFail() {
  if (Missionfail) Missionfail->SetActive(true);
  // Shown and nothing more, the level would go on and could still be won with the man shot dead.
  if (!G::isGameSuccess) G::isGameOver = true;
}

void activateOBjects::Update() {
  if (G::isGameSuccess && !isclapping) {
    if (man) man->SetBool("clap", true);
    isclapping = true;
  }
  if (isAlive) return;
  // This loop runs in each frame after the hit, so both steps test first: a melon gets one
  // Rigidbody and is detached once.
  for (const Ref<GameObject>& melon : WatermelonObjects) {
    if (!melon) continue;
    if (melon->GetComponent<Rigidbody>() == nullptr) melon->AddComponent<Rigidbody>();
    if (melon->transform()->parent() != nullptr) melon->transform()->SetParent(nullptr, true);
  }
  // Without the flag, each further frame would schedule another failure.
  if (!failScheduled_) {
    failScheduled_ = true;
    Invoke("ShowMissionFail", kFailDelay);
  }
}

}  // namespace tc
