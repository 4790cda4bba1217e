#include "content/characters/JetPack.h"

#include "engine/anim/BoneShape.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

namespace tc {
namespace {

// Fold of both flaps, 0 spread .. 1 folded. A left flap points along -X, so folding it down is a positive
// turn about +Z; the right one mirrors it.
void Fold(Pose& pose, float amount) {
  pose.rotations[1] = Quat::AngleAxis(JetPack::kFoldedDegrees * amount, Vec3::Forward());
  pose.rotations[2] = Quat::AngleAxis(-JetPack::kFoldedDegrees * amount, Vec3::Forward());
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

AnimationClip Clip(const char* name, float length, bool loop, void (*sample)(float, Pose&)) {
  AnimationClip clip;
  clip.name = name;
  clip.length = length;
  clip.loop = loop;
  clip.sample = sample;
  return clip;
}

}  // namespace

GameObject* JetPack::Build(Transform* chest) {
  GameObject* pack = GameObject::Create("JetPack", chest);
  pack->transform()->SetLocalPosition({0, 0.14f, -0.17f});
  pack->AddComponent<BoneShape>(Vector3(0.26f, 0.34f, 0.12f), Vector3(0, 0, 0), "gear");
  for (float side : {-1.0f, 1.0f}) {
    GameObject* flap = GameObject::Create(side < 0 ? "LeftFlap" : "RightFlap", pack->transform());
    flap->transform()->SetLocalPosition({side * 0.12f, 0.12f, 0});
    // Short stub wings: spread, they stay within the shoulders' width so they read as a pack, not a bar.
    flap->AddComponent<BoneShape>(Vector3(0.22f, 0.035f, 0.12f), Vector3(side * 0.11f, 0, 0), "gear");
  }
  return pack;
}

std::shared_ptr<const ClipLibrary> JetPack::Clips() {
  static const std::shared_ptr<const ClipLibrary> library = [] {
    auto lib = std::make_shared<ClipLibrary>("jetpack",
                                             std::vector<std::string>{"JetPack", "LeftFlap", "RightFlap"});
    // The fold takes about as long as the hero's hand takes to reach the car door (0.6 s), so the flaps
    // are down before he ducks into the car; the holds are long, quiet loops.
    lib->Add(Clip("jet open", 2.0f, true, [](float, Pose& pose) { Fold(pose, 0); }));
    lib->Add(Clip("jet closed", 2.0f, true, [](float, Pose& pose) { Fold(pose, 1); }));
    lib->Add(Clip("jet closing", 0.6f, false, [](float t, Pose& pose) { Fold(pose, Smooth(t)); }));
    lib->Add(Clip("jet opening", 0.6f, false, [](float t, Pose& pose) { Fold(pose, 1 - Smooth(t)); }));
    return lib;
  }();
  return library;
}

}  // namespace tc
