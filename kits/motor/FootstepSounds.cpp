/*
 * Accumulates stride until it passes a mark, then picks a clip by surface and plays it as a
 * one-shot.
 */
#include "kits/motor/FootstepSounds.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace tc {

std::shared_ptr<AudioClip> FootstepSounds::PickFrom(std::vector<std::shared_ptr<AudioClip>>& clips) {
  if (clips.empty()) return nullptr;
  // With one clip there is no slot beyond 0 to draw from.
  if (clips.size() == 1) return clips[0];
  // Slot 0 holds the clip heard last; drawing from the rest keeps it from sounding twice in a row.
  const int n = Random::Range(1, static_cast<int>(clips.size()));
  std::swap(clips[0], clips[static_cast<size_t>(n)]);
  return clips[0];
}

void FootstepSounds::AdvanceCycle(float stride, bool grounded) {
  stepCycle_ += stride;
  if (stepCycle_ <= nextStep_) return;
  // Measured from the cycle reached, not the old mark, so a long stride gives one step: at
  // interval 0.5, reaching 1.7 sets the mark to 2.2. It moves even with footsteps off, so no
  // overdue step waits.
  nextStep_ = stepCycle_ + stepInterval;
  if (footstepsOn) PlayStep(grounded);
}

std::shared_ptr<AudioClip> FootstepSounds::PlayStep(bool grounded) {
  std::vector<std::shared_ptr<AudioClip>>* list = nullptr;
  if (!swimming && walkOnWater) {
    list = &waterClips;
  } else if (!swimming && grounded) {
    list = &landClips;
  }
  if (list == nullptr) return nullptr;
  std::shared_ptr<AudioClip> clip = PickFrom(*list);
  if (!clip) return nullptr;
  lastClip_ = clip;
  if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(clip, volume);
  return clip;
}

}  // namespace tc
