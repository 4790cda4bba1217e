#pragma once
// Animates the surface walker's figure with the hero's animator, since its controller moves it and
// animates nothing: Forward and Turn from the two axes the controller reads, OnGround while it stands on a
// face (not while it flies to a wall), and Jump from its speed along its own up, so it idles, walks, turns
// and takes the airborne pose the way the people on the square do. Rolling round an edge loses the ground
// for a few frames; the walk holds through such gaps (groundGrace).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class Animator;
class QM_CharController;

class WorkshopWalkerAnimation : public Behaviour {
  TC_COMPONENT(WorkshopWalkerAnimation)

 public:
  Ref<QM_CharController> walker;
  Ref<Animator> figure;
  float walkForward = 0.5f;   // the animator's Forward at full walk axis: its walk, not its run
  float groundGrace = 0.25f;  // s off the ground before the airborne pose

  void Update() override;

 private:
  float offGround_ = 0;  // s since it last stood on a face
};

}  // namespace tc
