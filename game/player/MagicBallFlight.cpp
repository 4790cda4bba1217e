/*
 * Moves the object forward each frame until its flight time is used up, then swaps glow for burst
 * once.
 */
#include "game/player/MagicBallFlight.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace tc {

void MagicBallFlight::Update() {
  if (hasBurst()) return;
  // Cutting the last step short keeps the range at 24 m by default, whatever the frame rate.
  const float dt = std::min(Time::deltaTime(), flightTime - flown_);
  flown_ += dt;
  Transform* t = transform();
  t->SetPosition(t->position() + t->forward() * (speed * dt));
  if (!hasBurst()) return;
  for (const Ref<ParticleSystem>& system : glow) {
    if (ParticleSystem* s = system.Get()) s->Stop();
  }
  if (GameObject* b = burst.Get()) b->SetActive(true);
}

}  // namespace tc
