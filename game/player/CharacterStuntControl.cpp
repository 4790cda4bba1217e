/*
 * Offers the steps of a stunt by name and turns them into animator triggers, except for
 * ActiveOther, which swaps objects instead.
 */
#include "game/player/CharacterStuntControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace tc {

// Animation events reach the steps through these strings, so a new or renamed step needs its entry
// here too.
CharacterStuntControl::CharacterStuntControl() {
  RegisterMethod("RightTurn", &CharacterStuntControl::RightTurn);
  RegisterMethod("RightTurnOff", &CharacterStuntControl::RightTurnOff);
  RegisterMethod("Land", &CharacterStuntControl::Land);
  RegisterMethod("Idle", &CharacterStuntControl::Idle);
  RegisterMethod("Run", &CharacterStuntControl::Run);
  RegisterMethod("ActiveOther", &CharacterStuntControl::ActiveOther);
}

void CharacterStuntControl::Fire(const char* trigger) {
  if (Animator* a = anim.Get()) a->SetTrigger(trigger);
}

void CharacterStuntControl::RightTurn() { Fire("RightTurn"); }
void CharacterStuntControl::RightTurnOff() { Fire("RightTurnOff"); }
void CharacterStuntControl::Idle() { Fire("Idle"); }
void CharacterStuntControl::Run() { Fire("Run"); }

void CharacterStuntControl::Land() {
  if (particle) particle->SetActive(false);
  Fire("Land");
}

// Only a non-empty entry sets swapped, so a list of nothing but empty references also leaves the
// character visible instead of hiding him with no replacement.
void CharacterStuntControl::ActiveOther() {
  bool swapped = false;
  for (const Ref<GameObject>& o : other) {
    if (!o) continue;
    o->SetActive(true);
    swapped = true;
  }
  if (swapped) gameObject()->SetActive(false);
}

}  // namespace tc
