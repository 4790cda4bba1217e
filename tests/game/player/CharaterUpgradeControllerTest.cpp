// Dressing the hero from the saved outfit numbers: exactly the saved model of each list shows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "game/core/Data.h"
#include "game/player/CharaterUpgradeController.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class CharaterUpgradeControllerTest : public EngineTest {
 public:
  ~CharaterUpgradeControllerTest() override { PlayerPrefs::Use(nullptr); }

 protected:
  CharaterUpgradeControllerTest() {
    PlayerPrefs::Use(prefs.get());
    GameObject* hero = GameObject::Create("Hero");
    outfit = hero->AddComponent<CharaterUpgradeController>();
    for (auto* list : {&outfit->skins, &outfit->shirts, &outfit->pents}) {
      for (int i = 0; i < 3; ++i) {
        GameObject* model = GameObject::Create("Model", hero->transform());
        model->SetActive(i == 2);  // what the scene showed before
        list->emplace_back(model);
      }
    }
  }

  static std::vector<bool> ShownOf(const std::vector<Ref<GameObject>>& list) {
    std::vector<bool> shown;
    shown.reserve(list.size());
    for (const Ref<GameObject>& m : list) shown.push_back(m->activeSelf());
    return shown;
  }

  std::unique_ptr<PrefsStore> prefs = PrefsStore::OpenInMemory();
  CharaterUpgradeController* outfit = nullptr;
};

TEST_F(CharaterUpgradeControllerTest, EachListShowsItsSavedNumberOnly) {
  using Shown = std::vector<bool>;
  struct Case {
    std::optional<int> skin, shirt, pents;  // nullopt: never saved
    Shown skins, shirts, trousers;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
      {1, 2, 0, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      // A number from a larger catalogue shows none of that list (the slot's own colour), the others as
      // saved.
      {7, 1, std::nullopt, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skin.value_or(-1));
    prefs = PrefsStore::OpenInMemory();
    PlayerPrefs::Use(prefs.get());
    Data& data = Data::Instance();
    if (c.skin) data.SetSelectedSkin(*c.skin);
    if (c.shirt) data.SetSelectedShirts(*c.shirt);
    if (c.pents) data.SetSelectedPents(*c.pents);
    outfit->UpdateCloth();
    EXPECT_EQ(ShownOf(outfit->skins), c.skins);
    EXPECT_EQ(ShownOf(outfit->shirts), c.shirts);
    EXPECT_EQ(ShownOf(outfit->pents), c.trousers);
  }
}

}  // namespace
}  // namespace tc::test
