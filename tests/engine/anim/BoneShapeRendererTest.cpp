/*
 * Checks the coloured boxes that BoneShapeRenderer puts on a character's bones. MakeCharacter
 * builds bones with shapes and a set of outfit variants and then attaches the renderer; after a
 * frame the boxes are found through their parent bones and their placement and material are
 * compared with the shape and the active variant. The colour follows whichever variant of a slot
 * is active, so switching variants needs a frame before it shows.
 */
#include <gtest/gtest.h>

#include "engine/anim/BoneShape.h"
#include "engine/anim/BoneShapeRenderer.h"
#include "engine/anim/OutfitVariant.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class BoneShapeRendererTest : public EngineTest {
 protected:
  // A character with an arm bone (shirt) and a foot bone (shoes), and two shirt variants: red shown.
  GameObject* MakeCharacter() {
    GameObject* character = GameObject::Create("Character");
    GameObject* arm = GameObject::Create("Arm", character->transform());
    arm->AddComponent<BoneShape>(Vector3(0.1f, 0.3f, 0.1f), Vector3(0, -0.15f, 0), "shirt");
    GameObject* foot = GameObject::Create("Foot", character->transform());
    foot->AddComponent<BoneShape>(Vector3(0.1f, 0.08f, 0.25f), Vector3(0, 0, 0.05f), "shoes");
    GameObject* outfits = GameObject::Create("Outfits", character->transform());
    red = GameObject::Create("Shirt 0", outfits->transform());
    red->AddComponent<OutfitVariant>("shirt", Vector4(1, 0, 0, 1));
    green = GameObject::Create("Shirt 1", outfits->transform());
    green->AddComponent<OutfitVariant>("shirt", Vector4(0, 1, 0, 1));
    green->SetActive(false);
    BoneShapeRenderer::Attach(character->transform());
    return character;
  }

  // A box is a child of its bone, so it is recognised by the name of its parent. Gives null when
  // the bone has no box.
  static MeshRenderer* BoxOf(GameObject* character, const char* bone) {
    for (MeshRenderer* r : character->GetComponentsInChildren<MeshRenderer>(true)) {
      if (r->transform()->parent()->gameObject()->name() == bone) return r;
    }
    return nullptr;
  }

  // Overwritten by each MakeCharacter, so with two characters these are the variants of the one
  // made last.
  GameObject* red = nullptr;
  GameObject* green = nullptr;
};

TEST_F(BoneShapeRendererTest, BoxesSitOnTheirBonesInTheActiveOutfitColour) {
  GameObject* character = MakeCharacter();
  Frames(1);
  MeshRenderer* arm = BoxOf(character, "Arm");
  MeshRenderer* foot = BoxOf(character, "Foot");
  ASSERT_TRUE(arm && foot);
  EXPECT_EQ(arm->transform()->localPosition(), Vector3(0, -0.15f, 0));
  EXPECT_EQ(arm->transform()->localScale(), Vector3(0.1f, 0.3f, 0.1f));
  EXPECT_EQ(arm->sharedMaterial->color.r, 1);
  EXPECT_EQ(arm->sharedMaterial->color.g, 0);
  // No variant covers the "shoes" slot, so its box falls back to the slot's default colour.
  const Vector4 shoes = BoneShapeRenderer::DefaultSlotColor("shoes");
  EXPECT_FLOAT_EQ(foot->sharedMaterial->color.r, shoes.x);
}

TEST_F(BoneShapeRendererTest, SwitchingOutfitRecoloursAndSameColoursShareAMaterial) {
  GameObject* first = MakeCharacter();
  GameObject* second = MakeCharacter();
  Frames(1);
  // Compares the pointers: both shirts are red and must use the very same material object.
  EXPECT_EQ(BoxOf(first, "Arm")->sharedMaterial, BoxOf(second, "Arm")->sharedMaterial);
  red->SetActive(false);  // the second character's variants
  green->SetActive(true);
  Frames(1);
  EXPECT_EQ(BoxOf(second, "Arm")->sharedMaterial->color.g, 1);
  // The material was shared until now, so the second character has to change to another one;
  // recolouring it in place would have turned the first shirt green too.
  EXPECT_EQ(BoxOf(first, "Arm")->sharedMaterial->color.r, 1);
}

TEST_F(BoneShapeRendererTest, ACopyCarriesItsOwnBoxesOnce) {
  GameObject* original = MakeCharacter();
  GameObject* copy = Instantiate(original);
  Frames(1);
  // Two shapes, two boxes. Boxes copied along with the hierarchy must not be joined by a newly
  // made second set.
  EXPECT_EQ(copy->GetComponentsInChildren<MeshRenderer>(true).size(), 2u);
  EXPECT_NE(BoxOf(copy, "Arm"), BoxOf(original, "Arm"));
}

}  // namespace
}  // namespace tc::test
