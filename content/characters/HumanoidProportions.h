#pragma once
// Proportions of the humanoid rig: a 1.80 m adult standing with his feet at y = 0 of the character. Joint
// offsets are from the parent bone (metres, rest rotations all identity); limbs hang along -Y. The clips
// read the leg lengths to keep the feet on the ground, so the rig and its clips share one set of numbers.
#include "engine/math/MathTypes.h"

namespace tc::HumanoidProportions {

inline constexpr float kHeight = 1.80f;  // m, crown of the head above the soles

inline constexpr Vector3 kHips{0, 0.96f, 0};   // pelvis above the character's origin
inline constexpr Vector3 kSpine{0, 0.10f, 0};  // from the hips
inline constexpr Vector3 kChest{0, 0.18f, 0};  // from the spine
inline constexpr Vector3 kNeck{0, 0.26f, 0};   // from the chest
inline constexpr Vector3 kHead{0, 0.08f, 0};   // from the neck
inline constexpr float kShoulderX = 0.19f;     // m either side of the chest's centre line
inline constexpr float kShoulderY = 0.22f;     // m above the chest bone
inline constexpr float kUpperArm = 0.29f;      // m, shoulder to elbow
inline constexpr float kLowerArm = 0.26f;      // m, elbow to wrist
inline constexpr float kHand = 0.18f;          // m, wrist to fingertips
inline constexpr float kHipX = 0.095f;         // m either side of the pelvis centre
inline constexpr float kHipY = -0.06f;         // m, hip joints below the hips bone
inline constexpr float kUpperLeg = 0.42f;      // m, hip to knee
inline constexpr float kLowerLeg = 0.41f;      // m, knee to ankle
inline constexpr float kAnkleHeight = 0.07f;   // m, ankle above the sole
inline constexpr float kHeelBack = 0.07f;      // m, heel behind the ankle
inline constexpr float kToeFront = 0.19f;      // m, toes ahead of the ankle
inline constexpr float kFootWidth = 0.10f;     // m

}  // namespace tc::HumanoidProportions
