#pragma once
// The clips made for one rig, found by name, and the rig's bone list that numbers the bones of their poses.
// Bone 0 is the root bone: the only one whose position a pose moves. Controllers keep their library alive
// (they hold it shared) and point into it, so clips are never removed.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace tc {

class ClipLibrary {
 public:
  ClipLibrary(std::string rigName, std::vector<std::string> boneNames);

  const std::string& rigName() const { return rigName_; }
  const std::vector<std::string>& boneNames() const { return boneNames_; }
  int FindBone(std::string_view name) const;  // -1 when the rig has no such bone

  // False (and an error line) for a second clip of the same name, a length that is not positive or a clip
  // without a sampling function; the library keeps what it had.
  bool Add(AnimationClip clip);
  const AnimationClip* Find(std::string_view name) const;  // null when unknown
  const std::deque<AnimationClip>& clips() const { return clips_; }

 private:
  std::string rigName_;
  std::vector<std::string> boneNames_;
  std::deque<AnimationClip> clips_;  // a deque keeps addresses stable as clips are added
};

}  // namespace tc
