#pragma once
// The workshop HUD's controller: one handler for its buttons by name, the smoke slider, the lap fill bar
// and an overlay label drawn each time the screen is drawn. Every button clicks.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class AudioClip;
class AudioSource;
class CircleWalker;
class QM_CharController;
class Light;
class Slider;
class Text;
class UiImage;
class WorkshopCamera;
class WorkshopCar;
class WorkshopFaller;

class WorkshopPanel : public Behaviour {
  TC_COMPONENT(WorkshopPanel)

 public:
  std::vector<Ref<Light>> streetLights;
  Ref<WorkshopCar> car;
  Ref<WorkshopFaller> faller;
  Ref<CircleWalker> boxer;
  Ref<QM_CharController> surfaceWalker;
  Ref<WorkshopCamera> camera;  // WALKER makes it follow the surface walker, and back
  Ref<AudioSource> clicks;     // 2D source the button sounds play on
  std::shared_ptr<AudioClip> clickClip;
  std::shared_ptr<AudioClip> hornClip;
  Ref<Slider> smokeSlider;
  Ref<UiImage> lapBar;
  Ref<Text> status;

  void BtnClick(const std::string& name);
  void SmokeChanged(float value);

  void Update() override;
  void OnGUI() override;

 private:
  bool lightsOn_ = true;
  int clicksHeard_ = 0;
  float fps_ = 60;  // smoothed frames per second
};

}  // namespace tc
