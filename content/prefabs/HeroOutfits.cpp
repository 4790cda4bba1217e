/*
 * Turns the catalogue's characters into outfit colours for the rig, then hands the models built
 * from them to the outfit controller.
 */
#include "content/prefabs/HeroOutfits.h"

#include <algorithm>

#include "content/Catalogue.h"
#include "engine/core/GameObject.h"
#include "game/player/CharaterUpgradeController.h"

namespace tc {

HumanoidRigOptions OutfitsOfTheCharacters() {
  HumanoidRigOptions options;
  const std::vector<CatalogueCharacter>& characters = Catalogue::Get().characters;
  if (characters.empty()) return options;  // the rig's own single outfit
  // The default entries must go first, or they would take index 0 and shift every character's
  // number by one.
  options.skins.clear();
  options.shirts.clear();
  options.trousers.clear();
  for (const CatalogueCharacter& c : characters) {
    options.skins.push_back(c.skin);
    options.shirts.push_back(c.shirt);
    options.trousers.push_back(c.trousers);
  }
  return options;
}

void AddOutfits(GameObject* hero, const HumanoidRig& rig) {
  auto* outfit = hero->AddComponent<CharaterUpgradeController>();
  for (GameObject* m : rig.skins) outfit->skins.emplace_back(m);
  for (GameObject* m : rig.shirts) outfit->shirts.emplace_back(m);
  for (GameObject* m : rig.trousers) outfit->pents.emplace_back(m);
  // Called last, once the three lists it dresses him from are filled.
  outfit->UpdateCloth();
}

std::vector<GameObject*> HeroPerCharacter(GameObject* hero) {
  // Five characters give five pointers to the same hero, and an empty catalogue still gives one.
  return std::vector<GameObject*>(std::max<size_t>(1, Catalogue::Get().characters.size()), hero);
}

}  // namespace tc
