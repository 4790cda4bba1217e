#pragma once
// The hero's gun input, each frame: while fire is held one fire attempt of the current gun; while it is
// not, the first-shot delay is armed again, so every burst starts with it. A press of the switch input
// moves to the next owned gun, once per press however long it is held. In the touch mode both buttons
// count only in shoot control; the keyboard's fire and switch keys work in either control.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class GunController;

class GunHandler : public Behaviour {
  TC_COMPONENT(GunHandler)

 public:
  Ref<GunController> controller;  // the hero's guns; taken from this object on creation when not set

  void Start() override;
  void Update() override;
};

}  // namespace tc
