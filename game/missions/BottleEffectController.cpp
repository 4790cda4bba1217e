#include "game/missions/BottleEffectController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/GlobalConstant.h"

namespace tc {

void BottleEffectController::BottleBlast() {
  using G = GlobalConstant;
  // Removal waits for the frame's end: a second ray in the same frame must not count it twice.
  if (blasted_) return;
  blasted_ = true;
  G::totalKill += 1;
  if (paticleEffect) {
    paticleEffect->SetActive(true);
    paticleEffect->transform()->SetParent(nullptr, true);
    Destroy(paticleEffect.Get(), kEffectTime);
  }
  if (G::totalKill >= G::targetKill) G::isGameSuccess = true;
  Destroy(gameObject());
}

}  // namespace tc
