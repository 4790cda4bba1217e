#pragma once
// An engine with a touch control set built from a small layout on a 1280x720 screen, where one canvas unit
// is one pixel: the move stick is centred at (200, 200) with a 100-unit radius, the right half is the look
// area, and there are three zones.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "kits/touch/CrossPlatformInput.h"
#include "kits/touch/TouchControls.h"
#include "kits/touch/TouchInputSystem.h"
#include "tests/support/UiFixture.h"

namespace tc::test {

inline constexpr const char* kTestLayout = R"({
  "look": {"anchorMin": [0.5, 0], "anchorMax": [1, 1]},
  "sticks": [{"name": "Move", "anchor": [0, 0], "position": [200, 200], "size": [300, 300],
              "radius": 100, "deadZone": 0.2}],
  "zones": [
    {"name": "Fire", "button": "Fire1", "anchor": [1, 0], "position": [-150, 150], "size": [120, 120],
     "label": "FIRE"},
    {"name": "Jump", "button": "Jump", "anchor": [1, 0], "position": [-300, 100], "size": [100, 100]},
    {"name": "Dance", "button": "Dance", "anchor": [0, 1], "position": [100, -100], "size": [100, 100],
     "shown": false}
  ],
  "buttons": ["Run"]
})";

inline constexpr Vector2 kStick{200, 200};
inline constexpr Vector2 kFire{1130, 150};
inline constexpr Vector2 kJump{980, 100};
inline constexpr Vector2 kDance{100, 620};

class TouchFixture : public UiFixture {
 protected:
  TouchFixture() {
    Screen(1280, 720);
    controls = GameObject::Create("TouchControls")->AddComponent<TouchControls>();
    std::string error;
    EXPECT_TRUE(controls->LoadLayoutText(kTestLayout, error)) << error;
    Frames(1);
  }
  TouchControls* controls;
};

}  // namespace tc::test
