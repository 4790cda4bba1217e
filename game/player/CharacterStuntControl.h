#pragma once
// A character that plays a scripted stunt: each operation fires one trigger of its animator, and the
// animator's own events call them in turn (run, turn right, run out of the turn, land, idle), so the
// sequence needs no code to drive it. Land hides the effect shown during the stunt; ActiveOther swaps the
// character for the objects of other (with none, it stays).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class Animator;
class GameObject;

class CharacterStuntControl : public Behaviour {
  TC_COMPONENT(CharacterStuntControl)

 public:
  CharacterStuntControl();

  Ref<Animator> anim;
  std::vector<Ref<GameObject>> other;  // shown, and the stunt character hidden, by ActiveOther
  Ref<GameObject> particle;            // the effect shown during the stunt

  void RightTurn();
  void RightTurnOff();
  void Land();
  void Idle();
  void Run();
  void ActiveOther();

 private:
  void Fire(const char* trigger);
};

}  // namespace tc
