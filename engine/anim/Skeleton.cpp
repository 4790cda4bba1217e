/*
 * Looks bones up by name once, in Bind, and then writes poses through the stored references in
 * Apply. The vectors run in parallel: index i means the same bone in the name list, the rest
 * placement and the pose. A bone that was not found therefore keeps its slot as a null reference.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

namespace tc {
namespace {

Transform* FindBelow(Transform* t, const std::string& name) {
  if (t->gameObject()->name() == name) return t;
  for (int i = 0; i < t->childCount(); ++i) {
    if (Transform* found = FindBelow(t->GetChild(i), name)) return found;
  }
  return nullptr;
}

}  // namespace

void Skeleton::Bind(Transform* root, const std::vector<std::string>& boneNames) {
  Clear();
  if (!root) return;
  std::string missing;
  bones_.reserve(boneNames.size());
  for (const std::string& name : boneNames) {
    Transform* t = FindBelow(root, name);
    bones_.emplace_back(t);
    restPositions_.push_back(t ? t->localPosition() : Vec3::Zero());
    restRotations_.push_back(t ? t->localRotation() : Quat::Identity());
    if (!t) missing += (missing.empty() ? "" : ", ") + name;
  }
  if (!missing.empty()) {
    Log::Warning("skeleton of '", root->gameObject()->name(), "': no bone named ", missing,
                 "; those bones are not posed");
  }
  bound_ = true;
}

void Skeleton::Clear() {
  bones_.clear();
  restPositions_.clear();
  restRotations_.clear();
  bound_ = false;
}

Transform* Skeleton::bone(int index) const {
  if (index < 0 || index >= boneCount()) return nullptr;
  return bones_[static_cast<size_t>(index)].Get();
}

int Skeleton::foundCount() const {
  int n = 0;
  for (const auto& b : bones_) n += b ? 1 : 0;
  return n;
}

void Skeleton::Apply(const Pose& pose) const {
  // The shorter list decides: with 20 bones and 15 rotations, bones 15 to 19 are not touched.
  const size_t n = std::min(bones_.size(), pose.rotations.size());
  for (size_t i = 0; i < n; ++i) {
    Transform* t = bones_[i].Get();
    if (!t) continue;
    // Starting from the stored rest rather than the current rotation keeps repeated calls from
    // adding up. The pose is the right-hand factor, so it turns the bone within its rest frame.
    t->SetLocalRotation(restRotations_[i] * pose.rotations[i]);
    if (i == 0) t->SetLocalPosition(restPositions_[0] + pose.rootOffset);
  }
}

}  // namespace tc
