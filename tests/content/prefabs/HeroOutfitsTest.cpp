// The hero wears the character the store equipped: one outfit model per catalogue character, the saved
// numbers shown when he is built, and a hero for every character number.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/Catalogue.h"
#include "content/prefabs/HeroOutfits.h"
#include "content/prefabs/HeroPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "game/core/Data.h"
#include "game/player/CharaterUpgradeController.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class HeroOutfitsTest : public EngineTest {
 public:
  // Detaches the preferences while the store still exists; prefs is destroyed only after this body
  // ends.
  ~HeroOutfitsTest() override { PlayerPrefs::Use(nullptr); }

 protected:
  HeroOutfitsTest() { PlayerPrefs::Use(prefs.get()); }

  // Gives the index of the single active model, -1 if none is active and -2 if several are. With
  // only the fourth of four models on it returns 3; with the first on as well, -2.
  static int ShownIndex(const std::vector<Ref<GameObject>>& models) {
    int shown = -1;
    for (size_t i = 0; i < models.size(); ++i) {
      if (!models[i]->activeSelf()) continue;
      if (shown >= 0) return -2;  // more than one
      shown = static_cast<int>(i);
    }
    return shown;
  }

  std::unique_ptr<PrefsStore> prefs = PrefsStore::OpenInMemory();
};

TEST_F(HeroOutfitsTest, TheHeroIsBuiltInTheSavedOutfitOrInOutfitZero) {
  const size_t characters = Catalogue::Get().characters.size();
  ASSERT_GE(characters, 4u);
  // -1 stands for nothing saved and must come first, because the numbers saved by the second pass
  // stay in the store. That pass uses 3, which is why at least four characters are asserted above.
  // So the expected index is 0, then 3.
  for (const int saved : {-1, 3}) {
    SCOPED_TRACE(saved);
    if (saved >= 0) {
      Data::Instance().SetSelectedSkin(saved);
      Data::Instance().SetSelectedShirts(saved);
      Data::Instance().SetSelectedPents(saved);
    }
    GameObject* hero = HeroPrefab::Build();
    const auto* outfit = hero->GetComponent<CharaterUpgradeController>();
    ASSERT_TRUE(outfit);
    EXPECT_EQ(outfit->skins.size(), characters);
    EXPECT_EQ(outfit->shirts.size(), characters);
    EXPECT_EQ(outfit->pents.size(), characters);
    const int expected = saved < 0 ? 0 : saved;
    EXPECT_EQ(ShownIndex(outfit->skins), expected);
    EXPECT_EQ(ShownIndex(outfit->shirts), expected);
    EXPECT_EQ(ShownIndex(outfit->pents), expected);
  }
}

// The list has one entry per catalogue character, and each entry is the same hero object rather
// than a copy.
TEST_F(HeroOutfitsTest, EveryCharacterNumberPlaysTheHero) {
  GameObject* hero = GameObject::Create("Hero");
  const std::vector<GameObject*> players = HeroPerCharacter(hero);
  EXPECT_EQ(players.size(), Catalogue::Get().characters.size());
  for (GameObject* p : players) EXPECT_EQ(p, hero);
}

}  // namespace
}  // namespace tc::test
