/*
 * Checks the rig that HumanoidRig::Build creates below a character: the parent and name of its
 * bones, its size and proportions, and its outfit and jet pack options. Sizes are taken from the
 * bone boxes and bone positions in world space, so offsets along the whole parent chain count. The
 * fixture supplies only an empty character; each test builds its own rig, some of them a second
 * one under another object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/characters/HumanoidBone.h"
#include "content/characters/HumanoidRig.h"
#include "engine/anim/BoneShape.h"
#include "engine/anim/OutfitVariant.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class HumanoidRigTest : public EngineTest {
 protected:
  HumanoidRigTest() { character = GameObject::Create("character"); }

  // Lowest and highest world y of every bone box below the character.
  std::pair<float, float> VerticalExtent() const {
    // The infinite starts let the first corner set both ends. With no shapes at all they are
    // returned unchanged, and the height checks fail.
    float low = kInfinity;
    float high = -kInfinity;
    for (const BoneShape* shape : character->GetComponentsInChildren<BoneShape>()) {
      for (int corner = 0; corner < 8; ++corner) {
        // The corner's three bits choose the side on each axis: corner 0 is the minimum on all
        // three, corner 7 the maximum. Half the size is used because the box extends equally to
        // both sides of its center.
        const Vector3 local = shape->center + 0.5f * Vector3((corner & 1 ? 1 : -1) * shape->size.x,
                                                             (corner & 2 ? 1 : -1) * shape->size.y,
                                                             (corner & 4 ? 1 : -1) * shape->size.z);
        const float y = shape->transform()->TransformPoint(local).y;
        low = std::min(low, y);
        high = std::max(high, y);
      }
    }
    return {low, high};
  }

  GameObject* character = nullptr;
};

TEST_F(HumanoidRigTest, BuildsEveryBoneUnderItsParent) {
  const HumanoidRig rig = HumanoidRig::Build(character->transform());
  struct Link {
    HumanoidBone bone;
    const char* parent;
  };
  const Link links[] = {
      {HumanoidBone::Hips, "character"},
      {HumanoidBone::Spine, "Hips"},
      {HumanoidBone::Chest, "Spine"},
      {HumanoidBone::Neck, "Chest"},
      {HumanoidBone::Head, "Neck"},
      {HumanoidBone::LeftUpperArm, "Chest"},
      {HumanoidBone::LeftLowerArm, "LeftUpperArm"},
      {HumanoidBone::LeftHand, "LeftLowerArm"},
      {HumanoidBone::RightUpperArm, "Chest"},
      {HumanoidBone::RightLowerArm, "RightUpperArm"},
      {HumanoidBone::RightHand, "RightLowerArm"},
      {HumanoidBone::LeftUpperLeg, "Hips"},
      {HumanoidBone::LeftLowerLeg, "LeftUpperLeg"},
      {HumanoidBone::LeftFoot, "LeftLowerLeg"},
      {HumanoidBone::RightUpperLeg, "Hips"},
      {HumanoidBone::RightLowerLeg, "RightUpperLeg"},
      {HumanoidBone::RightFoot, "RightLowerLeg"},
  };
  // Ties the table to the bone count, so that a bone added to the rig without a row here fails the
  // test.
  ASSERT_EQ(std::size(links), static_cast<size_t>(kHumanoidBoneCount));
  for (const Link& link : links) {
    Transform* bone = rig.bone(link.bone);
    ASSERT_NE(bone, nullptr);
    SCOPED_TRACE(bone->gameObject()->name());
    // The names are part of the contract: a Skeleton is bound to the rig by this same list, so
    // each object's name must equal the entry at its bone's index.
    EXPECT_EQ(bone->gameObject()->name(), HumanoidBoneNames()[static_cast<size_t>(BoneIndex(link.bone))]);
    EXPECT_EQ(bone->parent()->gameObject()->name(), link.parent);
  }
  // Left limbs on the character's left (-x), and every bone drawn with a material of the outfit.
  EXPECT_LT(rig.bone(HumanoidBone::LeftHand)->position().x, 0);
  EXPECT_GT(rig.bone(HumanoidBone::RightFoot)->position().x, 0);
  const std::set<std::string> materials{"skin", "shirt", "trousers", "shoes"};
  const auto shapes = character->GetComponentsInChildren<BoneShape>();
  // One box per bone is expected, no more and no fewer.
  EXPECT_EQ(shapes.size(), static_cast<size_t>(kHumanoidBoneCount));
  for (const BoneShape* shape : shapes) EXPECT_TRUE(materials.count(shape->material)) << shape->material;
}

TEST_F(HumanoidRigTest, StandsAboutOnePointEightMetresTallOnTheCharactersOrigin) {
  // An origin away from zero shows that the rig is built relative to its character: soles at y = 2
  // and a crown near 3.8.
  character->transform()->SetPosition({3, 2, -1});
  HumanoidRig::Build(character->transform());
  const auto [low, high] = VerticalExtent();
  EXPECT_NEAR(low, 2.0f, 0.005f);         // soles on the origin
  EXPECT_NEAR(high - low, 1.80f, 0.02f);  // crown of the head
  // Proportions a viewer reads as adult: hips at about half the height, shoulders at about four fifths.
  const HumanoidRig rig = HumanoidRig::Build(GameObject::Create("other")->transform());
  // With this rig at height 0, world y is the height above the soles. The tolerance allows a hip
  // joint from about 0.85 to 0.95 m; the shoulder below may lie between about 1.40 and 1.51 m.
  EXPECT_NEAR(rig.bone(HumanoidBone::LeftUpperLeg)->position().y / 1.8f, 0.5f, 0.03f);
  EXPECT_NEAR(rig.bone(HumanoidBone::LeftUpperArm)->position().y / 1.8f, 0.81f, 0.03f);
}

TEST_F(HumanoidRigTest, ShowsTheFirstOutfitOfEachSlotAndKeepsTheOthersForSwitching) {
  HumanoidRigOptions options;
  options.shirts = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  options.trousers = {{0.1f, 0.1f, 0.1f, 1}, {0.5f, 0.4f, 0.3f, 1}};
  const HumanoidRig rig = HumanoidRig::Build(character->transform(), options);
  ASSERT_EQ(rig.shirts.size(), 3u);
  ASSERT_EQ(rig.trousers.size(), 2u);
  // No skins were set in the options, yet the rig still has one from the defaults.
  ASSERT_EQ(rig.skins.size(), 1u);
  for (size_t i = 0; i < rig.shirts.size(); ++i) {
    // Exactly the first shirt is switched on. The others exist but stay inactive, in the order of
    // the options, so an index into the options also selects the object.
    EXPECT_EQ(rig.shirts[i]->activeSelf(), i == 0);
    const auto* variant = rig.shirts[i]->GetComponent<OutfitVariant>();
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->slot, "shirt");
    EXPECT_EQ(variant->color, options.shirts[i]);
  }
  EXPECT_EQ(rig.trousers[1]->GetComponent<OutfitVariant>()->slot, "trousers");
  EXPECT_EQ(rig.jetPack, nullptr);
  // The same options are reused with one change, so the jet pack can only come from this flag.
  options.jetPack = true;
  const HumanoidRig hero = HumanoidRig::Build(GameObject::Create("hero")->transform(), options);
  ASSERT_NE(hero.jetPack, nullptr);
  // Hanging from the chest, the pack follows the torso in every pose.
  EXPECT_EQ(hero.jetPack->transform()->parent(), hero.bone(HumanoidBone::Chest));
  EXPECT_NE(hero.jetPack->transform()->Find("LeftFlap"), nullptr);
  EXPECT_NE(hero.jetPack->transform()->Find("RightFlap"), nullptr);
}

}  // namespace
}  // namespace tc::test
