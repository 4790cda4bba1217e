#pragma once
// A pose of a skeleton: one local rotation per bone, relative to the bone's rest rotation, and the
// displacement of the root bone (the hips of a humanoid) from its rest position. Bones are numbered by the
// rig's bone list (see ClipLibrary); a pose at rest is all identities and no displacement.
#include <cstdint>
#include <vector>

#include "engine/math/MathTypes.h"

namespace tc {

struct Pose {
  std::vector<Quaternion> rotations;  // per bone, applied after the bone's rest rotation
  Vector3 rootOffset{0, 0, 0};        // m, root bone's displacement from rest, in its parent's frame

  // Back to rest with boneCount bones; keeps the storage, so a pose reused every frame does not allocate.
  void Reset(size_t boneCount);
  size_t boneCount() const { return rotations.size(); }
};

// out = a carried toward b by weight (0 gives a, 1 gives b), per bone the short way round. out may alias a
// or b. Poses of different sizes blend over the bones both have.
void BlendPoses(const Pose& a, const Pose& b, float weight, Pose& out);

// Moves the masked bones of target toward source by weight; mask[i] != 0 selects bone i (an empty mask
// selects every bone). The root offset follows bone 0.
void OverlayPose(const Pose& source, float weight, const std::vector<uint8_t>& mask, Pose& target);

// Weighted sum of several poses, normalised at the end: the blend of a blend tree's clips.
class PoseMixer {
 public:
  void Begin(size_t boneCount);
  void Add(const Pose& pose, float weight);
  // Writes the mix into out; with nothing added, out is the rest pose.
  void Finish(Pose& out) const;

 private:
  std::vector<Quaternion> sum_;
  Vector3 offset_{0, 0, 0};
  float total_ = 0;
};

}  // namespace tc
