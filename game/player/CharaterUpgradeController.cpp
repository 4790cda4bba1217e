/*
 * Dresses each slot by walking its list and switching every model on or off by its index.
 */
#include "game/player/CharaterUpgradeController.h"

#include "engine/core/GameObject.h"
#include "game/core/Data.h"

namespace tc {
namespace {

// Number 1 of three models shows index 1 and hides 0 and 2; a negative number matches none.
void ShowOne(const std::vector<Ref<GameObject>>& models, int number) {
  for (size_t i = 0; i < models.size(); ++i) {
    if (models[i]) models[i]->SetActive(static_cast<int>(i) == number);
  }
}

}  // namespace

void CharaterUpgradeController::UpdateCloth() {
  const Data& data = Data::Instance();
  ShowOne(skins, data.GetSelectedSkin());
  ShowOne(shirts, data.GetSelectedShirts());
  ShowOne(pents, data.GetSelectedPents());
}

}  // namespace tc
