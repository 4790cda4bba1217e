#pragma once
// A two-bone test rig whose clips make the pose easy to read: the "Arm" bone turns about x by an angle that
// names the clip and the time ("sweep" turns 0 -> 90 degrees over one pass), so a test can tell from one
// bone which state played and how far.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerReader.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "tests/support/EngineTest.h"

namespace tc::test {

inline AnimationClip ArmClip(std::string name, float length, bool loop, float (*degrees)(float t)) {
  AnimationClip clip;
  clip.name = std::move(name);
  clip.length = length;
  clip.loop = loop;
  clip.sample = [degrees](float t, Pose& pose) {
    pose.rotations[1] = Quat::AngleAxis(degrees(t), Vec3::Right());
  };
  return clip;
}

// Bones: 0 "Root" (moved by root offsets), 1 "Arm".
inline std::shared_ptr<const ClipLibrary> TestClips() {
  static const std::shared_ptr<const ClipLibrary> library = [] {
    auto lib = std::make_shared<ClipLibrary>("test", std::vector<std::string>{"Root", "Arm"});
    lib->Add(ArmClip("hold0", 1, false, [](float) { return 0.0f; }));
    lib->Add(ArmClip("hold90", 1, false, [](float) { return 90.0f; }));
    lib->Add(ArmClip("hold90 long", 3, false, [](float) { return 90.0f; }));
    lib->Add(ArmClip("sweep", 1, false, [](float t) { return 90 * t; }));
    lib->Add(ArmClip("cycle", 2, true, [](float t) { return 90 * t; }));
    AnimationClip walk = ArmClip("walk", 1, true, [](float) { return 0.0f; });
    walk.rootVelocity = {0, 0, 1.5f};
    lib->Add(walk);
    AnimationClip turn = ArmClip("turn", 1, true, [](float) { return 0.0f; });
    turn.rootTurnSpeed = 90;
    lib->Add(turn);
    AnimationClip crouch = ArmClip("crouch", 1, false, [](float) { return 0.0f; });
    crouch.sample = [](float, Pose& pose) { pose.rootOffset = {0, -0.5f, 0}; };
    lib->Add(crouch);
    return lib;
  }();
  return library;
}

// A second rig for a second animator on the same object: one bone "Flap".
inline std::shared_ptr<const ClipLibrary> PropClips() {
  static const std::shared_ptr<const ClipLibrary> library = [] {
    auto lib = std::make_shared<ClipLibrary>("props", std::vector<std::string>{"Flap"});
    AnimationClip open;
    open.name = "open";
    open.sample = [](float t, Pose& pose) { pose.rotations[0] = Quat::AngleAxis(60 * t, Vec3::Forward()); };
    lib->Add(open);
    return lib;
  }();
  return library;
}

// Angle of a rotation about +x in degrees, for rotations that turn about x only.
inline float AngleAboutX(const Quaternion& q) { return 2 * std::atan2(q.x, q.w) * kRad2Deg; }

class AnimatorTest : public EngineTest {
 protected:
  AnimatorTest() {
    character = GameObject::Create("character");
    root = GameObject::Create("Root", character->transform())->transform();
    arm = GameObject::Create("Arm", root)->transform();
  }

  static std::shared_ptr<const AnimatorController> Controller(
      const std::string& text, std::shared_ptr<const ClipLibrary> clips = TestClips()) {
    std::string error;
    auto controller = AnimatorControllerReader::Read(nlohmann::json::parse(text), std::move(clips), error);
    EXPECT_TRUE(controller) << error;
    return controller;
  }

  Animator* Spawn(const std::string& text) { return character->AddComponent<Animator>(Controller(text)); }

  float ArmAngle() const { return AngleAboutX(arm->localRotation()); }
  // Runs frames of 0.1 s: easy arithmetic with 1 s clips.
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kStep)), kStep); }

  static constexpr float kStep = 0.1f;
  GameObject* character = nullptr;
  Transform* root = nullptr;
  Transform* arm = nullptr;
};

}  // namespace tc::test
