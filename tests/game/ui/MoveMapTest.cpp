/*
 * Checks how the big map's camera is centred and dragged. Switching the map surface on puts the
 * camera over the player's icon, and mouse motion then shifts it along x and z while its height
 * stays the same. The fixture builds the surface switched off, so the test chooses when the map
 * opens.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/GameUI.h"
#include "game/ui/MoveMap.h"
#include "tests/support/UiFixture.h"

namespace tc::test {
namespace {

// A full-screen drag surface over a map camera 300 m up, with the player's icon away from the origin.
class MoveMapTest : public UiFixture {
 protected:
  MoveMapTest() {
    Screen(1280, 720);
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    GameObject* cameraObject = GameObject::Create("BigMapCamera");
    cameraObject->transform()->SetPosition({0, 300, 0});
    view = cameraObject->AddComponent<Camera>();
    icon = GameObject::Create("PlayerIcon");
    icon->transform()->SetPosition({30, 5, -12});
    GameUI::instPlayerIcon = icon;
    RectTransform* surface = UiFactory::CreateRect("BigMap", canvas->transform());
    surface->Stretch();
    // Off before MoveMap is added, so bigMapView is set before the map is first switched on.
    surface->gameObject()->SetActive(false);
    map = surface->gameObject()->AddComponent<MoveMap>();
    map->bigMapView = view;
  }
  ~MoveMapTest() override { GameUI::instPlayerIcon.Reset(); }

  Vector3 CameraAt() const { return view->transform()->position(); }

  Camera* view;
  GameObject* icon;
  MoveMap* map;
};

TEST_F(MoveMapTest, TheMapOpensOnThePlayerAndFollowsTheDragWithoutBounds) {
  map->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(CameraAt(), Vector3(30, 300, -12)) << "centred on the icon at the start height";

  MouseDown({640, 360});
  Frames(1);
  float dragX = 0, dragY = 0;
  for (int i = 1; i <= 20; ++i) {
    // The pointer ends at x = 640 + 20 * 40 = 1440, past the 1280-wide screen, and the drag must
    // still count.
    MouseMove({640.0f + 40.0f * static_cast<float>(i), 360.0f + 10.0f * static_cast<float>(i)});
    input().OnMouseDelta({40, 10});  // the window reports the motion both ways
    Frames(1);
    // Summing what the axes report keeps the expected position independent of how pixels scale to
    // axis units.
    dragX += Input::GetAxis("Mouse X");
    dragY += Input::GetAxis("Mouse Y");
  }
  MouseUp({1440, 560});
  Frames(1);
  // With no motion the x check below would pass for a camera that never moved.
  ASSERT_GT(dragX, 0);
  const Vector3 at = CameraAt();
  EXPECT_NEAR(at.x, 30 - MoveMap::kDragSpeed * dragX, 1e-3f);
  EXPECT_NEAR(at.z, -12 - MoveMap::kDragSpeed * dragY, 1e-3f);
  EXPECT_EQ(at.y, 300);

  // Switched off and on again, it opens on the player once more.
  icon->transform()->SetPosition({-70, 5, 8});
  map->gameObject()->SetActive(false);
  // No frame runs before the check, so the centring has to happen during this call.
  map->gameObject()->SetActive(true);
  EXPECT_EQ(CameraAt(), Vector3(-70, 300, 8));
}

}  // namespace
}  // namespace tc::test
