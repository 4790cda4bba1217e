#pragma once
// Footstep sounds of a walking character: a land list and a water list of clips, one of which plays per
// step. The character motor decides when a step falls (its step cycle) and whether the character is
// grounded; game code says whether the feet are in shallow water or the character swims.
//
// Pick rule: with more than one clip, a step plays a clip from slot 1 onward and then swaps it into slot 0,
// so the same clip never plays twice in a row. One clip plays every time; an empty list is silent.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace tc {

class AudioClip;
class AudioSource;

class FootstepSounds : public Behaviour {
  TC_COMPONENT(FootstepSounds)

 public:
  std::vector<std::shared_ptr<AudioClip>> landClips;
  std::vector<std::shared_ptr<AudioClip>> waterClips;
  float stepInterval = 0.5f;  // m of step cycle between two steps (the cycle counts move length × s)
  float volume = 1;           // 0..1
  bool footstepsOn = true;
  // Set by game code: feet in a shallow-water volume, and swimming (no steps at all).
  bool walkOnWater = false;
  bool swimming = false;

  // Advances the step cycle by stride (move length × step time) and plays a step when it passes the next
  // mark. grounded: the character stands on something (water steps ignore it).
  void AdvanceCycle(float stride, bool grounded);
  // Plays one step now by the land/water rule; returns the clip played, or null when silent.
  std::shared_ptr<AudioClip> PlayStep(bool grounded);
  // The clip of the last step that sounded.
  const std::shared_ptr<AudioClip>& lastClip() const { return lastClip_; }

  // The no-repeat pick on a list; reorders it. Null for an empty list.
  static std::shared_ptr<AudioClip> PickFrom(std::vector<std::shared_ptr<AudioClip>>& clips);

 private:
  float stepCycle_ = 0;  // accumulated stride
  float nextStep_ = 0;   // stride mark of the next step
  std::shared_ptr<AudioClip> lastClip_;
};

}  // namespace tc
