#pragma once
// Every clip of the humanoid rig, by name: the clip table. HumanoidClips.cpp lists each clip with its
// length, whether it loops, its root motion, and why it is as long as it is; the vehicle clips are timed so
// that the normalised-time thresholds of the car, bike and passenger sequences fall on the moments they
// stand for (a hand on the door handle, a leg over the saddle).
#include <memory>

namespace tc {

class ClipLibrary;

class HumanoidClips {
 public:
  static std::shared_ptr<const ClipLibrary> Library();
};

}  // namespace tc
