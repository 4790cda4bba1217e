/*
 * Registers the scene's manager, takes the player camera's transform as the reference placement,
 * and samples the frame rate in Update for OnGUI to draw. Other code reaches it through manager,
 * which is valid only after Awake.
 */
#include "game/npc/AIContoller.h"

#include <cstdio>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Gui.h"

namespace tc {

void AIContoller::Awake() {
  // The player camera's class is not needed here, only its placement, so it is reached as a component.
  auto* cameraComponent = dynamic_cast<Component*>(playerCamera.GetObject());
  player = cameraComponent ? cameraComponent->transform() : nullptr;
  manager = this;
}

void AIContoller::OnDestroy() {
  if (manager.Get() == this) manager = nullptr;
}

void AIContoller::Update() {
  if (Input::GetKeyDown(KeyCode::R)) SceneManager::ReloadActiveScene();
  // A rate of zero or less stops sampling and avoids a division by zero below.
  if (!showStatus || updateRate <= 0) return;
  frameCount += 1;
  dt += Time::deltaTime();
  if (dt > 1.0f / updateRate) {
    fps = static_cast<float>(frameCount) / dt;
    frameCount = 0;
    // Subtracting the period keeps the remainder: at rate 10, seven 0.016 s frames give 0.112 s, a
    // reading of 62.5, and 0.012 s carried over.
    dt -= 1.0f / updateRate;
  }
}

void AIContoller::OnGUI() {
  if (!showStatus) return;
  char fpsText[32];
  std::snprintf(fpsText, sizeof fpsText, "%.1f", static_cast<double>(fps));
  constexpr float kLeft = 10, kTop = 10, kWidth = 300, kLine = 20;  // px
  Gui::Label({kLeft, kTop, kWidth, kLine},
             "Max Vehicles: " + std::to_string(currentVehicles) + "/" + std::to_string(maxVehicles));
  Gui::Label({kLeft, kTop + kLine, kWidth, kLine},
             "Max Humans: " + std::to_string(currentHumans) + "/" + std::to_string(maxHumans));
  Gui::Label({kLeft, kTop + 2 * kLine, kWidth, kLine}, std::string("FPS: ") + fpsText);
}

}  // namespace tc
