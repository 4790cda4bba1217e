/*
 * Handles the workshop's buttons and slider and shows its readouts. Input acts directly on the
 * scene's objects through references, and Update reads the car back into the lap bar and status
 * text. Each reference is tested before use, so a scene may leave pieces out.
 */
#include "content/workshop/WorkshopPanel.h"

#include <cstdio>

#include "content/workshop/WorkshopCamera.h"
#include "content/workshop/WorkshopCar.h"
#include "content/workshop/WorkshopFaller.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/npc/CircleWalker.h"
#include "game/player/QM_CharController.h"

namespace tc {

void WorkshopPanel::BtnClick(const std::string& name) {
  // The click sounds and is counted before the name is looked at, so an unknown name does both
  // too.
  if (AudioSource* source = clicks.Get()) source->PlayOneShot(clickClip);
  ++clicksHeard_;
  if (name == "BtnLights") {
    lightsOn_ = !lightsOn_;
    for (const Ref<Light>& light : streetLights) {
      if (light) light->SetEnabled(lightsOn_);
    }
  } else if (name == "BtnRagdoll") {
    if (faller) faller->Toggle();
  } else if (name == "BtnPunch") {
    if (boxer) boxer->Punch();
  } else if (name == "BtnWalker") {
    if (WorkshopCamera* view = camera.Get()) {
      // A toggle: if the camera already follows something, or there is no walker, it is released;
      // otherwise it takes the walker.
      view->follow = view->follow || !surfaceWalker ? nullptr : surfaceWalker->transform();
    }
  } else if (name == "BtnHorn") {
    if (AudioSource* source = clicks.Get()) source->PlayOneShot(hornClip);
  }
}

void WorkshopPanel::SmokeChanged(float value) {
  if (car) car->smokeAmount = value;
}

void WorkshopPanel::Update() {
  const float dt = Time::unscaledDeltaTime();
  // Moves a twentieth of the way to this frame's rate, so one slow frame hardly shows: from 60, a
  // 0.02 s frame (50 fps) gives 59.5. A zero step is skipped because it would divide by zero.
  if (dt > 0) fps_ += (1 / dt - fps_) * 0.05f;
  if (car && lapBar) lapBar->fillAmount = car->lap();
  if (car && status) {
    char line[96];
    // Metres per second become km/h by 3.6, so 14 shows as 50.
    std::snprintf(line, sizeof line, "Car %.0f km/h  smoke %.0f%%", car->speed() * 3.6f,
                  car->smokeAmount * 100);
    status->text = line;
  }
}

void WorkshopPanel::OnGUI() {
  char line[128];
  std::snprintf(line, sizeof line, "Workshop  %.0f fps  lights %s  clicks %d", fps_, lightsOn_ ? "on" : "off",
                clicksHeard_);
  GuiStyle style;
  style.fontSize = 18;
  Gui::Box({8, 8, 420, 30}, {0, 0, 0, 0.45f});
  Gui::Label({16, 12, 410, 24}, line, style);
}

}  // namespace tc
