// GameUI: the vehicle instruments, for the car the vehicle camera follows.
#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/npc/AIContoller.h"
#include "game/npc/AIVehicle.h"
#include "game/ui/GameUI.h"
#include "game/ui/HudShow.h"
#include "game/vehicles/VehicleCamera.h"

namespace tc {
namespace {

constexpr Vector4 kGreen{0, 1, 0, 1};
constexpr Vector4 kRed{1, 0, 0, 1};
constexpr Vector4 kWhite{1, 1, 1, 1};

}  // namespace

// The car is looked up afresh on each call, from the traffic manager through its camera to the
// camera's target. If a link is missing or the target has no AIVehicle, AIVehicleComponent becomes
// null and the instruments keep their last readings.
void GameUI::ShowVehicleUI() {
  AIContoller* traffic = AIContoller::manager.Get();
  VehicleCamera* follow = traffic ? traffic->vehicleCamera.Get() : nullptr;
  Transform* target = follow ? follow->target.Get() : nullptr;
  AIVehicleComponent = target ? target->gameObject()->GetComponent<AIVehicle>() : nullptr;
  AIVehicle* vehicle = AIVehicleComponent.Get();
  if (!vehicle) return;
  if (!hud::IsShown(panels.tachometer)) hud::SetShown(panels.tachometer, true);
  gearst = vehicle->currentGear;
  const float speed = vehicle->vehicleSpeed;
  // The cast drops the fraction: 59.9 shows as 59.
  hud::Show(vehicleUI.speedText, std::to_string(static_cast<int>(speed)));

  std::string gear = "N";
  Vector4 color = kWhite;
  const bool forward =
      vehicle->automaticGear ? gearst >= 1 && speed > 1 : !vehicle->neutralGear && gearst != 0;
  // With manual gears, gear 0 is reverse and neutral is a separate flag. With automatic gears,
  // gear 0 at speed 5 shows R, while a speed of 1 or less shows N in whatever gear.
  const bool reverse = vehicle->automaticGear ? !forward && speed > 1 : !vehicle->neutralGear && gearst == 0;
  if (forward) {
    gear = std::to_string(gearst);
    color = kGreen;
  } else if (reverse) {
    gear = "R";
    color = kRed;
  }
  if (Text* text = vehicleUI.gearText.Get()) {
    text->text = gear;
    text->color = color;
  }

  // At 3000 rpm the angle is 150 - 175 = -25; the upper stop of 90 is reached at 5300 rpm.
  thisAngle = Mathf::Clamp(vehicle->motorRPM / 20 - 175, -180, 90);
  if (UiImage* needle = vehicleUI.tachometerNeedle.Get()) {
    needle->transform()->SetLocalRotation(Quat::Euler(0, 0, -thisAngle));
  }
  if (UiImage* bar = vehicleUI.barShiftGUI.Get()) {
    // A powerShift of 100 draws the bar at its full width; the value is not clamped here.
    bar->transform()->SetLocalScale({vehicle->powerShift / 100, 1, 1});
  }
}

bool GameUI::VehicleCameraEnabled() const {
  AIContoller* traffic = AIContoller::manager.Get();
  VehicleCamera* follow = traffic ? traffic->vehicleCamera.Get() : nullptr;
  return follow && follow->isActiveAndEnabled();
}

}  // namespace tc
