#pragma once
// Sits on a small trigger volume at the hero's feet and says whether they stand in shallow water, so the
// motor's footsteps splash. It also hands the swimming flag to the footsteps, which go quiet in water.
#include "engine/core/Behaviour.h"

namespace tc {

class FootStepController : public Behaviour {
  TC_COMPONENT(FootStepController)

 public:
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void PassFlagsToFootsteps() const;
};

}  // namespace tc
