/*
 * Stores a rig's clips and looks up clips and bones by name with a linear search. Add uses Find to
 * keep names unique, so a lookup has at most one match.
 */
#include "engine/anim/ClipLibrary.h"

#include "engine/core/Log.h"

namespace tc {

ClipLibrary::ClipLibrary(std::string rigName, std::vector<std::string> boneNames)
    : rigName_(std::move(rigName)), boneNames_(std::move(boneNames)) {}

// The index is the bone's number in poses; for a repeated name the first one counts.
int ClipLibrary::FindBone(std::string_view name) const {
  for (size_t i = 0; i < boneNames_.size(); ++i) {
    if (boneNames_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

bool ClipLibrary::Add(AnimationClip clip) {
  if (Find(clip.name)) {
    Log::Error("clip library '", rigName_, "': a second clip named '", clip.name, "' was not added");
    return false;
  }
  // Written as a negation so that a NaN length is refused too.
  if (!(clip.length > 0) || !clip.sample) {
    Log::Error("clip library '", rigName_, "': clip '", clip.name,
               "' needs a positive length and a sampling function; not added");
    return false;
  }
  clips_.push_back(std::move(clip));
  return true;
}

const AnimationClip* ClipLibrary::Find(std::string_view name) const {
  for (const AnimationClip& clip : clips_) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

}  // namespace tc
