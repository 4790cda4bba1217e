/*
 * Combines skeleton poses bone by bone. BlendPoses and OverlayPose interpolate between two poses,
 * while PoseMixer sums any number of them through Begin, then Add for each pose, then Finish.
 * Finish leaves the sums as they are.
 */
#include "engine/anim/Pose.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quat.h"

namespace tc {
namespace {

// Normalised interpolation the short way round. Cheaper than a slerp and, for the small steps between
// neighbouring key poses, indistinguishable from one.
Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float w) {
  // q and -q are the same rotation; flipping b when the dot product is negative avoids the long
  // way round.
  const float sign = Quat::Dot(a, b) < 0 ? -1.0f : 1.0f;
  const Quaternion q(a.w + (sign * b.w - a.w) * w, a.x + (sign * b.x - a.x) * w, a.y + (sign * b.y - a.y) * w,
                     a.z + (sign * b.z - a.z) * w);
  return Quat::Normalize(q);
}

}  // namespace

void Pose::Reset(size_t boneCount) {
  rotations.assign(boneCount, Quat::Identity());
  rootOffset = Vec3::Zero();
}

void BlendPoses(const Pose& a, const Pose& b, float weight, Pose& out) {
  const size_t n = std::min(a.rotations.size(), b.rotations.size());
  // Only ever grows out: bones beyond n keep what they held. When out is a or b it already has n
  // bones, so nothing is resized, and each bone is read before it is written.
  if (out.rotations.size() < n) out.rotations.resize(n, Quat::Identity());
  for (size_t i = 0; i < n; ++i) out.rotations[i] = Nlerp(a.rotations[i], b.rotations[i], weight);
  out.rootOffset = a.rootOffset + (b.rootOffset - a.rootOffset) * weight;
}

void OverlayPose(const Pose& source, float weight, const std::vector<uint8_t>& mask, Pose& target) {
  if (weight <= 0) return;
  const size_t n = std::min(source.rotations.size(), target.rotations.size());
  for (size_t i = 0; i < n; ++i) {
    // Bones beyond the end of a non-empty mask count as not selected.
    if (!mask.empty() && (i >= mask.size() || mask[i] == 0)) continue;
    target.rotations[i] = Nlerp(target.rotations[i], source.rotations[i], weight);
  }
  if (n > 0 && (mask.empty() || mask[0] != 0)) {
    target.rootOffset += (source.rootOffset - target.rootOffset) * weight;
  }
}

void PoseMixer::Begin(size_t boneCount) {
  // Zeros rather than identities, which would pull the sum toward the rest pose.
  sum_.assign(boneCount, Quaternion(0, 0, 0, 0));
  offset_ = Vec3::Zero();
  total_ = 0;
}

void PoseMixer::Add(const Pose& pose, float weight) {
  if (weight <= 0) return;
  const size_t n = std::min(sum_.size(), pose.rotations.size());
  const bool first = total_ == 0;
  for (size_t i = 0; i < n; ++i) {
    const Quaternion& q = pose.rotations[i];
    // Every addend goes to the hemisphere of the first, or opposite quaternions of one rotation cancel.
    const float sign = first || Quat::Dot(sum_[i], q) >= 0 ? weight : -weight;
    sum_[i] = Quaternion(sum_[i].w + q.w * sign, sum_[i].x + q.x * sign, sum_[i].y + q.y * sign,
                         sum_[i].z + q.z * sign);
  }
  offset_ += pose.rootOffset * weight;
  total_ += weight;
}

void PoseMixer::Finish(Pose& out) const {
  out.rotations.resize(sum_.size());
  // Without this the zero quaternions from Begin would be normalised.
  if (total_ <= 0) {
    std::fill(out.rotations.begin(), out.rotations.end(), Quat::Identity());
    out.rootOffset = Vec3::Zero();
    return;
  }
  for (size_t i = 0; i < sum_.size(); ++i) out.rotations[i] = Quat::Normalize(sum_[i]);
  // Weights need not sum to 1: offsets 0 and 0.4 with weights 1 and 3 give 1.2 / 4 = 0.3.
  // Rotations need no division, since normalising drops the scale.
  out.rootOffset = offset_ / total_;
}

}  // namespace tc
