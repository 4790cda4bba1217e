#pragma once
// The hero's outfits: one skin, shirt and trousers model per character of the catalogue (the store sells
// characters as outfits, by character number), and the outfit controller that shows the saved ones.
#include <vector>

#include "content/characters/HumanoidRig.h"

namespace tc {

class GameObject;

// Rig options with the catalogue's characters' colours as the outfit models, in character order.
HumanoidRigOptions OutfitsOfTheCharacters();
// Adds the CharaterUpgradeController with the rig's outfit models and dresses the hero from the saved
// numbers at once, so he enters the level in the character the player chose.
void AddOutfits(GameObject* hero, const HumanoidRig& rig);
// The playable characters by character number: the one hero for every character (at least one entry), so
// that whichever character is equipped the level has its hero.
std::vector<GameObject*> HeroPerCharacter(GameObject* hero);

}  // namespace tc
