#pragma once
// Dresses the hero in the skin, shirt and trousers whose numbers the saved data holds ("selectedSkine",
// "selectedShirt", "selectedPent"; absent numbers dress 0, 0, 0): one model of each list is shown, every
// other hidden. A number beyond its list (a save from a larger catalogue) hides the whole list, and the
// hero wears that slot's default colour.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class GameObject;

class CharaterUpgradeController : public Behaviour {
  TC_COMPONENT(CharaterUpgradeController)

 public:
  std::vector<Ref<GameObject>> skins;   // one body model per skin number
  std::vector<Ref<GameObject>> shirts;  // one per shirt number
  std::vector<Ref<GameObject>> pents;   // one trousers model per trousers number

  void UpdateCloth();
};

}  // namespace tc
