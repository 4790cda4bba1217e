// The HUD drawn over a small world, offscreen at the 1280x720 reference, checked where its answer is known.
// With TC_HUD_SCREENSHOT=PATH the frame is also written there as a PNG, to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/ui/GameHudPrefab.h"
#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/ui/GameUI.h"
#include "tests/engine/render/OffscreenRenderTest.h"

namespace tc::test {
namespace {

class GameHudScreenshotTest : public OffscreenRenderTest {
 protected:
  std::pair<int, int> FrameSize() const override { return {1280, 720}; }
  void SetUp() override {
    PlayerPrefs::Use(store.get());
    GlobalConstant::RestoreInitialValues();
    OffscreenRenderTest::SetUp();
  }
  void TearDown() override {
    OffscreenRenderTest::TearDown();
    PlayerPrefs::Use(nullptr);
    GlobalConstant::RestoreInitialValues();
  }
  // The centre of a HUD element on the captured picture (rows from the top).
  Color32 AtElement(const Image& frame, const RectTransform& r) const {
    const UiRect b = r.canvasBounds();
    const float scale = r.canvasScale();
    const int x = static_cast<int>((b.x + b.width / 2) * scale);
    const int y = static_cast<int>((b.y + b.height / 2) * scale);
    return At(frame, x, frame.height - 1 - y);
  }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
};

TEST_F(GameHudScreenshotTest, TheHudDrawsOverTheCity) {
  // As the game runner does: the UI's lists are drawn over the 3D view.
  renderer->AddOverlaySource([](std::vector<const DrawList2D*>& lists) {
    const auto& ui = UiSystem::Get().DrawLists();
    lists.insert(lists.end(), ui.begin(), ui.end());
  });
  // The map marker is for the map cameras only.
  MakeCamera({0, 3, -8}, {0, 1, 0}).cullingMask &= ~LayerMask::Of(kLayerUi);
  MakeSun(45, 30);
  MakeMesh(MeshFactory::Plane(200, 200), {0.35f, 0.4f, 0.35f}, {0, 0, 0});
  MakeMesh(MeshFactory::Box({4, 8, 4}), {0.7f, 0.6f, 0.5f}, {-6, 4, 12});
  MakeMesh(MeshFactory::Box({6, 14, 6}), {0.5f, 0.55f, 0.7f}, {8, 7, 20});
  GameObject* hero = GameObject::Create("Hero");
  hero->SetTag(kTagPlayer);
  hero->transform()->SetPosition({0, 0, 0});
  GlobalConstant::playerHealth = 70;
  GameHud hud = GameHudPrefab::Build();
  hud.ui->toturailImg->SetActive(false);  // as on every play after the first
  Frames(3);
  hud.ui->staminaBar->SetValue(45);
  Frames(1);
  Image frame = Shoot();
  if (const char* path = std::getenv("TC_HUD_SCREENSHOT")) {
    EXPECT_TRUE(Screenshot::WritePng(frame, path)) << path;
  }

  // The health bar's fill is red at its left end, and the mini map shows its own camera's ground colour.
  const RectTransform& health = *hud.ui->healthBar->rectTransform();
  const UiRect hb = health.canvasBounds();
  const Color32 fill =
      At(frame, static_cast<int>(hb.x + 20), frame.height - 1 - static_cast<int>(hb.y + hb.height / 2));
  EXPECT_GT(fill.r, 150);
  EXPECT_LT(fill.g, 100);
  const RectTransform& map = *hud.ui->panels.miniMap->GetComponent<RectTransform>();
  const UiRect mb = map.canvasBounds();
  const Color32 ground =
      At(frame, static_cast<int>(mb.x + 30), frame.height - 1 - static_cast<int>(mb.y + 30));
  EXPECT_LT(Distance(ground, Color{0.35f, 0.4f, 0.35f, 1}.ToColor32()), 200)
      << "the map camera looks down at the ground";

  // Pausing covers the game with the dimmed pause panel.
  const Color32 before = At(frame, 640, 680);
  hud.ui->btnClick("btnPause");
  Frames(1);
  Image paused = Shoot();
  if (const char* path = std::getenv("TC_HUD_SCREENSHOT_PAUSED")) {
    EXPECT_TRUE(Screenshot::WritePng(paused, path)) << path;
  }
  EXPECT_LT(Brightness(At(paused, 640, 680)) * 2, Brightness(before)) << "dimmed behind the panel";
}

}  // namespace
}  // namespace tc::test
